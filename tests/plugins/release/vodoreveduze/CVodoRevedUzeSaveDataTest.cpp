/*
 * Pins down the byte format of the tool's saved data and how reading treats old, incomplete and
 * damaged input. Two data sets drive the tests: fresh() stands for a new tool and saved() for one
 * whose values all differ from it, so a value that was loaded can be told from one that was left
 * alone. Damage is made by writing saved(), editing the parsed chunk tree and serializing it
 * again, and the result is read into a fresh() object. Outcomes are mostly compared by writing the
 * object again, which covers the settings and histories in one comparison.
 */
#include "vodoreveduze/CVodoRevedUzeSaveData.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Bytes = std::vector<unsigned char>;
using util::DataChunk;

// This number ends the root chunk's name and tells the reader which layout follows. Results are
// compared in this layout because an older one can lack values, as 8103 lacks the velocity.
constexpr int currentLayout = 20203;

// What a new tool holds.
CVodoRevedUzeSaveData fresh() {
    CVodoRevedUzeSaveData data;
    data.sDataChunkSaveStruct.bHideCamera = true;
    data.sDataChunkSaveStruct.fResponseFactor = {0.2, 0.7};
    data.sDataChunkSaveStruct.fMaxValue = {1, 1};
    data.inputs[0].fChangeLimit = 20;
    data.inputs[1].fChangeLimit = 0.3;
    data.inputs[1].bIsIntegratedValue = true;
    data.maxFOV = 140;
    data.minFOV = 0.01;
    data.dIntegrationSpeedExponent = 5;
    return data;
}

// Every value away from what a new tool holds, with keyed histories.
CVodoRevedUzeSaveData saved() {
    CVodoRevedUzeSaveData data;
    // bHideCamera is not set here: its default of false already differs from the true in fresh().
    CVodoRevedUzeSaveStruct& record = data.sDataChunkSaveStruct;
    record.bHideHelpersDuringRecording = true;
    record.bHideHelpers = true;
    record.fResponseFactor = {0.05, 0.45};
    record.fMaxValue = {1.5, -2};
    for (std::size_t index = 0; index < 2; ++index) {
        CVodoRevedUzeSaveData::Input& input = data.inputs[index];
        const double shift = static_cast<double>(index);
        input.fChangeLimit = 3.5 + shift;
        // The keys lie at 0.04, 0.08, 0.12 and 0.16, and the trinary states there are 0, 1, -1 and
        // 0, so all three states are stored. The shift keeps the first two histories of one input
        // apart from those of the other, so swapped inputs would show.
        for (int key = 1; key <= 4; ++key) {
            const double t = 0.04 * key;
            input.ancDILpcInput.set(t, 0.1 * key + shift);
            input.ancDILpcInputPrevLimitedInpValue.set(t, 0.2 * key - shift);
            input.ancDILpcInputFilterMem.set(t, 0.3 * key);
            input.ancDILpcInputfIntegratedInpValue.set(t, 1.5 - 0.1 * key);
            input.ancDILpcInputiTrinaryState.set(t, key % 3 - 1);
        }
        // The reverse of fresh(), which sets this flag for the second input.
        input.bIsIntegratedValue = index == 0;
        input.bIsTrinaryStateValue = true;
    }
    data.maxFOV = 90;
    data.minFOV = 12.5;
    data.bUseSphericalFocus = true;
    data.dMaxFocusChangeVelocity = 2.5;
    data.dIntegrationSpeedExponent = 7.5;
    return data;
}

// Writes the data, parses the bytes into a tree, lets the edit change it and serializes it again.
// Going through the tree keeps the surrounding structure consistent with the edit, so a test meets
// the one fault it names and not a broken size elsewhere. The image is copied into the result
// while root is still alive.
Bytes edited(const CVodoRevedUzeSaveData& data, int version, const std::function<void(DataChunk&)>& edit) {
    const Bytes bytes = data.write(version);
    DataChunk root(bytes.data(), bytes.size());
    edit(root);
    int size = 0;
    const unsigned char* image = root.serialize(size);
    return Bytes(image, image + size);
}

