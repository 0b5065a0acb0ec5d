// The crawler's save data written and read back. A load checks everything that refuses the data
// before it changes any member, so that refused data leaves the crawler as it was.
#include "crawler/CCrawlerObject.h"
#include "crawler/CCrawlerSaveData.h"

#include "crawler/CrawlerNodeHost.h"

#include "common/KeepOutOfAnimation.h"
#include "common/SavedValues.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/CNode.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kiv::mrl::addon {

namespace {

namespace save = crawlersave;

using save::SavedChild;
using util::DataChunk;
using Rule = SavedChild::Rule;

// Asked of a wheel relocator once it is bound; a host that does not know it ignores it.
constexpr int boundWheelRelocator = 57;

bool isGroup(Rule rule) {
    return rule == Rule::WheelStore || rule == Rule::SideRayStore || rule == Rule::WheelStore2;
}

DataChunk groupChunk(CCrawlerObject& tool, const SavedChild& group) {
    DataChunk store(group.name, nullptr, 0);
    for (const SavedChild& place : save::groupPlaces(tool, group.rule)) {
        store << savetable::chunkOf(place.name, place.payload);
    }
    return store;
}

DataChunk seedChunk(std::uint32_t seed) {
    return DataChunk(save::seedName, &seed, sizeof seed);
}

// A group the file's version holds is read by place, so it must hold every place.
bool groupsComplete(CCrawlerObject& tool, const DataChunk& tree, int version) {
    for (const SavedChild& child : save::savedChildren(tool)) {
        if (isGroup(child.rule) && version > child.readAbove && tree.exists(child.name) &&
            tree[child.name].children.size() < save::groupPlaces(tool, child.rule).size()) {
            return false;
        }
    }
    return true;
}

// A child too short, not finite or not parsing to its end keeps the member as it is.
void readWhole(const DataChunk& child, const savetable::Payload& payload) {
    if (savetable::readable(child, payload)) {
        savetable::read(child, payload);
    }
}

void readGroup(CCrawlerObject& tool, const DataChunk& group, Rule rule) {
    const std::vector<SavedChild> places = save::groupPlaces(tool, rule);
    for (std::size_t place = 0; place < places.size(); ++place) {
        readWhole(group.children[place], places[place].payload);
    }
}

void readSeed(CCrawlerObject& tool, const DataChunk& child) {
    if (child.payload.size() == sizeof tool.nRandomSeed) {
        std::memcpy(&tool.nRandomSeed, child.payload.data(), sizeof tool.nRandomSeed);
    }
}

void readChildren(CCrawlerObject& tool, const DataChunk& tree, int version) {
    for (const SavedChild& child : save::savedChildren(tool)) {
        if (version <= child.readAbove) {
            continue;
        }
        const DataChunk* stored =
            savetable::childToRead(tree, child.name, child.olderName, child.olderNameFirst);
        if (!stored) {
            continue;
        }
        if (isGroup(child.rule)) {
            readGroup(tool, *stored, child.rule);
        } else if (child.rule == Rule::Seed) {
            readSeed(tool, *stored);
        } else {
            readWhole(*stored, child.payload);
        }
    }
}

// Counts a crafted scene could make ruinous: rays cast per frame.
void holdCountsInRange(CCrawlerObject& tool) {
    tool.cCrawler.iSideRays = std::clamp(tool.cCrawler.iSideRays, 0, 1000);
    tool.iRayMultiplier = std::clamp(tool.iRayMultiplier, 1, 100);
    tool.dDegsPerRay = std::clamp(tool.dDegsPerRay, 0.1, 89.0);
}

bool requiredNodesThere(CCrawlerObject& tool) {
    for (const auto* node : std::initializer_list<const CCrawlerObject::SceneNode*>{
             &tool.cGravityDirectionNode, &tool.cTopViewCamNode, &tool.cCrawlerBodyNode, &tool.cDriverCamNode,
             &tool.cFollowCamNode, &tool.cChassisRelocatorNode, &tool.cTargetNode}) {
        if (!tool.host->getNode(node->name)) {
            return false;
        }
    }
    return true;
}

// The host forgets with the scene which nodes stay out of the recorded animation, so the marks
// are made again.
void bindFixedNodes(CCrawlerObject& tool) {
    CInterface& host = *tool.host;
    for (CCrawlerObject::SceneNode* node : std::initializer_list<CCrawlerObject::SceneNode*>{
             &tool.cGravityDirectionNode, &tool.cTopViewCamNode, &tool.cCrawlerBodyNode, &tool.cDriverCamNode,
             &tool.cFollowCamNode, &tool.cExternalForceNode, &tool.cChassisRelocatorNode,
             &tool.cTargetNode}) {
        node->node = host.getNode(node->name);
    }
    if (!tool.cExternalForceNode.node) {
        tool.cExternalForceNode.createNode();
    }
    for (CNode* unrecorded :
         {tool.cTopViewCamNode.node, tool.cDriverCamNode.node, tool.cExternalForceNode.node,
          tool.cChassisRelocatorNode.node, tool.cTargetNode.node}) {
        keepOutOfAnimation(unrecorded);
    }
}

// Binds the wheels' nodes of the base name in wheel order up to the first one missing; the later
// entries stay without a host node, so that every wheel index still names an entry.
template <typename Node>
void bindWheelNodes(CCrawlerObject& tool, std::vector<Node>& nodes, const char* base) {
    bool searching = true;
    for (unsigned index = 0; index < CCrawler::WHEEL_COUNT; ++index) {
        Node& node = nodes.emplace_back(&tool, base);
        node.uIndex = index;
        if (searching) {
            node.node = tool.host->getNode(node.nameFor(index));
            searching = node.node != nullptr;
        }
    }
}

void bindWheelTriples(CCrawlerObject& tool) {
    bindWheelNodes(tool, tool.vecWheelRelocatorNode, "WheelRelocator");
    for (CCrawlerObject::CWheelRelocatorNode& relocator : tool.vecWheelRelocatorNode) {
        if (relocator.node) {
            relocator.node->execute(boundWheelRelocator, nullptr);
        }
    }
    bindWheelNodes(tool, tool.vecWheelNode, "Wheel");
    bindWheelNodes(tool, tool.vecWheelCenterNode, "WheelCenter");
}

} // namespace

