/*
 * Converts an actuator's settings and recorded filter states to a tree of named chunks and back.
 * Writing packs the flags and plain numbers into one fixed-layout record, then adds groups that
 * hold one leaf per channel for the change limits, the curves and the two switches. Reading finds
 * the record and the groups by name but the leaves by position, and checks sizes before it touches
 * any bytes. It fills a local copy and moves that into the object at the very end, so a refused
 * tree leaves the object as it was. The offset functions and the name constants are shared by both
 * directions and must change together.
 */
#include "actuator/CActuatorSaveData.h"

#include "common/RecordBytes.h"
#include "common/UtilityTool.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace kiv::mrl::addon {

namespace {

using Channel = CActuatorSaveData::Channel;

// The three flags take bytes 0, 1 and 2. The numbers start at byte 24, and the bytes between are
// left at 0.
constexpr std::size_t flagsOffset = 0;
constexpr std::size_t channelsOffset = 24;
constexpr int oldestVersionRead = 100;

// These strings are the keys in saved trees. Changing one makes read refuse every tree written
// with the old key.
const char* const recordName = "sDataChunkSaveStruct";
const char* const changeLimitGroup = "changeLimitStore";
const char* const changeLimitLeaf = "fChangeLimit";
const char* const integrateGroup = "cDILpcInputbIsIntegratedValue";
const char* const trinaryGroup = "cDILpcInputbIsTrinaryStateValue";

// A group of curves in the tree: its key and the key of its leaves.
struct CurveGroup {
    const char* group;
    const char* leaf;
};
// Only the group key matters when reading. The leaf key is written but not compared, because
// leaves are matched to channels by position.
constexpr CurveGroup filteredGroup{"inpStore", "ancDILpcInput"};
constexpr CurveGroup limitedGroup{"inpPrevInpStore", "ancDILpcInputPrevLimitedInpValue"};
constexpr CurveGroup filterMemGroup{"inpFilterMemStore", "ancDILpcInputFilterMem"};
constexpr CurveGroup integratedGroup{"ancDILpcInputfIntegratedInpValue", "ancDILpcInputfIntegratedInpValue"};
constexpr CurveGroup trinaryCurveGroup{"ancDILpcInputiTrinaryState", "ancDILpcInputiTrinaryState"};

// The linear curves in the tree's order, with their groups.
using LinearCurve = util::AVar_Linear<double> Channel::*;
// write follows this order, while read looks each group up by its key. A curve added here is both
// written and required, so trees without it would then be refused.
const std::array<std::pair<CurveGroup, LinearCurve>, 4> linearCurves{{
    {filteredGroup, &Channel::ancDILpcInput},
    {limitedGroup, &Channel::ancDILpcInputPrevLimitedInpValue},
    {filterMemGroup, &Channel::ancDILpcInputFilterMem},
    {integratedGroup, &Channel::ancDILpcInputfIntegratedInpValue},
}};

// The slots of channel i's numbers in the record.
std::size_t responseOffset(std::size_t channel) {
    // The numbers lie in blocks by kind, not by channel. With 3 channels the response factors are
    // at 24, 32 and 40, the maxima at 48, 56 and 64, and the minima at 72, 80 and 88.
    return channelsOffset + 8 * channel;
}
std::size_t maximumOffset(std::size_t channel, std::size_t count) {
    return channelsOffset + 8 * count + 8 * channel;
}
std::size_t minimumOffset(std::size_t channel, std::size_t count) {
    return channelsOffset + 16 * count + 8 * channel;
}

// The buffer is sized by getSerialSize, the same measure that readCurve later compares with the
// payload, so a leaf holds the curve and no padding.
template <typename T> util::DataChunk curveLeaf(const char* name, const util::AVar<T>& curve) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(curve.getSerialSize()));
    curve.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return util::DataChunk(name, bytes.data(), static_cast<int>(bytes.size()));
}

// The group chunk has no payload of its own. Its children follow the channel order, which is the
// only link between a leaf and its channel.
template <typename Leaf>
util::DataChunk group(const char* name, const std::vector<Channel>& channels, Leaf leaf) {
    util::DataChunk chunk(name, nullptr, 0);
    for (const Channel& channel : channels) {
        chunk << leaf(channel);
    }
    return chunk;
}