// Finds the group by its name and then the input by its index; at() throws if the group holds too
// few children, so a wrong index in a test can't pass unnoticed.
DataChunk& child(DataChunk& root, const std::string& group, std::size_t index) {
    return root[group].children.at(index);
}

// Overwrites eight bytes in place and does not grow the payload, which must already hold offset +
// 8 bytes. memcpy is used because a double inside the payload need not be aligned.
void putDouble(DataChunk& chunk, std::size_t offset, double value) {
    std::memcpy(chunk.payload.data() + offset, &value, sizeof value);
}

TEST(CVodoRevedUzeSaveDataTest, AFreshTreeHoldsFourteenChildrenInOrderIn1390Bytes) {
    const Bytes bytes = fresh().write(currentLayout);
    ASSERT_EQ(bytes.size(), 1390u);
    const DataChunk root(bytes.data(), bytes.size());
    EXPECT_EQ(root.name, "AutoFocusDataChunk20203");
    EXPECT_TRUE(root.payload.empty());
    // Each pair holds a child's name and the name its own two children share, one for each input.
    // An empty second name marks a leaf, which has no children; a group in turn has no payload.
    const std::vector<std::pair<std::string, std::string>> children = {
        {"sDataChunkSaveStruct", ""},
        {"changeLimitStore", "fChangeLimit"},
        {"inpStore", "ancDILpcInput"},
        {"inpPrevInpStore", "ancDILpcInputPrevLimitedInpValue"},
        {"inpFilterMemStore", "ancDILpcInputFilterMem"},
        {"ancDILpcInputfIntegratedInpValue", "ancDILpcInputfIntegratedInpValue"},
        {"ancDILpcInputiTrinaryState", "ancDILpcInputiTrinaryState"},
        {"cDILpcInputbIsIntegratedValue", "cDILpcInputbIsIntegratedValue"},
        {"cDILpcInputbIsTrinaryStateValue", "cDILpcInputbIsTrinaryStateValue"},
        {"cCameraNode.maxFOV", ""},
        {"cCameraNode.minFOV", ""},
        {"cCameraNode.bUseSphericalFocus", ""},
        {"cCameraNode.dMaxFocusChangeVelocity", ""},
        {"cCameraNode.dIntegrationSpeedExponent", ""}};
    ASSERT_EQ(root.children.size(), children.size());
    for (std::size_t index = 0; index < children.size(); ++index) {
        const DataChunk& stored = root.children[index];
        EXPECT_EQ(stored.name, children[index].first);
        if (children[index].second.empty()) {
            EXPECT_TRUE(stored.children.empty()) << stored.name;
            continue;
        }
        EXPECT_TRUE(stored.payload.empty()) << stored.name;
        ASSERT_EQ(stored.children.size(), 2u) << stored.name;
        EXPECT_EQ(stored.children[0].name, children[index].second);
        EXPECT_EQ(stored.children[1].name, children[index].second);
    }
    // 56 bytes are the 24 before the first number plus four doubles. Child 13 is the exponent, one
    // double, and child 11 is the focus surface flag, a single byte that is 0 for false.
    EXPECT_EQ(root.children[0].payload.size(), 56u);
    EXPECT_EQ(root.children[13].payload.size(), 8u);
    EXPECT_EQ(root.children[11].payload, Bytes{0});
}

