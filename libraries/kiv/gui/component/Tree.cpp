/*
 * Keeps one record per flag column of a tree and converts the records to and from "flag" child
 * elements. The constructor appends a record per such child, so column numbers follow element
 * order, and serialize() writes them in that order. Column accessors go through isFlagColumn():
 * reads outside the range give a fixed fallback and writes do nothing.
 */
#include "kiv/gui/component/Tree.h"

#include "kiv/util/xml/Element.h"

namespace kiv::gui::component {

namespace {

using util::xml::Element;

Tree::State readDefaultState(const std::string& word) {
    if (word == "true") {
        return Tree::Ticked;
    }
    // A missing or unknown word means undetermined, which is why writeFlag() writes no
    // "defaultstate" for that state.
    return word == "false" ? Tree::Unticked : Tree::Undetermined;
}

// A column gets icons only with both a false and a true icon; the undetermined one falls back
// to the false one.
void readFlag(const Element& element, Tree::Flag& flag) {
    const std::string falsePath = element.getAttribute("falseicon");
    const std::string truePath = element.getAttribute("trueicon");
    // With one of the two missing, all three paths stay empty, even if an undetermined icon is
    // given.
    if (!falsePath.empty() && !truePath.empty()) {
        const std::string undeterminedPath = element.getAttribute("undeterminedicon");
        flag.iconPaths[Tree::Unticked] = falsePath;
        flag.iconPaths[Tree::Ticked] = truePath;
        flag.iconPaths[Tree::Undetermined] = undeterminedPath.empty() ? falsePath : undeterminedPath;
    }
    flag.defaultState = readDefaultState(element.getAttribute("defaultstate"));
    // The header state starts at the default; afterwards setFlag() and setDefaultState() change
    // the two separately.
    flag.state = flag.defaultState;
}

Element writeFlag(const Tree::Flag& flag) {
    Element element{util::xml::Tag("flag")};
    // Empty paths write nothing.
    element.setAttribute("falseicon", flag.iconPaths[Tree::Unticked]);
    element.setAttribute("trueicon", flag.iconPaths[Tree::Ticked]);
    // An undetermined path equal to the false one can be left out, because readFlag() falls back
    // to the false path.
    if (flag.iconPaths[Tree::Undetermined] != flag.iconPaths[Tree::Unticked]) {
        element.setAttribute("undeterminedicon", flag.iconPaths[Tree::Undetermined]);
    }
    if (flag.defaultState == Tree::Ticked) {
        element.setAttribute("defaultstate", "true");
    } else if (flag.defaultState == Tree::Unticked) {
        element.setAttribute("defaultstate", "false");
    }
    return element;
}

// Guards the use of a state as an array index, since an enum variable can hold a number that is no
// enumerator.
bool isState(Tree::State state) {
    return state == Tree::Unticked || state == Tree::Ticked || state == Tree::Undetermined;
}

} // namespace

Tree::Tree(const Element& element) : StdComponent(element) {
    dragDrop = element.isAttribute("dragdrop") && element.getAttribute("dragdrop") == "yes";
    for (const auto& child : element.children) {
        if (child->kind == Element::TagKind && child->value == "flag") {
            // The record is appended before it is filled, so a flag element without attributes
            // still makes a column.
            readFlag(*child, flags.emplace_back());
        }
    }
}

std::string Tree::getType() const {
    return "tree";
}

Component::MessageSpace Tree::getReservedMessageSpace() const {
    return {0x4280, 0x42C0};
}

Element Tree::serialize() const {
    Element element = StdComponent::serialize();
    if (dragDrop) {
        element.setAttribute("dragdrop", "yes");
    }
    for (const Flag& flag : flags) {
        element << writeFlag(flag);
    }
    return element;
}

void* Tree::_getInterfacePtr() {
    return static_cast<componentinterface::Tree*>(this);
}

void Tree::setFlags(int count) {
    // A negative count is turned into 0 first, as the cast would make it a huge size. Going from
    // two columns to three keeps both records and adds one with undetermined states and no icons.
    flags.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
}

int Tree::getFlags() const {
    return static_cast<int>(flags.size());
}

Tree::State Tree::getFlag(int column) const {
    // A column outside the range reads as unticked, although a new column starts undetermined.
    return isFlagColumn(column) ? flags[column].state : Unticked;
}

void Tree::setFlag(int column, State state) {
    if (isFlagColumn(column)) {
        flags[column].state = state;
    }
}

Tree::State Tree::getDefaultState(int column) const {
    return isFlagColumn(column) ? flags[column].defaultState : Unticked;
}

void Tree::setDefaultState(int column, State state) {
    if (isFlagColumn(column)) {
        flags[column].defaultState = state;
    }
}

void Tree::setCustomFlagRepresentation(int column, const std::string& falsePath, const std::string& truePath,
                                       const std::string& undeterminedPath) {
    if (isFlagColumn(column)) {
        // The paths are taken as given, without readFlag()'s rules: an empty undetermined path
        // stays empty here.
        flags[column].iconPaths[Unticked] = falsePath;
        flags[column].iconPaths[Ticked] = truePath;
        flags[column].iconPaths[Undetermined] = undeterminedPath;
    }
}

std::string Tree::getCustomFlagPath(int column, State state) const {
    // Both checks come before the indexing: the column selects a vector entry and the state one of
    // three paths.
    if (!isFlagColumn(column) || !isState(state)) {
        return {};
    }
    return flags[column].iconPaths[state];
}

bool Tree::isFlagColumn(int column) const {
    return column >= 0 && column < getFlags();
}

} // namespace kiv::gui::component
