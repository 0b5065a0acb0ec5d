#pragma once

#include <maya/MDagModifier.h>
#include <maya/MPxCommand.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// A shelf script carried out through a modifier of its own, so that the command could undo it as
// the modifier's change. The entry points build one on the stack; it is never registered.
class ShelfScriptCommand : public MPxCommand {
public:
    // Hands the script to the modifier and carries it out; the status is the host's.
    MStatus run(const std::string& script);

    MStatus doIt(const MArgList&) override { return redoIt(); }
    MStatus redoIt() override;
    MStatus undoIt() override;
    bool isUndoable() const override { return true; }

private:
    MDagModifier modifier;
};

// Adds the "Marlune" shelf tab with one button, when the host has a shelf area and no such tab.
class VexloCreateShelf : public ShelfScriptCommand {};

// Deletes the "Marlune" shelf tab when there is one.
class VexloDeleteShelf : public ShelfScriptCommand {};

// The script that adds the tab, its button showing the icon at iconPath; the path goes in as a
// string literal, whatever characters it holds.
std::string createShelfScript(const std::string& iconPath);
std::string deleteShelfScript();

} // namespace kiv::mrl::adaptor::maya