TEST(CVodoRevedUzeSaveDataTest, TheSettingsRecordKeepsFlagsResponsesAndMultipliersAtTheirOffsets) {
    CVodoRevedUzeSaveStruct record;
    record.bHideHelpers = true;
    record.fResponseFactor = {0.25, 0.5};
    record.fMaxValue = {2, 4};
    const CVodoRevedUzeSaveStruct::Bytes bytes = record.write();
    // Byte 0 is bHideHelpersDuringRecording, byte 1 bHideHelpers and byte 2 bHideCamera. Just the
    // second is set here, so a changed order would show.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 0);
    for (std::size_t at = 3; at < 24; ++at) {
        EXPECT_EQ(bytes[at], 0) << at;
    }
    const double expected[] = {0.25, 0.5, 2, 4};
    for (std::size_t index = 0; index < 4; ++index) {
        double value = 0;
        // The numbers start at offsets 24, 32, 40 and 48: both response factors first, then both
        // multipliers.
        std::memcpy(&value, bytes.data() + 24 + 8 * index, sizeof value);
        EXPECT_EQ(value, expected[index]) << index;
    }
    // Flags are any byte but 0; the padding and the reserved numbers are not looked at.
    Bytes changed(bytes.begin(), bytes.end());
    changed[2] = 0x7f;
    std::fill(changed.begin() + 3, changed.begin() + 24, 0xa5);
    const auto read = CVodoRevedUzeSaveStruct::read(changed);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->bHideHelpers && read->bHideCamera && !read->bHideHelpersDuringRecording);
    EXPECT_EQ(read->fMaxValue[1], 4);
}

TEST(CVodoRevedUzeSaveDataTest, ReadingWhatWasWrittenRestoresEveryValue) {
    const Bytes bytes = saved().write(currentLayout);
    CVodoRevedUzeSaveData data = fresh();
    ASSERT_TRUE(data.read(bytes.data(), bytes.size()));
    // Equal bytes show that all stored values came back, since the target started from fresh() and
    // a value that was skipped would be written with its old content.
    EXPECT_EQ(data.write(currentLayout), bytes);
    // 0.08 is the time of the second key, whose state is 2 % 3 - 1 = 1.
    EXPECT_EQ(data.inputs[1].ancDILpcInputiTrinaryState(0.08), 1);
    EXPECT_EQ(data.dIntegrationSpeedExponent, 7.5);
}

// One tree that must load: saved() is written with the given version, the edit is applied, and the
// result is read into fresh() values.
struct AcceptedCase {
    std::string name;
    int version;
    std::function<void(DataChunk&)> edit;
    // What the data hold after reading, starting from a fresh tool's values.
    std::function<CVodoRevedUzeSaveData()> expected;
};

// The expected result when no usable layout number is found or the layout is too old for the rest:
// the settings record is loaded and everything outside it stays fresh.
CVodoRevedUzeSaveData onlyTheRecord() {
    CVodoRevedUzeSaveData data = fresh();
    data.sDataChunkSaveStruct = saved().sDataChunkSaveStruct;
    return data;
}

