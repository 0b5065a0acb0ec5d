/*
 * Converts between the trailer tool's members and its save data, a fixed 192-byte record followed
 * by named children. Writing and reading the record go through the same two pointer tables, so a
 * member is stored and fetched at one offset. The child rows and wheel histories likewise hold
 * pointers into the tool rather than copies, and are valid only while the tool lives. A load has
 * to call recordReadable before readRecord, because readRecord overwrites members without checking
 * the numbers.
 */
#include "trailer/CTrailerSaveData.h"

#include "trailer/CTrailerObject.h"

#include "common/RecordBytes.h"

#include <climits>
#include <utility>

namespace kiv::mrl::addon::trailersave {

namespace {

namespace bytes = recordbytes;

using Rule = SavedChild::Rule;

// Flags take one byte each at offsets 0 to 3. The first number starts at 8, so bytes 4 to 7 are
// padding.
constexpr std::size_t flagCount = 4;

// Slots files carry that no member reads back, with the values files have in them.
constexpr std::pair<std::size_t, double> reservedSlots[] = {
    {24, 0.4}, {32, 0.5}, {40, 0}, {48, 30.0}, {64, 0}, {72, 0}, {136, 1e16}, {144, 1.0}, {176, 0}};

// The position in this list is the byte offset in the file, so reordering the entries would swap
// settings in existing files.
std::array<bool*, flagCount> recordFlags(CTrailerObject& tool) {
    return {&tool.bReInitialize, &tool.bHideHelpersWhileRecording, &tool.bHideHelpers, &tool.bWireframeMode};
}

// Where the number members sit in the record, in the order recordNumbers gives them.
constexpr std::size_t numberOffsets[] = {8, 16, 56, 80, 88, 96, 104, 112, 120, 128, 152, 160, 168, 184};
// The fourteen offsets here and the nine reserved slots fill bytes 8 to 191 in steps of eight
// without overlap; the last one, 184 + 8, ends exactly at recordSize.
constexpr std::size_t numberCount = sizeof numberOffsets / sizeof numberOffsets[0];

// Matches numberOffsets index by index: entry 4, the first wheel's radius, belongs to byte 88. A
// new member needs its offset at the same index; an offset without a member would leave a null
// pointer here, which writeRecord dereferences.
std::array<double*, numberCount> recordNumbers(CTrailerObject& tool) {
    CTrailer& model = tool.cTrailer;
    return {&model.cInput.dResponseFactor,
            &model.cInput.dMaximum,
            &model.fBodyHeight,
            &model.fBodyScale,
            &model.sWheel[0].fRadius,
            &model.sWheel[0].fRelZPos,
            &model.sWheel[0].fRelXPos,
            &model.sWheel[1].fRadius,
            &model.sWheel[1].fRelZPos,
            &model.sWheel[1].fRelXPos,
            &model.dMassMultiplier,
            &model.dSpringStiffness,
            &model.dDamping,
            &model.dGravelRoughness};
}

} // namespace

// Passes on the prefix's length but not its text, so the prefix itself is not compared here.
// "TrailerDataChunk107" gives 107.
std::optional<int> versionOf(const std::string& rootName) {
    return savetable::versionOf(rootName, rootPrefixLength, 0);
}

std::array<std::uint8_t, recordSize> writeRecord(CTrailerObject& tool) {
    // Zeroed first because nothing below writes bytes 4 to 7; without it they would carry stray
    // memory into the file.
    std::array<std::uint8_t, recordSize> record{};
    const std::array<bool*, flagCount> flags = recordFlags(tool);
    for (std::size_t at = 0; at < flagCount; ++at) {
        bytes::putFlag(record.data(), at, *flags[at]);
    }
    for (const auto& [at, value] : reservedSlots) {
        bytes::put(record.data(), at, value);
    }
    const std::array<double*, numberCount> numbers = recordNumbers(tool);
    for (std::size_t field = 0; field < numberCount; ++field) {
        bytes::put(record.data(), numberOffsets[field], *numbers[field]);
    }
    return record;
}

// Looks only at the offsets that readRecord takes numbers from. Reserved slots are ignored on
// load, and a flag byte has no invalid value, since any non-zero byte counts as true. The tool is
// not touched, so a bad record can be refused before any setting changes.
bool recordReadable(const std::uint8_t* record) {
    double number = 0;
    for (const std::size_t at : numberOffsets) {
        if (!bytes::readNumber(record, at, number)) {
            return false;
        }
    }
    return true;
}

void readRecord(const std::uint8_t* record, CTrailerObject& tool) {
    const std::array<bool*, flagCount> flags = recordFlags(tool);
    for (std::size_t at = 0; at < flagCount; ++at) {
        *flags[at] = record[at] != 0;
    }
    const std::array<double*, numberCount> numbers = recordNumbers(tool);
    for (std::size_t field = 0; field < numberCount; ++field) {
        *numbers[field] = bytes::get<double>(record, numberOffsets[field]);
    }
}

std::vector<SavedChild> savedChildren(CTrailerObject& tool) {
    CTrailer& model = tool.cTrailer;
    CTrailer::CTrailerBodyParams& hook = model.sUserParams.sTrailerBody;
    // Row order is file order. INT_MIN lies below every version a file can have, so those rows are
    // bound to none. The ray settings carry 113, the last version without them, so 114 is the
    // first that can hold them. The wheel store row points at no member, as its contents come from
    // wheelHistory. The cast lets the seed pass as a signed 32-bit number with its bits unchanged.
    return {
        {"fRelMaxBumperLen", 101, &model.fRelMaxBumperLen},
        {"fSurfaceEdgeResponseFactor", 101, &tool.fSurfaceEdgeResponseFactor},
        {"cTrailerbDampersOn", 101, &model.bDampersOn},
        {"cTrailersUserParamssTrailerBodyfTowingHookHeight", 101, &hook.fTowingHookHeight},
        {"cTrailersUserParamssTrailerBodyfTowingHookLen", 101, &hook.fTowingHookLen},
        {"ancTrailercTrailerBodyfRelYPos", INT_MIN, &tool.ancTrailercTrailerBodyfRelYPos},
        {"ancTrailercTrailerBodyfRelXAng", INT_MIN, &tool.ancTrailercTrailerBodyfRelXAng},
        {"ancTrailercTrailerBodyfRelZAng", INT_MIN, &tool.ancTrailercTrailerBodyfRelZAng},
        {"ancTrailercTrailerBodyfRelYVel", INT_MIN, &tool.ancTrailercTrailerBodyfRelYVel},
        {"ancTrailercTrailerBodyfRelXAngVel", INT_MIN, &tool.ancTrailercTrailerBodyfRelXAngVel},
        {"ancTrailercTrailerBodyfRelZAngVel", INT_MIN, &tool.ancTrailercTrailerBodyfRelZAngVel},
        {wheelStoreName, INT_MIN, std::monostate(), Rule::WheelStore},
        {"ancTrailerqTransTrailerAbsIncr", INT_MIN, &tool.ancTrailerqTransTrailerAbsIncr},
        {"anvAcceleration", 106, &tool.anvAcceleration},
        {"cTrailerdGravelShakeOffset", 107, &model.dGravelShakeOffset},
        {"cTrailerdMaximumSideTiltAngle", 108, &model.dMaximumSideTiltAngle},
        {"dDegsPerRay", lastBottomMeshVersion, &tool.dDegsPerRay},
        {"bAddRaysAtWheelEdges", lastBottomMeshVersion, &tool.bAddRaysAtWheelEdges},
        {"iRayMultiplier", lastBottomMeshVersion, &tool.iRayMultiplier},
        {"bAlignWheelCenterToGroundNormal", lastBottomMeshVersion, &tool.bAlignWheelCenterToGroundNormal},
        {"dStartTime", lastVersionWithoutStartTime, &tool.dStartTime, Rule::StartTime},
        {seedName, INT_MIN, reinterpret_cast<std::int32_t*>(&tool.uRandomSeed)},
    };
}

// The place must be below storedHistories, as it is not checked here. Place 6 gives wheel 6 / 4 =
// 1 and remainder 2, the second wheel's total pitch. Both wheels use the same four names, so only
// the place tells them apart.
WheelHistory wheelHistory(CTrailerObject& tool, std::size_t place) {
    const std::size_t wheel = place / historiesPerWheel;
    switch (place % historiesPerWheel) {
    case 0:
        return {"ancTrailerpcWheelfSuspZeroDiff", &tool.ancTrailerpcWheelfSuspZeroDiff[wheel]};
    case 1:
        return {"ancTrailerpcWheelfSuspZeroDiff_prev", &tool.ancTrailerpcWheelfSuspZeroDiff_prev[wheel]};
    case 2:
        return {"ancTrailerpcWheelpfTotalPitch", &tool.ancTrailerpcWheelpfTotalPitch[wheel]};
    default:
        return {"ancWheelNodeCurrDelta", &tool.ancWheelNodeCurrDelta[wheel]};
    }
}

} // namespace kiv::mrl::addon::trailersave
