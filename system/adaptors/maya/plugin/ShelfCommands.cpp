#include "adaptors/maya/plugin/ShelfCommands.h"

#include "adaptors/maya/TextConversions.h"

namespace kiv::mrl::adaptor::maya {

namespace {

// The create script is the head, the icon path as a string literal, and the tail.
const char* const createShelfHead =
    "string $tabName = \"Marlune\";global string $gShelfTopLevel;if(`tabLayout -exists $gShelfTopLevel`){\t"
    "if( (`shelfLayout -exists $tabName`) == 0){\t\taddNewShelfTab $tabName;\t\tstring $currentShelf = "
    "`tabLayout -query -selectTab $gShelfTopLevel`;\t\tsetParent $currentShelf;\t\tstring "
    "$ShowInterfaceIcon = ";
const char* const createShelfTail =
    ";\t\tshelfButton\t\t-enableCommandRepeat 1\t\t-enable 1\t\t-width `shelfLayout -query -cellWidth "
    "$currentShelf`\t\t-height `shelfLayout -query -cellHeight $currentShelf`\t\t-manage 1\t\t-visible 1\t\t"
    "-marginWidth 0\t\t-marginHeight 0\t\t-command VexloShowUICmd\t\t-label \"Start Vexlo Marlune\"\t\t"
    "-annotation \"Start Vexlo Marlune\"\t\t-image $ShowInterfaceIcon\t\t-image1 $ShowInterfaceIcon\t\t"
    "-style \"iconOnly\";}}";
const char* const deleteShelfText =
    "string $tabName = \"Marlune\";global string $gShelfTopLevel;if (`tabLayout -exists $gShelfTopLevel`) "
    "{\tif ( (`shelfLayout -exists $tabName`) != 0)\t\tdeleteShelfTab $tabName;}";

} // namespace

MStatus ShelfScriptCommand::run(const std::string& script) {
    modifier.commandToExecute(MString(script));
    return modifier.doIt();
}

MStatus ShelfScriptCommand::redoIt() {
    modifier.doIt();
    return MStatus::kSuccess;
}

MStatus ShelfScriptCommand::undoIt() {
    modifier.undoIt();
    return MStatus::kSuccess;
}

std::string createShelfScript(const std::string& iconPath) {
    return createShelfHead + melStringLiteral(iconPath) + createShelfTail;
}

std::string deleteShelfScript() {
    return deleteShelfText;
}

} // namespace kiv::mrl::adaptor::maya