TEST(CVodoRevedUzeSaveDataTest, OlderLayoutsAndAbsentValuesLoadWhatTheyHold) {
    const auto none = [](DataChunk&) {};
    // The version is what follows the first 18 characters of the root name, the length of
    // AutoFocusDataChunk. SomeOtherChunkName has 18 characters too, so its 20203 is still found,
    // while Auto is too short to hold a version.
    const std::vector<AcceptedCase> cases = {
        {"layout 99 reads the record alone", 99, none, onlyTheRecord},
        {"no version reads the record alone", -1, [](DataChunk& root) { root.name = "AutoFocusDataChunk"; },
         onlyTheRecord},
        {"letters for a version read the record alone", -1,
         [](DataChunk& root) { root.name = "AutoFocusDataChunkV2"; }, onlyTheRecord},
        {"a negative version reads the record alone", -7, none, onlyTheRecord},
        {"a short root name reads the record alone", -1, [](DataChunk& root) { root.name = "Auto"; },
         onlyTheRecord},
        {"layout 8103 keeps the exponent and has no velocity", 8103, none,
         [] {
             // The two values set here are the ones that stay fresh: the exponent remains 5
             // although 7.5 was saved, and the velocity remains 0 although 2.5 was saved.
             CVodoRevedUzeSaveData data = saved();
             data.dIntegrationSpeedExponent = 5;
             data.dMaxFocusChangeVelocity = 0;
             return data;
         }},
        {"the prefix itself is not compared", currentLayout,
         [](DataChunk& root) { root.name = "SomeOtherChunkName20203"; }, saved},
        {"an absent group leaves its values", currentLayout,
         [](DataChunk& root) { root.children.erase(root.children.begin() + 1); },
         [] {
             // Child 1 is changeLimitStore, so the saved speeds 3.5 and 4.5 are gone and the fresh
             // ones remain.
             CVodoRevedUzeSaveData data = saved();
             data.inputs[0].fChangeLimit = 20;
             data.inputs[1].fChangeLimit = 0.3;
             return data;
         }},
        {"a group of one child leaves the second input's value", currentLayout,
         [](DataChunk& root) { root["inpStore"].children.pop_back(); },
         [] {
             // Inputs are matched by position in the group, so removing the last child costs the
             // second input its history, which stays empty, while the first input still loads.
             CVodoRevedUzeSaveData data = saved();
             data.inputs[1].ancDILpcInput = util::AVar_Linear<double>();
             return data;
         }},
        {"absent lens values stay", currentLayout, [](DataChunk& root) { root.children.resize(9); },
         [] {
             // The first nine children are the record and the eight groups, so the resize drops
             // exactly the five lens values.
             CVodoRevedUzeSaveData data = saved();
             data.maxFOV = 140;
             data.minFOV = 0.01;
             data.bUseSphericalFocus = false;
             data.dMaxFocusChangeVelocity = 0;
             data.dIntegrationSpeedExponent = 5;
             return data;
         }},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = edited(saved(), c.version, c.edit);
        CVodoRevedUzeSaveData data = fresh();
        ASSERT_TRUE(data.read(bytes.data(), bytes.size()));
        EXPECT_EQ(data.write(currentLayout), c.expected().write(currentLayout));
    }
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct RefusedCase {
    std::string name;
    std::function<void(DataChunk&)> edit;
};

// Changes the payload alone. A longer size appends zero bytes, so the content stays plausible and
// the size is the fault.
void resize(DataChunk& chunk, std::size_t size) {
    chunk.payload.resize(size);
}

// Nothing of data that are refused reaches the values, not even what was read before the fault.
TEST(CVodoRevedUzeSaveDataTest, DamagedDataAreRefusedBeforeAnyValueChanges) {
    // The offsets follow the stored formats. In a linear history a 16-byte header comes first and
    // then 16 bytes a key, time before value: 16 + 16 is the second key's time, set to 0.01 behind
    // the first at 0.04, and 16 + 8 is the first key's value. In the record, 32 is the second
    // response factor and 40 the first multiplier.
    const std::vector<RefusedCase> cases = {
        {"a record of 55 bytes", [](DataChunk& root) { resize(root["sDataChunkSaveStruct"], 55); }},
        {"a record of 57 bytes", [](DataChunk& root) { resize(root["sDataChunkSaveStruct"], 57); }},
        {"no record", [](DataChunk& root) { root.children.erase(root.children.begin()); }},
        {"a version too large for an int",
         [](DataChunk& root) { root.name = "AutoFocusDataChunk99999999999"; }},
        {"a speed of 7 bytes", [](DataChunk& root) { resize(child(root, "changeLimitStore", 1), 7); }},
        {"a mode of 2 bytes",
         [](DataChunk& root) { resize(child(root, "cDILpcInputbIsIntegratedValue", 0), 2); }},
        {"an empty mode",
         [](DataChunk& root) { resize(child(root, "cDILpcInputbIsTrinaryStateValue", 1), 0); }},
        {"a maximum of 4 bytes", [](DataChunk& root) { resize(root["cCameraNode.maxFOV"], 4); }},
        {"a focus surface of 8 bytes",
         [](DataChunk& root) { resize(root["cCameraNode.bUseSphericalFocus"], 8); }},
        {"an exponent of 9 bytes",
         [](DataChunk& root) { resize(root["cCameraNode.dIntegrationSpeedExponent"], 9); }},
        {"a history with a foreign header",
         [](DataChunk& root) { child(root, "inpStore", 0).payload[0] = 17; }},
        {"a history promising more keys than it holds",
         [](DataChunk& root) { resize(child(root, "ancDILpcInputiTrinaryState", 1), 20); }},
        {"a history whose times go back",
         [](DataChunk& root) { putDouble(child(root, "inpFilterMemStore", 1), 16 + 16, 0.01); }},
        {"an infinite key",
         [](DataChunk& root) { putDouble(child(root, "inpPrevInpStore", 0), 16 + 8, infinity); }},
        {"a speed that is no number",
         [](DataChunk& root) { putDouble(child(root, "changeLimitStore", 0), 0, nan); }},
        {"a minimum that is no number",
         [](DataChunk& root) { putDouble(root["cCameraNode.minFOV"], 0, nan); }},
        {"an infinite exponent",
         [](DataChunk& root) { putDouble(root["cCameraNode.dIntegrationSpeedExponent"], 0, infinity); }},
        {"a response factor that is no number",
         [](DataChunk& root) { putDouble(root["sDataChunkSaveStruct"], 32, nan); }},
        {"an infinite multiplier",
         [](DataChunk& root) { putDouble(root["sDataChunkSaveStruct"], 40, -infinity); }},
    };
    const Bytes before = fresh().write(currentLayout);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = edited(saved(), currentLayout, c.edit);
        CVodoRevedUzeSaveData data = fresh();
        EXPECT_FALSE(data.read(bytes.data(), bytes.size()));
        // The exponent is the last child of the tree, so its cases show that the valid values
        // stored ahead of it were not applied either.
        EXPECT_EQ(data.write(currentLayout), before);
    }
}

