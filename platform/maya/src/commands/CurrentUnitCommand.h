#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "currentUnit -time UNIT" (hour, min, sec, millisec, game, film, pal, ntsc, show, palf, ntscf, or NNfps)
// and "currentUnit -linear UNIT" (mm, cm, m, km, in, ft, yd, mi, or their long names such as meter);
// "currentUnit -query -time" and "currentUnit -query -linear". The linear unit is the one setAttr and
// getAttr speak for lengths; the scene keeps centimetres inside.
class CurrentUnitCommand : public MPxCommand {
public:
    static void* creator() { return new CurrentUnitCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