// The two overloads let readCurve check a key by its value type: a double has to be finite, an int
// has to be a trinary state of -1, 0 or 1.
bool finiteValue(double value) {
    return std::isfinite(value);
}
bool finiteValue(int value) {
    return value >= -1 && value <= 1;
}

// The curve a leaf holds, whole: a header, its keys and nothing more, every value usable.
template <typename T> bool readCurve(const util::DataChunk& leaf, util::AVar<T>& curve) {
    const int size = static_cast<int>(leaf.payload.size());
    // A successful parse alone does not show that the payload was used up. Comparing the size of
    // the parsed curve with the payload also rejects trailing bytes.
    if (!curve.parse(leaf.payload.data(), size) || curve.getSerialSize() != size) {
        return false;
    }
    for (const auto& key : curve.getKeys()) {
        if (!finiteValue(key.value)) {
            return false;
        }
    }
    return true;
}

// The group's leaves, one per channel; null when the tree lacks the group or it holds another
// number of leaves.
const std::vector<util::DataChunk>* leavesOf(const util::DataChunk& tree, const char* name,
                                             std::size_t count) {
    // exists comes first, so the group is looked up by index only when it is there. The count
    // check is what lets the callers index the leaves by channel without further tests.
    if (!tree.exists(name) || tree[name].children.size() != count) {
        return nullptr;
    }
    return &tree[name].children;
}

// The member pointer picks which of the two switches is filled. Any nonzero byte counts as set,
// although write stores only 0 or 1.
bool readFlags(const util::DataChunk& tree, const char* name, std::vector<Channel>& channels,
               bool Channel::*flag) {
    const auto* leaves = leavesOf(tree, name, channels.size());
    if (!leaves) {
        return false;
    }
    for (std::size_t index = 0; index < channels.size(); ++index) {
        if ((*leaves)[index].payload.size() != 1) {
            return false;
        }
        channels[index].*flag = (*leaves)[index].payload[0] != 0;
    }
    return true;
}

bool readChangeLimits(const util::DataChunk& tree, std::vector<Channel>& channels) {
    const auto* leaves = leavesOf(tree, changeLimitGroup, channels.size());
    if (!leaves) {
        return false;
    }
    for (std::size_t index = 0; index < channels.size(); ++index) {
        const std::vector<unsigned char>& payload = (*leaves)[index].payload;
        // The size is tested first because readNumber takes a whole double from the start of the
        // payload.
        if (payload.size() != sizeof(double) ||
            !recordbytes::readNumber(payload.data(), 0, channels[index].fChangeLimit)) {
            return false;
        }
    }
    return true;
}

