#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "currentTime SECONDS" moves the current time; "currentTime -query" gives it.
class CurrentTimeCommand : public MPxCommand {
public:
    static void* creator() { return new CurrentTimeCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
