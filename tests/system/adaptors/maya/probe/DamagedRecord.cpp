/*
 * Damages one field of one tool's saved record by unpacking it, editing one payload and packing it
 * again. damageSavedRecord has the adaptor tag its nodes, finds the tool's record through
 * ownRecord, and hands the text of its save data to damagedData, which decodes the Base64 into a
 * chunk tree, lets changePayload edit the named child and encodes the tree anew. The tag is edited
 * as a local copy and written back last, so a refused change leaves the node's tag as the tagging
 * wrote it.
 */
#include "DamagedRecord.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/storage/NodeTag.h"
#include "adaptors/maya/storage/ParsedText.h"

#include "kiv/util/Base64.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/HuffCode.h"
#include "kiv/util/xml/Element.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {

namespace {

using util::xml::Element;

MStatus refused(const std::string& why) {
    return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: -damageRecord: " + why);
}

// Digits only, so that a sign, a space or an empty text is refused here; strtoul would take them
// without complaint.
bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Two hex digits make one byte, so "0aff" gives 10 and 255. An empty text, an odd number of digits
// or any other character gives nothing.
std::optional<std::vector<unsigned char>> bytesOf(const std::string& hex) {
    if (hex.empty() || hex.size() % 2 != 0 ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        bytes.push_back(static_cast<unsigned char>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16)));
    }
    return bytes;
}

// Tests a child before its descendants, and those before the next sibling; the chunk passed in is
// not tested itself. The result points into the tree and holds only while the tree does.
util::DataChunk* childNamed(util::DataChunk& chunk, const std::string& name) {
    for (util::DataChunk& child : chunk.children) {
        if (child.name == name) {
            return &child;
        }
        if (util::DataChunk* below = childNamed(child, name)) {
            return below;
        }
    }
    return nullptr;
}

// The payload changed as asked; false when the place or the change does not fit it.
bool changePayload(std::vector<unsigned char>& payload, std::size_t offset, const std::string& change) {
    // A cut goes with offset 0 and has to shorten: of 8 bytes, "-3" keeps the first 3, "-0" leaves
    // none and "-8" is refused. A lone "-" falls through to the hex reading, which refuses it.
    if (change.size() > 1 && change[0] == '-' && isNumber(change.substr(1))) {
        const std::size_t length = std::strtoul(change.c_str() + 1, nullptr, 10);
        if (offset != 0 || length >= payload.size()) {
            return false;
        }
        payload.resize(length);
        return true;
    }
    const std::optional<std::vector<unsigned char>> bytes = bytesOf(change);
    // An overwrite does not lengthen the payload: in 8 bytes, "0aff" just fits at offset 6 and is
    // refused at offset 7.
    if (!bytes || offset + bytes->size() > payload.size()) {
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), payload.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

// The save data with the change made in the child the place names; nothing when it does not apply.
std::optional<std::string> damagedData(const std::string& data, const std::string& place,
                                       const std::string& change) {
    const std::vector<unsigned char> bytes = util::Base64(data).bytes;
    util::DataChunk tree;
    // The parse has to end exactly at the last byte; data with bytes left over is not edited.
    if (tree.parse(bytes.data(), bytes.size()) != bytes.data() + bytes.size()) {
        return std::nullopt;
    }
    // The last plus sign splits the place, so "a+b+4" means offset 4 in the child "a+b". Without a
    // plus sign, substr up to npos takes the whole place as the name.
    const std::size_t plus = place.rfind('+');
    const std::string offset = plus == std::string::npos ? "0" : place.substr(plus + 1);
    util::DataChunk* child = childNamed(tree, place.substr(0, plus));
    if (!child || !isNumber(offset) ||
        !changePayload(child->payload, std::strtoul(offset.c_str(), nullptr, 10), change)) {
        return std::nullopt;
    }
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    return util::Base64(image, static_cast<std::size_t>(size)).serialize();
}

Element expanded(const Element& compressed) {
    const util::Base64 decoded(compressed.getText());
    const util::HuffCode text = util::HuffCode(decoded.bytes.data(), decoded.bytes.size()).decompress();
    return parsedOrEmpty(
        std::string(text.bytes.begin(), std::find(text.bytes.begin(), text.bytes.end(), '\0')));
}

int childIndex(const Element& parent, const std::string& name) {
    for (int index = 0; index < static_cast<int>(parent.children.size()); ++index) {
        if (parent[index] == name) {
            return index;
        }
    }
    return -1;
}

// The tool's own record among the tag's, expanded in place; null when the tag holds none of it.
Element* ownRecord(Element& tag, const std::string& tool) {
    for (int entry = 0; entry < tag.findCount("masternode"); ++entry) {
        Element& master = tag.find("masternode", entry);
        const int position = childIndex(master, "VXK_Plugin");
        if (position < 0) {
            continue;
        }
        if (master[position].getAttribute("compressed") == "1") {
            // The packed child is taken out before the expanded one goes in, so that the find
            // below meets the readable record.
            const Element record = expanded(master >> position);
            master << record;
        }
        Element& plugin = master.find("VXK_Plugin");
        // Another tool's record met on the way stays expanded in the tag, and is written back that
        // way if a later entry matches.
        if (plugin.find("name").getText() == tool) {
            return &plugin;
        }
    }
    return nullptr;
}

} // namespace

MStatus damageSavedRecord(const std::string& tool, const std::string& place, const std::string& change) {
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    adaptor.tagNodes();
    for (const CMayaNode* node : adaptor.getRegisteredNodes()) {
        // The first of the tool's nodes, snapshots aside, whose tag holds the record decides the
        // outcome; when the change does not fit there, no further node is tried.
        if (!node->getOwner() || node->getOwner()->getOwnerName() != tool || node->isSnapshot()) {
            continue;
        }
        const MObject object = node->getPath().node();
        Element tag = readTag(object);
        Element* plugin = ownRecord(tag, tool);
        if (!plugin) {
            continue;
        }
        const int position = childIndex(*plugin, "savedata");
        const std::optional<std::string> damaged = damagedData((*plugin)[position].getText(), place, change);
        if (!damaged) {
            return refused("the saved tree holds no " + place + " that takes " + change);
        }
        *plugin >> position;
        *plugin << util::xml::TagWithData("savedata", *damaged);
        writeTag(object, tag);
        return MStatus::kSuccess;
    }
    return refused("no tagged record of the tool " + tool);
}

} // namespace kiv::mrl::adaptor::maya::test