TEST(CVodoRevedUzeSaveDataTest, EveryTruncationAndBytesAfterTheTreeAreRefused) {
    const Bytes whole = saved().write(currentLayout);
    const Bytes before = fresh().write(currentLayout);
    // One object takes all the refused reads, so the single comparison at the end notices a change
    // made by any of them.
    CVodoRevedUzeSaveData data = fresh();
    EXPECT_FALSE(data.read(nullptr, 0));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // Each prefix gets a buffer of its own exact length, so a read past the cut leaves the
        // allocation and does not land in the rest of the whole image.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_FALSE(data.read(cut.data(), cut.size())) << length;
    }
    Bytes longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(data.read(longer.data(), longer.size()));
    EXPECT_EQ(data.write(currentLayout), before);
}

// Reading is bounded by the buffer (the sanitizers watch), and data that load are whole numbers.
TEST(CVodoRevedUzeSaveDataTest, FlippedBitsAreRefusedUnchangedOrLoadFiniteValues) {
    const Bytes whole = saved().write(currentLayout);
    const Bytes before = fresh().write(currentLayout);
    // The fixed seed repeats the same sequence on each run. The distributions may map it
    // differently in another standard library, so nothing below depends on an exact number of
    // loads.
    std::mt19937 draw(20203);
    std::uniform_int_distribution<std::size_t> position(0, whole.size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    int loaded = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        Bytes damaged = whole;
        // Trials take one, two and three flips in turn. Two flips may hit the same bit and cancel
        // out, which leaves an intact image that loads.
        for (int flips = 1 + trial % 3; flips > 0; --flips) {
            damaged[position(draw)] ^= static_cast<unsigned char>(1 << bit(draw));
        }
        CVodoRevedUzeSaveData data = fresh();
        if (!data.read(damaged.data(), damaged.size())) {
            ASSERT_EQ(data.write(currentLayout), before) << trial;
            continue;
        }
        ++loaded;
        ASSERT_TRUE(std::isfinite(data.maxFOV) && std::isfinite(data.minFOV) &&
                    std::isfinite(data.dIntegrationSpeedExponent))
            << trial;
        for (const CVodoRevedUzeSaveData::Input& input : data.inputs) {
            // Times and values are both checked, because a flip can strike either half of a key.
            for (const auto& key : input.ancDILpcInputfIntegratedInpValue.getKeys()) {
                ASSERT_TRUE(std::isfinite(key.time) && std::isfinite(key.value)) << trial;
            }
        }
    }
    // Flips inside numbers mostly give other numbers, which load.
    EXPECT_GT(loaded, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
