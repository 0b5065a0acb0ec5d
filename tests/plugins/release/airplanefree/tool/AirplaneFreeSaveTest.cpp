/*
 * Saves an airplane, alters the saved tree or scene, loads it again and compares the result with
 * what was saved or with a new airplane. Most cases go through loadChanged, which hands altered
 * bytes straight to a second airplane, while the reopening and missing-node cases run through a
 * closed scene's state. The fixture's own airplane is the source of the saved bytes, so a test has
 * to change its settings before it saves or calls loadChanged.
 */
#include "AirplaneSaveFixture.h"
#include "CaseName.h"

#include "airplanefree/CAeroFreeCamObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Tool = CAeroFreeCamObject;
using util::DataChunk;
using util::xml::Element;
using namespace airplanetest;
namespace save = airplanesave;

// In saved order: the fresh-tree test appends these names to the shared ones as they stand, and
// the WithoutThem case removes each of them.
const char* const percentages[] = {"dElevationSpeedPercentage", "dTopSpeedPercentage", "dTurnSpeedPercentage",
                                   "dWeightPercentage"};

class AirplaneFreeSaveTest : public AirplaneSaveFixture<Tool> {
public:
    AirplaneFreeSaveTest() : AirplaneSaveFixture("AirplaneFree", "Throttle") {}

    // A new airplane that loads the saved airplane's tree as the change leaves it; 0 when it loads.
    int loadChanged(Tool& loaded, const std::function<void(DataChunk&)>& change) {
        // The fixture's airplane is saved at this moment, so later changes to it don't reach the
        // loaded one. The altered tree is turned back into bytes and stored in the host first,
        // since onLoad takes no data itself; the buffer lives until onLoad has returned.
        DataChunk tree = treeOf(savedBytes());
        change(tree);
        const Bytes changed = bytesOf(tree);
        loaded.host->storeDataChunk(changed.data(), static_cast<unsigned>(changed.size()));
        return loaded.onLoad();
    }
};

TEST_F(AirplaneFreeSaveTest, AFreshTreeHoldsTheSharedChildrenThenThePercentages) {
    const Bytes bytes = savedBytes();
    const DataChunk tree = treeOf(bytes);

    // The exact size catches a field added, dropped or resized anywhere in the block, even where
    // the names below still match.
    EXPECT_EQ(bytes.size(), 3440u);
    EXPECT_EQ(tree.name, "AeroCamDataChunk20203");
    std::vector<std::string> expected = sharedChildNames();
    expected.insert(expected.end(), std::begin(percentages), std::end(percentages));
    expectChildren(tree, expected);
}

TEST_F(AirplaneFreeSaveTest, TheSeedIsALittleEndianNumberAtOffset28) {
    tool.uRandomSeed = 0x12345678;

    const DataChunk tree = treeOf(savedBytes());

    const Bytes& record = tree[save::recordName].payload;
    // The slice starts three bytes early: 25 to 27 must stay zero, then 28 to 31 hold 0x12345678
    // with its lowest byte, 0x78, first.
    EXPECT_EQ(Bytes(record.begin() + 25, record.begin() + 32), (Bytes{0, 0, 0, 0x78, 0x56, 0x34, 0x12}));
}

TEST_F(AirplaneFreeSaveTest, AReopenedTakeReloadsEveryValueThePercentagesAndTheSeed) {
    flyATake();
    changeEverySetting();
    tool.uRandomSeed = 0xC0FFEE;
    // The bytes and the key count are taken before the scene is closed, as the reference for the
    // reopened airplane.
    const Bytes saved = savedBytes();
    const std::size_t throttleKeys = tool.ancAeroCampcInput[0].getKeys().size();
    Element state = closedSceneWith([](DataChunk&) {});

    addState(state);

    Tool* reopened = restored();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(savedBytes(*reopened), saved);
    EXPECT_EQ(reopened->uRandomSeed, 0xC0FFEEu);
    // The percentages are the last four rows: 45 to 48.
    EXPECT_EQ(reopened->cAeroCam.dElevationSpeedPercentage, 0.125 * 45 + 0.0625);
    // Row 48 gives 6 + 0.0625 = 6.0625, and row 45 gives 5.6875. Binary doubles hold both exactly,
    // so comparing with EXPECT_EQ is sound.
    EXPECT_EQ(reopened->cAeroCam.dWeightPercentage, 0.125 * 48 + 0.0625);
    // Without keys in the take, the comparison below would pass with zero on both sides.
    EXPECT_GT(throttleKeys, 0u);
    EXPECT_EQ(reopened->ancAeroCampcInput[0].getKeys().size(), throttleKeys);
}

// Whatever an older writer left in the reserved bytes is the seed.
TEST_F(AirplaneFreeSaveTest, AnOlderRecordsReservedBytesAreTheSeed) {
    Tool& loaded = create<Tool>("AirplaneFree");

    ASSERT_EQ(loadChanged(loaded, [](DataChunk& tree) { putInRecord(tree, 28, std::uint32_t{0xFFFFFFFF}); }), 0);

    EXPECT_EQ(loaded.uRandomSeed, 0xFFFFFFFFu);
}

