#pragma once

#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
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

// The tree of a tool's save bytes, and the bytes of a tree.
inline util::DataChunk treeOf(const std::vector<unsigned char>& bytes) {
    util::DataChunk tree;
    tree.parse(bytes.data(), bytes.size());
    return tree;
}
inline std::vector<unsigned char> bytesOf(util::DataChunk& tree) {
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    return std::vector<unsigned char>(image, image + size);
}

// Takes every child of that name out of the tree.
inline void removeChild(util::DataChunk& tree, const std::string& name) {
    auto& children = tree.children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&name](const util::DataChunk& child) { return child.name == name; }),
                   children.end());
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

// Takes every child of that name out of the element.
inline void removeChildren(util::xml::Element& element, const std::string& name) {
    auto& children = element.children;
    children.erase(
        std::remove_if(children.begin(), children.end(),
                       [&name](const std::unique_ptr<util::xml::Element>& child) { return *child == name; }),
        children.end());
}

// The core restores the panel's values from the tool's configuration profile after the tool read
// its save data; without it what comes back is what the save data held.
inline void leaveOutThePanelValues(util::xml::Element& state, const std::string& name) {
    removeChildren(*toolElement(state, name), "configprofile");
}

// Save data damaged as in the round's turn: cut short at a random length in even rounds, four
// random bits flipped in odd ones.
inline std::vector<unsigned char> damagedSaveData(const std::vector<unsigned char>& bytes, int round,
                                                  std::mt19937& random) {
    std::vector<unsigned char> damaged = bytes;
    if (round % 2 == 0) {
        damaged.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random));
        return damaged;
    }
    for (int flip = 0; flip < 4; ++flip) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
        damaged[at] ^= static_cast<unsigned char>(1u << (random() % 8));
    }
    return damaged;
}

} // namespace kiv::mrl::addon::test
