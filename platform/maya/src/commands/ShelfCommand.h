#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "shelf -tabs": the names of the shelf tabs; "shelf -commands TAB" and "shelf -images TAB": the command
// and the icon of each of the tab's buttons; "shelf -press N TAB": runs the command of button N
// (counted from 0), as a click on it would.
class ShelfCommand : public MPxCommand {
public:
    static void* creator() { return new ShelfCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
