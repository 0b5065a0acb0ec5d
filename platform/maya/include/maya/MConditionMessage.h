/*
 * Registers a state callback under a condition's name, and also lets the state be read directly
 * without registering anything.
 */
#pragma once

#include <maya/MMessage.h>

// Named conditions; this host keeps "playingBack".
class MConditionMessage : public MMessage {
public:
    static MCallbackId addConditionCallback(const MString& condition, MStateFunction function,
                                            void* clientData = nullptr, MStatus* status = nullptr);
    static bool getConditionState(const MString& condition, MStatus* status = nullptr);
};