// Stops at the first missing or damaged curve, which may leave some channels already filled. That
// does no harm because read passes in its local copy and drops it on failure.
bool readCurves(const util::DataChunk& tree, std::vector<Channel>& channels) {
    for (std::size_t index = 0; index < channels.size(); ++index) {
        Channel& channel = channels[index];
        for (const auto& [where, curve] : linearCurves) {
            const auto* leaves = leavesOf(tree, where.group, channels.size());
            if (!leaves || !readCurve((*leaves)[index], channel.*curve)) {
                return false;
            }
        }
        const auto* leaves = leavesOf(tree, trinaryCurveGroup.group, channels.size());
        if (!leaves || !readCurve((*leaves)[index], channel.ancDILpcInputiTrinaryState)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The buffer is sized by the member, while the offsets come from channels.size(). The two channel
// counts therefore have to agree, or the numbers would land in the wrong slots or beyond the end.
std::vector<std::uint8_t> CActuatorSaveData::record(const ActuatorFamilyMember& member) const {
    std::vector<std::uint8_t> bytes(member.recordSize(), 0);
    recordbytes::putFlag(bytes.data(), flagsOffset, bHideHelpersDuringRecording);
    recordbytes::putFlag(bytes.data(), flagsOffset + 1, bHideHelpers);
    recordbytes::putFlag(bytes.data(), flagsOffset + 2, bHideCamera);
    const std::size_t count = channels.size();
    for (std::size_t index = 0; index < count; ++index) {
        recordbytes::put(bytes.data(), responseOffset(index), channels[index].fResponseFactor);
        recordbytes::put(bytes.data(), maximumOffset(index, count), channels[index].fMaximum);
        // Minima form the last block, so leaving them out for a tool that does not scale shifts
        // nothing before them.
        if (member.scales()) {
            recordbytes::put(bytes.data(), minimumOffset(index, count), channels[index].fMinimum);
        }
    }
    return bytes;
}

// The version goes only into the root's name, after the member's prefix, where read looks for it.
util::DataChunk CActuatorSaveData::write(const ActuatorFamilyMember& member, int version) const {
    util::DataChunk tree(member.rootPrefix() + std::to_string(version), nullptr, 0);
    const std::vector<std::uint8_t> bytes = record(member);
    tree << util::DataChunk(recordName, bytes.data(), static_cast<int>(bytes.size()));
    tree << group(changeLimitGroup, channels, [](const Channel& channel) {
        return util::DataChunk(changeLimitLeaf, &channel.fChangeLimit, sizeof channel.fChangeLimit);
    });
    for (const auto& [where, curve] : linearCurves) {
        // The init captures make plain copies, since structured bindings cannot be captured
        // directly before C++20.
        tree << group(where.group, channels, [leaf = where.leaf, curve = curve](const Channel& channel) {
            return curveLeaf(leaf, channel.*curve);
        });
    }
    tree << group(trinaryCurveGroup.group, channels, [](const Channel& channel) {
        return curveLeaf(trinaryCurveGroup.leaf, channel.ancDILpcInputiTrinaryState);
    });
    // Each of these leaves carries the same key as its group, unlike the change limits and most
    // curves.
    for (const auto& [name, flag] : {std::pair{integrateGroup, &Channel::bIsIntegratedValue},
                                     std::pair{trinaryGroup, &Channel::bIsTrinaryStateValue}}) {
        tree << group(name, channels, [name = name, flag = flag](const Channel& channel) {
            const std::uint8_t byte = channel.*flag ? 1 : 0;
            return util::DataChunk(name, &byte, 1);
        });
    }
    return tree;
}

CActuatorSaveData::Reading CActuatorSaveData::read(const util::DataChunk& tree,
                                                   const ActuatorFamilyMember& member) {
    // A member that does not read versions skips this block, so its root name is not examined and
    // TooOld cannot be returned for it.
    if (member.readsVersion()) {
        const std::optional<int> version =
            UtilityTool::readVersion(tree.name, "DILDataChunk", member.rootPrefix());
        if (!version) {
            return Reading::Refused;
        }
        // The age test comes before all content checks, so an old tree is reported as TooOld even
        // if its record would not fit today's layout.
        if (*version < oldestVersionRead) {
            return Reading::TooOld;
        }
    }
    // Everything below fills this local copy, sized to the member's channels. Returning early at
    // any point leaves the object unchanged.
    CActuatorSaveData read;
    read.channels.resize(member.channels().size());
    // Requiring the exact size is what allows the fixed offsets below to be read without a bounds
    // test at each one.
    if (!tree.exists(recordName) || tree[recordName].payload.size() != member.recordSize()) {
        return Reading::Refused;
    }
    const std::uint8_t* bytes = tree[recordName].payload.data();
    read.bHideHelpersDuringRecording = bytes[flagsOffset] != 0;
    read.bHideHelpers = bytes[flagsOffset + 1] != 0;
    read.bHideCamera = bytes[flagsOffset + 2] != 0;
    const std::size_t count = read.channels.size();
    for (std::size_t index = 0; index < count; ++index) {
        Channel& channel = read.channels[index];
        if (!recordbytes::readNumber(bytes, responseOffset(index), channel.fResponseFactor) ||
            !recordbytes::readNumber(bytes, maximumOffset(index, count), channel.fMaximum) ||
            (member.scales() &&
             !recordbytes::readNumber(bytes, minimumOffset(index, count), channel.fMinimum))) {
            return Reading::Refused;
        }
    }
    if (!readChangeLimits(tree, read.channels) || !readCurves(tree, read.channels) ||
        !readFlags(tree, integrateGroup, read.channels, &Channel::bIsIntegratedValue) ||
        !readFlags(tree, trinaryGroup, read.channels, &Channel::bIsTrinaryStateValue)) {
        return Reading::Refused;
    }
    *this = std::move(read);
    return Reading::Read;
}

} // namespace kiv::mrl::addon
