#include "kiv/gui/Component.h"

#include <algorithm>

namespace kiv::gui {

namespace {

// Each search resumes after the text just inserted, so a value that contains its own key is
// inserted once instead of being expanded forever. An empty key matches nowhere.
void replaceEvery(std::string& text, const std::string& key, const std::string& value) {
    if (key.empty()) {
        return;
    }
    std::string::size_type position = text.find(key);
    while (position != std::string::npos) {
        text.replace(position, key.size(), value);
        position = text.find(key, position + value.size());
    }
}

} // namespace

Component::Component() : util::MessageNode("component") {}

Component::~Component() = default;

std::string Component::parseString(std::string text) {
    for (const EnvironmentPair& pair : environment) {
        replaceEvery(text, pair.first, pair.second);
    }
    Component* parent = getParent();
    return parent == nullptr ? text : parent->parseString(text);
}

void Component::setEnv(const std::string& key, const std::string& value) {
    const auto found = std::find_if(environment.begin(), environment.end(),
                                    [&key](const EnvironmentPair& pair) { return pair.first == key; });
    if (found == environment.end()) {
        environment.emplace_back(key, value);
    } else if (value.empty()) {
        environment.erase(found);
    } else {
        found->second = value;
    }
}

} // namespace kiv::gui
