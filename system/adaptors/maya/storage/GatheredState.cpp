#include "adaptors/maya/storage/GatheredState.h"

#include "adaptors/maya/storage/ParsedText.h"
#include "adaptors/maya/storage/StateBuilder.h"

#include "templates/Template.h"

#include "kiv/util/Base64.h"
#include "kiv/util/HuffCode.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <string>

namespace kiv::mrl::adaptor::maya {

const std::size_t maximumToolRecordSize = core::Template::maximumExpandedSize;

namespace {

using util::xml::Element;

bool isEmpty(const Element& element) {
    return element.value.empty() && element.children.empty();
}

bool isCompressedRecord(const Element& plugin) {
    return plugin.getAttribute("compressed") == "1" && plugin.children.size() == 1 &&
           plugin.children.front()->kind == Element::TextKind;
}

// The tool record a compressed payload holds: the text up to its first zero byte, parsed; an
// empty element when the payload does not decode, does not expand within the bound or does not
// parse.
Element expandRecord(const std::string& payload) {
    const util::Base64 decoded(payload);
    if (decoded.bytes.empty()) {
        return Element();
    }
    bool expanded = false;
    const util::HuffCode text = util::HuffCode(decoded.bytes.data(), decoded.bytes.size())
                                    .decompress(maximumToolRecordSize, &expanded);
    if (!expanded) {
        return Element();
    }
    return parsedOrEmpty(
        std::string(text.bytes.begin(), std::find(text.bytes.begin(), text.bytes.end(), '\0')));
}

// Replaces the entry's first "VXK_Plugin", when compressed, by its expanded record, appended last.
void expandEntry(Element& entry) {
    const int position = [&entry] {
        for (int index = 0; index < static_cast<int>(entry.children.size()); ++index) {
            if (entry[index] == "VXK_Plugin") {
                return index;
            }
        }
        return -1;
    }();
    if (position < 0 || !isCompressedRecord(entry[position])) {
        return;
    }
    const Element compressed = entry >> position;
    const Element record = expandRecord(compressed.getText());
    if (!isEmpty(record)) {
        entry << record;
    }
}

const std::string& toolName(const Element& entry) {
    return entry.find("VXK_Plugin").find("name").getText();
}

void dropLaterDuplicates(std::vector<Element>& entries) {
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string name = toolName(entries[index]);
        entries.erase(std::remove_if(entries.begin() + static_cast<std::ptrdiff_t>(index) + 1, entries.end(),
                                     [&name](const Element& later) { return toolName(later) == name; }),
                      entries.end());
    }
}

// Leading white space, an optional sign and decimal digits; 0 when the text starts otherwise.
std::int32_t childIndexOf(const Element& entry) {
    const std::string& text = entry.find("childindex").getText();
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

bool isInSubtree(const StateBuilder* node, const StateBuilder* root) {
    for (const StateBuilder* walk = node; walk; walk = walk->getParent()) {
        if (walk == root) {
            return true;
        }
    }
    return false;
}

int indexOfTool(const std::vector<Element>& entries, const std::string& name) {
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (toolName(entries[index]) == name) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Each tagged top tool at its saved place, the stored tools in the places between, in order.
Element interleave(const std::vector<std::pair<std::int32_t, Element>>& tagged,
                   const std::vector<Element>& stored) {
    Element state = util::xml::Tag("VXK");
    auto nextTagged = tagged.begin();
    auto nextStored = stored.begin();
    for (std::int32_t place = 0; nextTagged != tagged.end() || nextStored != stored.end(); ++place) {
        if (nextTagged != tagged.end() && (nextTagged->first <= place || nextStored == stored.end())) {
            state << (nextTagged++)->second;
        } else {
            state << *nextStored++;
        }
    }
    return state;
}

} // namespace

Element stateFromMasterEntries(std::vector<Element> entries, const std::vector<Element>& storedTools) {
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        expandEntry(*entry);
    }
    dropLaterDuplicates(entries);
    std::vector<StateBuilder*> tree;
    for (const Element& entry : entries) {
        tree.push_back(new StateBuilder(entry.find("VXK_Plugin")));
    }
    // A node whose parent would be itself or below it is set apart, as the cycle it would close
    // never reaches the top, and is not built.
    std::vector<const StateBuilder*> apart;
    for (std::size_t index = entries.size(); index-- > 0;) {
        StateBuilder* node = tree[index];
        const std::string& parentName = entries[index].find("parent").getText();
        const int parent = parentName.empty() ? -1 : indexOfTool(entries, parentName);
        if (parent >= 0 && isInSubtree(tree[static_cast<std::size_t>(parent)], node)) {
            if (StateBuilder* former = node->getParent()) {
                *former >> node;
            }
            apart.push_back(node);
        } else if (parent >= 0) {
            tree[static_cast<std::size_t>(parent)]->insertAt(node, -1);
        }
        node->childIndex = childIndexOf(entries[index]);
    }
    std::vector<StateBuilder*> roots;
    std::copy_if(tree.begin(), tree.end(), std::back_inserter(roots),
                 [](const StateBuilder* node) { return !node->getParent(); });
    std::stable_sort(roots.begin(), roots.end(), StateBuilder::compare);
    std::vector<std::pair<std::int32_t, Element>> tagged;
    for (StateBuilder* root : roots) {
        if (std::find(apart.begin(), apart.end(), root) == apart.end()) {
            Element built = root->build();
            if (!built.value.empty()) {
                tagged.emplace_back(root->childIndex, std::move(built));
            }
        }
        root->destroyMe();
    }
    return interleave(tagged, storedTools);
}

} // namespace kiv::mrl::adaptor::maya
