#include "EventLog.h"

#include "TestKinds.h"

#include <map>

namespace kiv::gui::testkind {

namespace {

std::string nameOf(int code) {
    static const std::map<int, std::string> names = {
        {Component::StartBegins, "startBegins"}, {Component::StartEnded, "startEnded"},
        {Component::StopBegins, "stopBegins"},   {Component::StopEnded, "stopEnded"},
        {Component::SizeChanged, "sizeChanged"}, {Component::PositionChanged, "positionChanged"},
        {Component::Destroying, "destroying"},   {Component::PointerEntered, "pointerEntered"},
        {Component::PointerLeft, "pointerLeft"}, {Box::ChildPreStart, "childPreStart"},
        {Box::ChildPostStop, "childPostStop"},   {Component::PopupItemChosen, "popupItemChosen"},
        {Component::FocusGained, "focusGained"}, {Component::FocusLost, "focusLost"},
        {Component::KeyPressed, "keyPressed"},   {Component::KeyReleased, "keyReleased"},
    };
    const auto found = names.find(code);
    return found == names.end() ? "code" + std::to_string(code) : found->second;
}

} // namespace

EventLog::EventLog() : util::MessageNode("log") {}

void EventLog::onMessage(const util::Message& message, bool) {
    if (message.code >= Component::StartBegins) {
        entries.push_back(nameOf(message.code) + " " + std::to_string(message.value));
    }
}

void EventLog::listenToTree(Component* root) {
    listenTo(root);
    for (int index = 0; index < root->getChildCount(); ++index) {
        listenToTree(root->getChild(index));
    }
}

} // namespace kiv::gui::testkind
