#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "getAttr NODE.ATTR [-time SECONDS]": the plug's value at the current time or the given one; compounds
// and the matrix give every number.
class GetAttrCommand : public MPxCommand {
public:
    static void* creator() { return new GetAttrCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
