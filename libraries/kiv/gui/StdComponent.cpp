#include "kiv/gui/StdComponent.h"

#include "kiv/gui/Background.h"
#include "kiv/util/Message.h"
#include "kiv/util/xml/DataInterface.h"

#include <algorithm>

namespace kiv::gui {

namespace {

using util::xml::Element;
using Coordinate = Component::Coordinate;

// The first child tag of that name, or null: text runs and comments never count.
const Element* firstChildTag(const Element& element, const std::string& name) {
    for (const auto& child : element.children) {
        if (child->kind == Element::TagKind && child->value == name) {
            return child.get();
        }
    }
    return nullptr;
}

bool isOff(const std::string& flag) {
    return flag == "no" || flag == "false";
}

void writeInt(Element& element, const std::string& name, std::int32_t number) {
    element.setAttribute(name, std::to_string(number));
}

std::int32_t limitAxis(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
    return std::min(std::max(value, minimum), maximum);
}

Coordinate plus(const Coordinate& a, const Coordinate& b) {
    return {a.x + b.x, a.y + b.y};
}

Coordinate minus(const Coordinate& a, const Coordinate& b) {
    return {a.x - b.x, a.y - b.y};
}

// Every component is a StdComponent, since Component can only be built as one.
const StdComponent* asStd(const Component* component) {
    return static_cast<const StdComponent*>(component);
}

} // namespace

StdComponent::StdComponent(const Element& element) {
    readLayout(element);
}

StdComponent::~StdComponent() {
    sendCommonMessage(Destroying);
    if (background != nullptr) {
        background->destroyMe();
    }
}

std::string StdComponent::getLabel() const {
    return label;
}

void StdComponent::setLabel(const std::string& newLabel) {
    label = newLabel;
}

std::string StdComponent::getToolTip() const {
    return toolTip;
}

void StdComponent::setToolTip(const std::string& newToolTip) {
    toolTip = newToolTip;
}

std::int32_t StdComponent::getToolTipID() const {
    return toolTipID;
}

void StdComponent::setToolTipID(std::int32_t newToolTipID) {
    toolTipID = newToolTipID;
    // The stored text: a kind may answer another one through getToolTip.
    setToolTip(toolTip);
    for (int index = 0; index < getChildCount(); ++index) {
        Component* child = getChild(index);
        child->setToolTipID(child->getToolTipID());
    }
}

std::int32_t StdComponent::getID() const {
    return id;
}

void StdComponent::setID(std::int32_t newID) {
    id = newID;
}

Component* StdComponent::find(std::int32_t wantedID) const {
    for (int index = 0; index < getChildCount(); ++index) {
        if (getChild(index)->getID() == wantedID) {
            return getChild(index);
        }
    }
    for (int index = 0; index < getChildCount(); ++index) {
        if (Component* found = getChild(index)->find(wantedID)) {
            return found;
        }
    }
    return nullptr;
}

Coordinate StdComponent::getSize() const {
    return size;
}

void StdComponent::setSize(const Coordinate& newSize) {
    size = newSize;
    sendCommonMessage(SizeChanged);
}

Coordinate StdComponent::limitSize(const Coordinate& wanted) const {
    return {limitAxis(wanted.x, minSize.x, maxSize.x), limitAxis(wanted.y, minSize.y, maxSize.y)};
}

Coordinate StdComponent::getPosition() const {
    return position;
}

void StdComponent::setPosition(const Coordinate& newPosition) {
    position = newPosition;
    sendCommonMessage(PositionChanged);
}

Coordinate StdComponent::getMinSize() const {
    return minSize;
}

Coordinate StdComponent::getMaxSize() const {
    return maxSize;
}

void StdComponent::setMinSize(const Coordinate& newMinSize) {
    minSize = newMinSize;
}

void StdComponent::setMaxSize(const Coordinate& newMaxSize) {
    maxSize = newMaxSize;
}

Coordinate StdComponent::getDesiredSize() const {
    return desiredSize;
}

void StdComponent::setDesiredSize(const Coordinate& newDesiredSize) {
    desiredSize = newDesiredSize;
}

Coordinate StdComponent::getClientSize() const {
    return getSize();
}

Coordinate StdComponent::getWorldPosition() const {
    const Component* parent = getParent();
    if (parent == nullptr || parent->hasClientSpace()) {
        return getPosition();
    }
    return plus(getPosition(), parent->getWorldPosition());
}

Coordinate StdComponent::getWorldSize() const {
    const Component* parent = getParent();
    if (parent == nullptr) {
        return {unboundedWorldSize, unboundedWorldSize};
    }
    return parent->hasClientSpace() ? parent->getClientSize() : parent->getWorldSize();
}

void StdComponent::setVisibility(bool newVisible, bool propagateUp) {
    visible = newVisible;
    Component* parent = getParent();
    if (newVisible && propagateUp && parent != nullptr) {
        parent->setVisibility(true, true);
    }
    for (int index = 0; index < getChildCount(); ++index) {
        Component* child = getChild(index);
        child->setVisibility(asStd(child)->visible, false);
    }
}

bool StdComponent::isVisible() const {
    const Component* parent = getParent();
    return visible && (parent == nullptr || parent->isVisible());
}

void StdComponent::enable(bool newEnabled, bool propagateUp) {
    enabled = newEnabled;
    Component* parent = getParent();
    if (newEnabled && propagateUp && parent != nullptr) {
        parent->enable(true, true);
    }
    for (int index = 0; index < getChildCount(); ++index) {
        getChild(index)->enable(newEnabled, false);
    }
}

bool StdComponent::isEnabled() const {
    const Component* parent = getParent();
    return enabled && (parent == nullptr || parent->isEnabled());
}

std::int32_t StdComponent::getTabStop() const {
    return tabStop;
}

void StdComponent::setTabStop(std::int32_t newTabStop) {
    tabStop = newTabStop;
}

Element StdComponent::serialize() const {
    Element element = util::xml::Tag(getType());
    if (getID() >= 0) {
        writeInt(element, "id", getID());
    }
    writeInt(element, "left", getPosition().x);
    writeInt(element, "top", getPosition().y);
    if (!getLabel().empty()) {
        element.setAttribute("label", getLabel());
    }
    writeSizes(element);
    if (!isVisible()) {
        element.setAttribute("visible", "no");
    }
    if (!isEnabled()) {
        element.setAttribute("enabled", "no");
    }
    if (getTabStop() >= 0) {
        writeInt(element, "tabstop", getTabStop());
    }
    if (getToolTipID() != -1) {
        writeInt(element, "tooltipid", getToolTipID());
    }
    writeChildElements(element);
    return element;
}

void StdComponent::setBackground(Background* newBackground) {
    // Setting the background already held must not free it.
    if (newBackground == background) {
        return;
    }
    if (background != nullptr) {
        background->destroyMe();
    }
    background = newBackground;
}

bool StdComponent::hasBackground() const {
    return background != nullptr;
}

void StdComponent::setDefaultPopupMenu(const Element& menu) {
    defaultPopupMenu = menu;
}

Element StdComponent::getDefaultPopupMenu() const {
    return defaultPopupMenu;
}

void StdComponent::setPopupMenu(const Element& menu) {
    popupMenu = menu;
}

Element StdComponent::getPopupMenu() const {
    if (!popupMenu.value.empty() || !popupMenu.children.empty()) {
        return popupMenu;
    }
    const Component* parent = getParent();
    return parent == nullptr ? Element() : parent->getPopupMenu();
}

void StdComponent::onChildPreStart(Component*) {}

void StdComponent::onChildPostStop(Component*) {}

void StdComponent::parentIsDestroyed() {
    destroyMe();
}

void StdComponent::onAttach() {}

void StdComponent::onDetach() {
    stop();
}

Coordinate StdComponent::normal2Client(const Coordinate& point) const {
    return plus(point, minus(getClientSize(), getSize()));
}

Coordinate StdComponent::client2Normal(const Coordinate& point) const {
    return plus(point, minus(getSize(), getClientSize()));
}

std::int32_t StdComponent::getToolTipIDRecursive() const {
    for (const Component* node = this; node != nullptr; node = node->getParent()) {
        if (node->getToolTipID() != -1) {
            return node->getToolTipID();
        }
    }
    return -1;
}

bool StdComponent::isReservedWord(const std::string& name) const {
    return name == "tooltip" || name == "menu" || name == "popup" || name == "background";
}

void StdComponent::beginStart() {
    if (isStarted()) {
        stop();
    }
    if (Component* parent = getParent()) {
        parent->onChildPreStart(this);
    }
    sendCommonMessage(StartBegins);
}

void StdComponent::endStart() {
    sendCommonMessage(StartEnded);
}

bool StdComponent::beginStop() {
    if (!isStarted()) {
        return false;
    }
    sendCommonMessage(StopBegins);
    return true;
}

void StdComponent::endStop() {
    sendCommonMessage(StopEnded);
    if (Component* parent = getParent()) {
        parent->onChildPostStop(this);
    }
}

void StdComponent::sendCommonMessage(int code) {
    sendMessage(util::Message(code, getID()));
}

bool StdComponent::sendKeyMessage(int code, std::int32_t key, std::int32_t modifiers) {
    KeyRecord record{key, modifiers};
    util::Message message(code, key, &record);
    sendMessage(message);
    const bool answered = !message.answers.empty();
    message.clearReturnValues();
    return answered;
}

void StdComponent::sendPopupChoice(std::int32_t itemID) {
    if (itemID >= 0) {
        sendMessage(util::Message(PopupItemChosen, itemID));
    }
}

void StdComponent::onPointerEnter() {
    showInToolTipDisplay(getToolTip());
    sendCommonMessage(PointerEntered);
}

void StdComponent::onPointerLeave() {
    sendCommonMessage(PointerLeft);
    showInToolTipDisplay("");
}

void StdComponent::readLayout(const Element& element) {
    readSizes(element);
    readFlags(element);
    readChildElements(element);
}

void StdComponent::readSizes(const Element& element) {
    const util::xml::DataInterface_Const attributes(element);
    attributes.extractAttribute("id", id);
    attributes.extractAttribute("left", position.x);
    attributes.extractAttribute("top", position.y);
    attributes.extractAttribute("width", desiredSize.x);
    attributes.extractAttribute("height", desiredSize.y);
    attributes.extractAttribute("desiredwidth", desiredSize.x);
    attributes.extractAttribute("desiredheight", desiredSize.y);
    size = desiredSize;
    attributes.extractAttribute("minwidth", minSize.x);
    attributes.extractAttribute("minheight", minSize.y);
    attributes.extractAttribute("maxwidth", maxSize.x);
    attributes.extractAttribute("maxheight", maxSize.y);
    size = {std::max(size.x, minSize.x), std::max(size.y, minSize.y)};
    desiredSize = {std::max(desiredSize.x, minSize.x), std::max(desiredSize.y, minSize.y)};
    const std::string fixed = element.getAttribute("fixed");
    if (fixed == "yes" || fixed == "horizontal") {
        maxSize.x = minSize.x = size.x = desiredSize.x;
    }
    if (fixed == "yes" || fixed == "vertical") {
        maxSize.y = minSize.y = size.y = desiredSize.y;
    }
}

void StdComponent::readFlags(const Element& element) {
    if (isOff(element.getAttribute("visible"))) {
        visible = false;
    }
    if (isOff(element.getAttribute("enabled"))) {
        enabled = false;
    }
    if (element.isAttribute("label")) {
        label = element.getAttribute("label");
    }
    const util::xml::DataInterface_Const attributes(element);
    attributes.extractAttribute("tabstop", tabStop);
    attributes.extractAttribute("tooltipid", toolTipID);
}

void StdComponent::readChildElements(const Element& element) {
    if (const Element* tip = firstChildTag(element, "tooltip")) {
        toolTip = tip->getText();
    }
    if (const Element* popup = firstChildTag(element, "popup")) {
        popupMenu = *popup;
        defaultPopupMenu = *popup;
    }
    if (const Element* backgroundElement = firstChildTag(element, "background")) {
        setBackground(Background::instance()->create(*backgroundElement));
    }
    if (const Element* styleElement = firstChildTag(element, "style")) {
        style = styleElement->getText();
    }
}

void StdComponent::writeSizes(Element& element) const {
    const Coordinate desired = getDesiredSize();
    const Coordinate minimum = getMinSize();
    const Coordinate maximum = getMaxSize();
    if (desired.x > 0) {
        writeInt(element, "desiredwidth", desired.x);
    }
    if (desired.y > 0) {
        writeInt(element, "desiredheight", desired.y);
    }
    const bool horizontal = minimum.x == maximum.x;
    const bool vertical = minimum.y == maximum.y;
    if (horizontal || vertical) {
        element.setAttribute("fixed", horizontal && vertical ? "yes"
                                      : horizontal           ? "horizontal"
                                                             : "vertical");
    }
    if (minimum.x > 0 && !horizontal) {
        writeInt(element, "minwidth", minimum.x);
    }
    if (minimum.y > 0 && !vertical) {
        writeInt(element, "minheight", minimum.y);
    }
    if (maximum.x < unboundedSize && !horizontal) {
        writeInt(element, "maxwidth", maximum.x);
    }
    if (maximum.y < unboundedSize && !vertical) {
        writeInt(element, "maxheight", maximum.y);
    }
}

void StdComponent::writeChildElements(Element& element) const {
    if (!toolTip.empty()) {
        element << util::xml::TagWithData("tooltip", toolTip);
    }
    const Element menu = getDefaultPopupMenu();
    if (menu.value == "popup") {
        element << menu;
    }
    if (!style.empty()) {
        element << util::xml::TagWithData("style", style);
    }
    if (background != nullptr) {
        element << background->serialize();
    }
}

void StdComponent::showInToolTipDisplay(const std::string& text) const {
    const std::int32_t displayID = getToolTipIDRecursive();
    if (displayID < 0) {
        return;
    }
    const Component* root = this;
    while (root->getParent() != nullptr) {
        root = root->getParent();
    }
    if (Component* display = root->find(displayID)) {
        display->setLabel(text);
    }
}

} // namespace kiv::gui