int CCrawlerObject::onSave() {
    DataChunk root(save::rootPrefix + std::to_string(plugin->getVersion()), nullptr, 0);
    save::writeRecord(*this);
    root << DataChunk(save::recordName, sDataChunkSaveStruct.data(),
                      static_cast<int>(sDataChunkSaveStruct.size()));
    for (const SavedChild& child : save::savedChildren(*this)) {
        if (isGroup(child.rule)) {
            root << groupChunk(*this, child);
        } else if (child.rule == Rule::Seed) {
            root << seedChunk(nRandomSeed);
        } else {
            root << savetable::chunkOf(child.name, child.payload);
        }
    }
    storeSaveTree(*host, root);
    return 0;
}

int CCrawlerObject::onLoad() {
    const std::optional<DataChunk> tree = parseSaveTree(*host);
    const std::optional<int> version = tree ? save::versionOf(tree->name) : std::nullopt;
    if (!version || !tree->exists(save::recordName)) {
        return 1;
    }
    const std::vector<unsigned char>& record = (*tree)[save::recordName].payload;
    if (record.size() != save::recordSize || !save::recordReadable(record.data()) ||
        !groupsComplete(*this, *tree, *version) || !requiredNodesThere(*this)) {
        return 1;
    }
    bindFixedNodes(*this);
    cCrawler.fnResetFilteredInputValues();
    cCrawler.fnResetMotionState();
    save::readRecord(record.data(), *this, *version <= save::lastVersionWithOldSlot136);
    readChildren(*this, *tree, *version);
    if (*version <= save::lastVersionWithoutStartTime) {
        dStartTime = host->getStepLength();
    }
    holdCountsInRange(*this);
    bindWheelTriples(*this);
    return 0;
}

} // namespace kiv::mrl::addon
