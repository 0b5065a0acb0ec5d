#pragma once

#include <maya/MMessage.h>

// Named events; this host sends "timeChanged".
class MEventMessage : public MMessage {
public:
    static MCallbackId addEventCallback(const MString& event, MBasicFunction function,
                                        void* clientData = nullptr, MStatus* status = nullptr);
};
