#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "currentUnit -time UNIT" (hour, min, sec, millisec, game, film, pal, ntsc, show, palf, ntscf, or NNfps);
// "currentUnit -query -time".
class CurrentUnitCommand : public MPxCommand {
public:
    static void* creator() { return new CurrentUnitCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
