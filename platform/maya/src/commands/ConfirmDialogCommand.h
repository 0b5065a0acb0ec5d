#pragma once

#include <maya/MPxCommand.h>

namespace standin {

// "confirmDialog -title T -message M -button B…": the headless host shows no dialog; it writes
// "TITLE: MESSAGE" to its output and answers the default button, else the first one.
class ConfirmDialogCommand : public MPxCommand {
public:
    static void* creator() { return new ConfirmDialogCommand; }
    MStatus doIt(const MArgList& arguments) override;
};

} // namespace standin
