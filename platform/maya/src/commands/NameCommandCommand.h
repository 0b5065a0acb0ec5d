#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "nameCommand -annotation TEXT -command LINE NAME": a name for a command line that keys can be bound to.
class NameCommandCommand : public MPxCommand {
public:
    static void* creator() { return new NameCommandCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
