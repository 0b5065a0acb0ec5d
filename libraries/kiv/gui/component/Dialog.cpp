/*
 * Holds a dialog's settings and single child between reading its layout element and writing it
 * back. The constructor reads padding, icon and flags before it builds the child. The setters only
 * store their flag, and limitSize negotiates a size between the dialog and its child. Values at
 * their defaults are left out of the written flags, so reading the result gives the same flags
 * again.
 */
#include "kiv/gui/component/Dialog.h"

#include "kiv/gui/component/ChildComponents.h"

namespace kiv::gui::component {

namespace {

// Each flag attribute has one recognised word; any other text keeps the default.
void readWord(const util::xml::Element& element, const std::string& name, const std::string& word,
              bool wordValue, bool& flag) {
    // The flag is left alone unless the word matches exactly, so the member initialisers act as
    // the defaults. For example, closebtn="false" keeps the close button, and only "no" removes
    // it.
    if (element.isAttribute(name) && element.getAttribute(name) == word) {
        flag = wordValue;
    }
}

void writeWhen(util::xml::Element& element, bool condition, const std::string& name,
               const std::string& word) {
    if (condition) {
        element.setAttribute(name, word);
    }
}

} // namespace

Dialog::Dialog(const util::xml::Element& element) : StdComponent(element) {
    padding.read(element, "padding");
    if (element.isAttribute("icon")) {
        iconPath = element.getAttribute("icon");
    }
    readFlags(element);
    attachChildComponents(*this, element, ChildLimit::FirstOnly);
}

std::string Dialog::getType() const {
    return "dialog";
}

Component::MessageSpace Dialog::getReservedMessageSpace() const {
    return {0x4100, 0x4140};
}

std::string Dialog::getToolTip() const {
    return "";
}

Component::Coordinate Dialog::limitSize(const Coordinate& wanted) const {
    Coordinate limited = StdComponent::limitSize(wanted);
    // The child measures the client area, so the size is converted before it is asked and its
    // answer is converted back. Without a child, only the dialog's own limits apply.
    if (const Component* child = getChild(0)) {
        limited = client2Normal(child->limitSize(normal2Client(limited)));
    }
    // The child's answer may break the dialog's own limits, so these run last and have the final
    // say.
    return StdComponent::limitSize(limited);
}

util::xml::Element Dialog::serialize() const {
    util::xml::Element element = StdComponent::serialize();
    // This flag is written here and not in writeFlags, although readFlags reads it together with
    // the others.
    writeWhen(element, topmost, "topmost", "yes");
    padding.write(element, "padding");
    writeWhen(element, !iconPath.empty(), "icon", iconPath);
    writeFlags(element);
    // At most one child is read, so child 0 is all there is to write; it is null when no child
    // element gave a component.
    if (const Component* child = getChild(0)) {
        element << child->serialize();
    }
    return element;
}

void* Dialog::_getInterfacePtr() {
    return static_cast<componentinterface::Dialog*>(this);
}

void Dialog::setTopmost(bool newTopmost) {
    topmost = newTopmost;
}

bool Dialog::isTopmost() const {
    return topmost;
}

bool Dialog::isModal() const {
    return modal;
}

bool Dialog::hasMaximizedButton() const {
    return maximizeButton;
}

bool Dialog::hasMinimizedButton() const {
    return minimizeButton;
}

bool Dialog::hasCloseButton() const {
    return closeButton;
}

void Dialog::setMaximizedButton(bool shown) {
    maximizeButton = shown;
}

void Dialog::setMinimizedButton(bool shown) {
    minimizeButton = shown;
}

void Dialog::setCloseButton(bool shown) {
    closeButton = shown;
}

void Dialog::bringToFront() {}

// The word is "yes" for flags that start off and "no" for flags that start on. A new flag needs
// its matching line in writeFlags, or it is lost when the dialog is serialized.
void Dialog::readFlags(const util::xml::Element& element) {
    readWord(element, "topmost", "yes", true, topmost);
    readWord(element, "maximizebtn", "yes", true, maximizeButton);
    readWord(element, "minimizebtn", "yes", true, minimizeButton);
    readWord(element, "closebtn", "no", false, closeButton);
    readWord(element, "titlebar", "no", false, titleBar);
    readWord(element, "modal", "yes", true, modal);
}

void Dialog::writeFlags(util::xml::Element& element) const {
    writeWhen(element, maximizeButton, "maximizebtn", "yes");
    writeWhen(element, minimizeButton, "minimizebtn", "yes");
    writeWhen(element, modal, "modal", "yes");
    writeWhen(element, !titleBar, "titlebar", "no");
    writeWhen(element, !closeButton, "closebtn", "no");
}

} // namespace kiv::gui::component