// A tree changed from that of an airplane with every setting changed, and whether a new airplane
// that loads it has the saved percentages.
struct PercentageCase {
    std::string name;
    std::function<void(DataChunk&)> change;
    // True expects the percentages of the saved airplane, false those of an airplane that has
    // loaded nothing.
    bool percentagesRead;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const PercentageCase& c, std::ostream* out) {
    *out << c.name;
}

class Percentages : public AirplaneFreeSaveTest, public testing::WithParamInterface<PercentageCase> {};

TEST_P(Percentages, AreReadWhenPresentAtAnyVersion) {
    changeEverySetting();
    // Never loaded, so it shows the percentages a new airplane starts with.
    const Tool& fresh = create<Tool>("AirplaneFree");
    Tool& loaded = create<Tool>("AirplaneFree");

    ASSERT_EQ(loadChanged(loaded, GetParam().change), 0);

    const CAeroFreeCam& expected = GetParam().percentagesRead ? tool.cAeroCam : fresh.cAeroCam;
    EXPECT_EQ(loaded.cAeroCam.dElevationSpeedPercentage, expected.dElevationSpeedPercentage);
    EXPECT_EQ(loaded.cAeroCam.dTopSpeedPercentage, expected.dTopSpeedPercentage);
    EXPECT_EQ(loaded.cAeroCam.dTurnSpeedPercentage, expected.dTurnSpeedPercentage);
    EXPECT_EQ(loaded.cAeroCam.dWeightPercentage, expected.dWeightPercentage);
    // Checked in every case, so a load that ignored the whole tree can't pass as one that merely
    // lacks the percentages.
    EXPECT_EQ(loaded.dYawMultiplier, tool.dYawMultiplier);
}

// The two older version names leave the percentage children in place, and they are still read.
// WithoutThem keeps the current name but drops the children, so presence decides and not the
// version.
INSTANTIATE_TEST_SUITE_P(AirplaneFreeSaveTest, Percentages,
                         testing::Values(PercentageCase{"Current", [](DataChunk&) {}, true},
                                         PercentageCase{"Version105", named("AeroCamDataChunk105"), true},
                                         PercentageCase{"Version8102", named("AeroCamDataChunk8102"), true},
                                         PercentageCase{"WithoutThem",
                                                        [](DataChunk& tree) {
                                                            for (const char* percentage : percentages) {
                                                                removeChild(tree, percentage);
                                                            }
                                                        },
                                                        false}),
                         CaseName());

TEST_F(AirplaneFreeSaveTest, ATreeBelow8103StillGivesTheStartDefaults) {
    // Changed before saving, so that the defaults expected below can be told from the values the
    // tree carries. The load itself still succeeds.
    changeEverySetting();
    Tool& loaded = create<Tool>("AirplaneFree");

    ASSERT_EQ(loadChanged(loaded, named("AeroCamDataChunk8102")), 0);

    EXPECT_EQ(loaded.dStartTime, 1.0);
    EXPECT_FALSE(loaded.cAeroCam.bConstantPropellerRotSpeed);
    EXPECT_EQ(loaded.cAeroCam.dPropRotSpeed, 90.0);
}

struct MissingNodeCase {
    std::string name;
};

void PrintTo(const MissingNodeCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingNode : public AirplaneFreeSaveTest, public testing::WithParamInterface<MissingNodeCase> {};

TEST_P(MissingNode, RefusesTheLoad) {
    Element state = closedSceneWith([](DataChunk&) {});
    // CockpitCam, for example, becomes OldCockpitCam: the node is still in the scene, but not
    // under the name the airplane looks for. No airplane may be restored then, and the user is
    // told exactly once.
    renameNode(state, GetParam().name, "Old" + GetParam().name);

    const std::vector<std::string> told = addStateTellingUser(state);

    EXPECT_EQ(restored(), nullptr);
    EXPECT_EQ(told.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AirplaneFreeSaveTest, MissingNode,
                         testing::Values(MissingNodeCase{"CockpitCam"}, MissingNodeCase{"PlaneBody"},
                                         MissingNodeCase{"Propeller"}, MissingNodeCase{"Rudder"},
                                         MissingNodeCase{"Elevator"}, MissingNodeCase{"AileronRight"},
                                         MissingNodeCase{"AileronLeft"}, MissingNodeCase{"FollowCam"}),
                         CaseName());

TEST_F(AirplaneFreeSaveTest, ACockpitCameraNamedAeroCamIsTheCockpitCamera) {
    expectAeroCamIsTheCockpitCamera();
}

TEST_F(AirplaneFreeSaveTest, APercentageNotFiniteRefusesTheLoad) {
    const double infinite = std::numeric_limits<double>::infinity();
    Tool& loaded = create<Tool>("AirplaneFree");
    // Kept to show that the refused load leaves the old percentage in place.
    const double before = loaded.cAeroCam.dTopSpeedPercentage;

    EXPECT_EQ(loadChanged(loaded,
                          [infinite](DataChunk& tree) { tree["dTopSpeedPercentage"].set(&infinite, sizeof infinite); }),
              1);
    EXPECT_EQ(loaded.cAeroCam.dTopSpeedPercentage, before);
}

TEST_F(AirplaneFreeSaveTest, DamagedBlocksAreRefusedOrLoadWhole) {
    expectDamagedBlocksRefusedOrWhole(114);
}

} // namespace
} // namespace kiv::mrl::addon::test
