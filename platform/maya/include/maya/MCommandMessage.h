#pragma once

#include <maya/MMessage.h>

// The text of every command run from a command line or through MGlobal::executeCommand, after it ran,
// each statement ending in ';'.
class MCommandMessage : public MMessage {
public:
    static MCallbackId addCommandCallback(MStringFunction function, void* clientData = nullptr,
                                          MStatus* status = nullptr);
};
