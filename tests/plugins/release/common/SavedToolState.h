#pragma once

#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// The saved description of the tool of that instance name, anywhere in a saved state; null when
// there is none.
inline util::xml::Element* toolElement(util::xml::Element& state, const std::string& name) {
    if (state == std::string("VXK_Plugin") && state.find("name").getText() == name) {
        return &state;
    }
    for (const std::unique_ptr<util::xml::Element>& child : state.children) {
        if (util::xml::Element* found = toolElement(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A tool's save bytes with their tree changed by the edit.
inline std::vector<unsigned char> editedSaveData(const std::vector<unsigned char>& bytes,
                                                 const std::function<void(util::DataChunk&)>& edit) {
    util::DataChunk root(bytes.data(), bytes.size());
    edit(root);
    int size = 0;
    const unsigned char* image = root.serialize(size);
    return std::vector<unsigned char>(image, image + size);
}

// The core restores the panel's values from the tool's configuration profile after the tool read
// its save data; without it what comes back is what the save data held.
inline void leaveOutThePanelValues(util::xml::Element& state, const std::string& name) {
    auto& children = toolElement(state, name)->children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const std::unique_ptr<util::xml::Element>& child) {
                                      return *child == std::string("configprofile");
                                  }),
                   children.end());
}

} // namespace kiv::mrl::addon::test
