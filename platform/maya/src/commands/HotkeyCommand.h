#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "hotkey -k KEY [-ctl] [-alt] [-sht] -name NAMECOMMAND" binds a key ("" unbinds);
// "hotkey -query -name KEY" gives the name command bound to the key, "" when none; the name "Dash"
// queries the key "-".
class HotkeyCommand : public MPxCommand {
public:
    static void* creator() { return new HotkeyCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
