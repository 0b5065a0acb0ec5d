#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "dialog -answer TEXT": the next modal dialog a plug-in shows is answered with its button of that
// text (an access-key '&' aside) instead of its default answer; each line chooses for one dialog, in
// order. A dialog without such a button gets its default answer, with an error line.
// "dialog -picture FILE": the next modal dialog is saved as drawn into the PNG file, then answered.
class DialogCommand : public MPxCommand {
public:
    static void* creator() { return new DialogCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
