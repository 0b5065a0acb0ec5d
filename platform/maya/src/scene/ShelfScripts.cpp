#include <standin/ShelfScripts.h>

#include <standin/Shelf.h>

#include <maya/MPxCommand.h>

#include <utility>
#include <vector>

namespace standin {

namespace {

// The texts whole; each @NAME@ is a slot that one string literal fills.
const char* const createText =
    "string $tabName = @TAB@;global string $gShelfTopLevel;if(`tabLayout -exists $gShelfTopLevel`){\t"
    "if( (`shelfLayout -exists $tabName`) == 0){\t\taddNewShelfTab $tabName;\t\tstring $currentShelf = "
    "`tabLayout -query -selectTab $gShelfTopLevel`;\t\tsetParent $currentShelf;\t\tstring "
    "$ShowInterfaceIcon = @ICON@;\t\tshelfButton\t\t-enableCommandRepeat 1\t\t-enable 1\t\t-width "
    "`shelfLayout -query -cellWidth $currentShelf`\t\t-height `shelfLayout -query -cellHeight "
    "$currentShelf`\t\t-manage 1\t\t-visible 1\t\t-marginWidth 0\t\t-marginHeight 0\t\t-command "
    "VexloShowUICmd\t\t-label \"Start Vexlo Marlune\"\t\t-annotation \"Start Vexlo Marlune\"\t\t-image "
    "$ShowInterfaceIcon\t\t-image1 $ShowInterfaceIcon\t\t-style \"iconOnly\";}}";
const char* const createdButtonLabel = "Start Vexlo Marlune";
const char* const createdButtonCommand = "VexloShowUICmd";

const char* const deleteText =
    "string $tabName = @TAB@;global string $gShelfTopLevel;if (`tabLayout -exists $gShelfTopLevel`) {\t"
    "if ( (`shelfLayout -exists $tabName`) != 0)\t\tdeleteShelfTab $tabName;}";

// Reads a double-quoted literal at position, with the escapes \" \\ \n \t; moves position past it.
bool readLiteral(const std::string& line, size_t& position, std::string& value) {
    if (position >= line.size() || line[position] != '"')
        return false;
    value.clear();
    for (size_t i = position + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            position = i + 1;
            return true;
        }
        if (c != '\\') {
            value += c;
            continue;
        }
        if (++i == line.size())
            return false;
        const char escaped = line[i];
        value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    return false;
}

// Matches the whole line against the text, filling one value per slot in the order the slots appear.
bool matches(const std::string& line, const std::string& text, std::vector<std::string>& values) {
    size_t at = 0;
    size_t position = 0;
    values.clear();
    while (at < text.size()) {
        const size_t slot = text.find('@', at);
        const size_t fixedEnd = slot == std::string::npos ? text.size() : slot;
        if (line.compare(position, fixedEnd - at, text, at, fixedEnd - at) != 0)
            return false;
        position += fixedEnd - at;
        if (slot == std::string::npos)
            break;
        const size_t slotEnd = text.find('@', slot + 1) + 1;
        std::string value;
        if (!readLiteral(line, position, value))
            return false;
        values.push_back(value);
        at = slotEnd;
    }
    return position == line.size();
}

// Adds the tab when the host has a tab layout and no tab of that name; undoing takes back what it added.
class CreateShelfCommand : public MPxCommand {
public:
    CreateShelfCommand(std::string tab, std::string icon) : tab_(std::move(tab)), icon_(std::move(icon)) {}

    MStatus doIt(const MArgList&) override { return redoIt(); }
    MStatus redoIt() override {
        Shelf& shelf = Shelf::instance();
        added_ = false;
        if (shelf.hasTabLayout() && !shelf.find(tab_)) {
            const ShelfTab tab{tab_, {{createdButtonLabel, createdButtonCommand, icon_}}};
            added_ = static_cast<bool>(shelf.add(tab));
        }
        return MStatus::kSuccess;
    }
    MStatus undoIt() override {
        ShelfTab removed;
        size_t place = 0;
        if (added_)
            Shelf::instance().remove(tab_, removed, place);
        added_ = false;
        return MStatus::kSuccess;
    }
    bool isUndoable() const override { return true; }

private:
    std::string tab_;
    std::string icon_;
    bool added_ = false;
};

// Deletes the tab when it exists; undoing puts it back at its place.
class DeleteShelfCommand : public MPxCommand {
public:
    explicit DeleteShelfCommand(std::string tab) : tab_(std::move(tab)) {}

    MStatus doIt(const MArgList&) override { return redoIt(); }
    MStatus redoIt() override {
        removed_ = Shelf::instance().hasTabLayout() && Shelf::instance().remove(tab_, removedTab_, place_);
        return MStatus::kSuccess;
    }
    MStatus undoIt() override {
        if (removed_)
            Shelf::instance().restore(removedTab_, place_);
        removed_ = false;
        return MStatus::kSuccess;
    }
    bool isUndoable() const override { return true; }

private:
    std::string tab_;
    ShelfTab removedTab_;
    size_t place_ = 0;
    bool removed_ = false;
};

} // namespace

std::unique_ptr<MPxCommand> ShelfScripts::recognise(const std::string& line) {
    std::vector<std::string> values;
    if (matches(line, createText, values))
        return std::make_unique<CreateShelfCommand>(values[0], values[1]);
    if (matches(line, deleteText, values))
        return std::make_unique<DeleteShelfCommand>(values[0]);
    return nullptr;
}

} // namespace standin
