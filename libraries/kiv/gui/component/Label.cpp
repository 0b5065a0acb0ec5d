/*
 * Holds a label's text, frame style, wrapping, interaction flags and image path, read from its
 * layout element and written back. The text may arrive as the common label or as element content,
 * and serialize always writes it as content. Style words go through one table that both reading
 * and writing use.
 */
#include "kiv/gui/component/Label.h"

#include <array>

namespace kiv::gui::component {

namespace {

using util::xml::Element;

// Indexed by the style; the plain look has no word and is never written.
const std::array<const char*, 4> styleWords = {"raised", nullptr, "thin", "sunken"};

componentinterface::Label::Style readStyle(const Element& element) {
    const std::string word = element.getAttribute("style");
    for (int style = 0; style < static_cast<int>(styleWords.size()); ++style) {
        // The null check comes first because comparing a string with a null pointer is undefined.
        // An unknown word falls through to the plain style.
        if (styleWords[style] != nullptr && word == styleWords[style]) {
            return static_cast<componentinterface::Label::Style>(style);
        }
    }
    return componentinterface::Label::StylePlain;
}

// Style 2 writes "thin"; the plain style and values outside the table write nothing, and a label
// without the attribute reads back as plain.
void writeStyle(Element& element, int style) {
    if (style >= 0 && style < static_cast<int>(styleWords.size()) && styleWords[style] != nullptr) {
        element.setAttribute("style", styleWords[style]);
    }
}

void writeYesWhen(Element& element, bool condition, const std::string& name) {
    if (condition) {
        element.setAttribute(name, "yes");
    }
}

} // namespace

Label::Label(const Element& element) : StdComponent(element) {
    // Wrapping is on unless the word is exactly "no", so serialize needs to write the attribute
    // only when it is off.
    wrapping = element.getAttribute("wrap") != "no";
    if (element.getAttribute("selectable") == "yes") {
        // Each attribute adds its own bit, so a label can be selectable and have hyperlinks at
        // once.
        interaction |= InteractionSelectable;
    }
    if (element.getAttribute("hyperlinks") == "yes") {
        interaction |= InteractionHyperlinks;
    }
    frameStyle = readStyle(element);
    readAlignmentAttributes(element);
    imagePath = element.getAttribute("imagepath");
    // Content wins over a label already set by the base class. Empty content must not overwrite
    // it, or a label given only as an attribute would be lost.
    if (!element.getText().empty()) {
        label = element.getText();
    }
}

std::string Label::getType() const {
    return "label";
}

Component::MessageSpace Label::getReservedMessageSpace() const {
    return {0, 0};
}

Element Label::serialize() const {
    Element element = StdComponent::serialize();
    if (!wrapping) {
        element.setAttribute("wrap", "no");
    }
    // Each bit is tested by itself, so both attributes can appear; other bits passed to
    // setInteraction are not written.
    writeYesWhen(element, (interaction & InteractionSelectable) != 0, "selectable");
    writeYesWhen(element, (interaction & InteractionHyperlinks) != 0, "hyperlinks");
    writeStyle(element, frameStyle);
    writeAlignmentAttributes(element);
    if (!imagePath.empty()) {
        element.setAttribute("imagepath", imagePath);
    }
    // The text always travels as content, never as an attribute.
    element.setAttribute("label", "");
    // Read from the component and not from the element, whose label attribute has just been
    // emptied.
    const std::string text = getLabel();
    if (!text.empty()) {
        element << util::xml::Data(text);
    }
    return element;
}

void* Label::_getInterfacePtr() {
    // The cast picks the interface part of the object before its type is lost, as its address may
    // differ from that of the whole label. The receiver must cast back to this same interface
    // type.
    return static_cast<componentinterface::Label*>(this);
}

Label::Style Label::getStyle() const {
    return frameStyle;
}

void Label::setStyle(Style newStyle) {
    frameStyle = newStyle;
}

void Label::wrap(bool newWrapping) {
    wrapping = newWrapping;
}

bool Label::isWrapping() const {
    return wrapping;
}

void Label::setInteraction(int newInteraction) {
    interaction = newInteraction;
}

int Label::getInteraction() const {
    return interaction;
}

std::string Label::getImagePath() const {
    return imagePath;
}

void Label::setImagePath(const std::string& path) {
    imagePath = path;
}

} // namespace kiv::gui::component
