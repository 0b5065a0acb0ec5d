#pragma once

#include <maya/MMessage.h>

// Named events; this host sends "timeChanged", and asks the check callbacks of "BeforeUndo" and
// "BeforeRedo" before it undoes or redoes its newest entry.
class MEventMessage : public MMessage {
public:
    static MCallbackId addEventCallback(const MString& event, MBasicFunction function,
                                        void* clientData = nullptr, MStatus* status = nullptr);
    static MCallbackId addEventCheckCallback(const MString& event, MCheckFunction function,
                                             void* clientData = nullptr, MStatus* status = nullptr);
};
