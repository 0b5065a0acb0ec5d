#include "CaseName.h"
#include "ToolSceneTest.h"

#include "state/TestPad.h"

#include "vivodivud/CVivodivudObject.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

constexpr double step = 0.04;

DataChunk treeOf(const Bytes& bytes) {
    DataChunk tree;
    tree.parse(bytes.data(), static_cast<unsigned>(bytes.size()));
    return tree;
}

Bytes bytesOf(DataChunk tree) {
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    return Bytes(image, image + size);
}

// The data without the barrel's "timeDelayFire", which is written but never read back.
Bytes withoutDelayFlag(const Bytes& bytes) {
    DataChunk tree = treeOf(bytes);
    std::vector<DataChunk>& records = tree["barrel"].children;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const DataChunk& record) { return record.name == "timeDelayFire"; }),
                  records.end());
    return bytesOf(tree);
}

// Guns whose "Fire" follows one pad's axis, at 25 frames per second.
class VivodivudToolSaveTest : public ToolSceneTest {
protected:
    Vivodivud& createGun() {
        Vivodivud& gun = create<Vivodivud>("Vivodivud");
        instanceOf(gun).getProperty("Fire")->bindControl(&pad.axis);
        gun.rateOfFire = 0;
        gun.bunchOfBullets = 3;
        gun.spreadAngle = 20;
        return gun;
    }

    // One press from frame 1 on, then flight to frame 10.
    void fireOnce(Vivodivud& gun) {
        pad.axis.setValue(1);
        core().prepare({&instanceOf(gun)}, 0);
        for (int frame = 1; frame <= 10; ++frame) {
            core().tick(frame * step);
            pad.axis.setValue(0);
        }
        core().finish(10 * step);
    }

    static std::vector<Vector3> firstVelocities(const Vivodivud& gun) {
        std::vector<Vector3> velocities;
        for (const Vivodivud::Bullet* bullet : gun.bullets) {
            velocities.push_back(bullet->flight.velocity.getKeys().front().value);
        }
        return velocities;
    }

    core::test::TestPad pad;
};

bool sameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
}

// The draws restart from the instance's seed at every start: a take repeats to the bit, a second gun
// spreads its rounds otherwise.
TEST_F(VivodivudToolSaveTest, ATakeRepeatsAndTwoGunsFireDifferently) {
    Vivodivud& first = createGun();
    fireOnce(first);
    const std::vector<Vector3> fired = firstVelocities(first);
    ASSERT_EQ(fired.size(), 3u);
    fireOnce(first);
    EXPECT_TRUE(sameBits(firstVelocities(first), fired));

    Vivodivud& second = createGun();
    fireOnce(second);
    EXPECT_FALSE(sameBits(firstVelocities(second), fired));
}

// Saved with one bullet's node deleted, the scene reopens with the other two, their keys and the
// same save data; the seed goes with it, so the reopened gun repeats the take.
TEST_F(VivodivudToolSaveTest, TheSavedGunReopensWithItsLiveBulletsAndRepeatsItsTake) {
    Vivodivud& gun = createGun();
    fireOnce(gun);
    const std::vector<Vector3> fired = firstVelocities(gun);
    instanceOf(gun).destroy(gun.bullets[1]->node, nullptr);
    Element state = saveState();
    const Bytes saved = saveDataOf(state, "Vivodivud_01");
    closeScene();
    addState(state);

    Vivodivud* reopened = find<Vivodivud>("Vivodivud_01");
    ASSERT_NE(reopened, nullptr);
    std::vector<std::string> names;
    for (const Vivodivud::Bullet* bullet : reopened->bullets) {
        names.push_back(bullet->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bullet0", "bullet2"}));
    EXPECT_TRUE(sameBits(firstVelocities(*reopened), {fired[0], fired[2]}));
    Element again = saveState();
    EXPECT_EQ(withoutDelayFlag(saveDataOf(again, "Vivodivud_01")), withoutDelayFlag(saved));

    instanceOf(*reopened).getProperty("Fire")->bindControl(&pad.axis);
    fireOnce(*reopened);
    EXPECT_TRUE(sameBits(firstVelocities(*reopened), fired));
}

// A saved bullet whose node the scene no longer has is left out, and the user is told so by the
// gun's name; the other bullets come back.
TEST_F(VivodivudToolSaveTest, ABulletWithoutItsNodeIsToldByTheGunsName) {
    fireOnce(createGun());
    Element state = saveState();
    DataChunk tree = treeOf(saveDataOf(state, "Vivodivud_01"));
    tree["bullets"].children[1]["name"] = DataChunk("name", "nowhere", 8);
    setSaveData(state, "Vivodivud_01", bytesOf(tree));
    closeScene();

    const std::vector<std::string> told = addStateTellingUser(state);

    EXPECT_EQ(told, std::vector<std::string>{"Vivodivud_01: Could not load bullet"});
    Vivodivud* reopened = find<Vivodivud>("Vivodivud_01");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->bullets.size(), 2u);
}

// Closing the scene destroys the tool object but not the bullets' nodes.
TEST_F(VivodivudToolSaveTest, ClosingTheSceneLeavesTheBulletNodes) {
    Vivodivud& gun = createGun();
    fireOnce(gun);
    adaptor().calls.clear();
    closeScene();
    for (const char* name : {"Vivodivud_01_bullet0", "Vivodivud_01_bullet1", "Vivodivud_01_bullet2"}) {
        EXPECT_NE(sceneNode(name), nullptr) << name;
    }
    const auto& calls = adaptor().calls;
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.rfind("deleteMe", 0) == 0; }),
              0);
}

// Data older than the press settings load, and once the instance is complete their settings are
// written back over what the panel's saved values gave, the randomize settings as flags.
TEST_F(VivodivudToolSaveTest, OldDataRestoresItsSettingsAfterCreationWithTheRandomizeSettingsAsFlags) {
    Vivodivud& gun = createGun();
    gun.gravity = 7;
    gun.elasticity = 30;
    gun.recoilDepth = 55;
    gun.randomizeRotationSpeed = 250;
    Element state = saveState();
    DataChunk tree = treeOf(saveDataOf(state, "Vivodivud_01"));
    tree.name = "bulletplugin8104";
    setSaveData(state, "Vivodivud_01", bytesOf(tree));
    closeScene();
    addState(state);

    Vivodivud* reopened = find<Vivodivud>("Vivodivud_01");
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->legacyParameters);
    EXPECT_EQ(reopened->gravity, 7);
    EXPECT_EQ(reopened->elasticity, 30);
    EXPECT_EQ(reopened->recoilDepth, 55);
    EXPECT_EQ(reopened->randomizeRotationSpeed, 1);
    EXPECT_EQ(reopened->randomizeRotationAxis, 0);
}

struct RefusedCase {
    const char* name;
    Bytes (*damage)(Bytes);
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedGun : public VivodivudToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged gun is reported once by name and not restored; its nodes and its bullets' stay.
TEST_P(RefusedGun, IsReportedOnceAndLeavesTheNodes) {
    fireOnce(createGun());
    Element state = saveState();
    setSaveData(state, "Vivodivud_01", GetParam().damage(saveDataOf(state, "Vivodivud_01")));
    closeScene();

    const std::vector<std::string> told = addStateTellingUser(state);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"Vivodivud_01\""), std::string::npos) << told[0];
    EXPECT_EQ(find<Vivodivud>("Vivodivud_01"), nullptr);
    for (const char* node : {"Vivodivud_01_gun", "Vivodivud_01_barrel", "Vivodivud_01_bullet0"}) {
        EXPECT_NE(sceneNode(node), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(VivodivudToolSaveTest, RefusedGun,
                         testing::Values(RefusedCase{"Truncated",
                                                     [](Bytes bytes) {
                                                         bytes.resize(bytes.size() / 2);
                                                         return bytes;
                                                     }},
                                         RefusedCase{"RootWithoutVersion",
                                                     [](Bytes bytes) {
                                                         DataChunk tree = treeOf(bytes);
                                                         tree.name = "bulletplugin";
                                                         return bytesOf(tree);
                                                     }},
                                         RefusedCase{"BulletNameWithoutItsZero",
                                                     [](Bytes bytes) {
                                                         DataChunk tree = treeOf(bytes);
                                                         tree["bullets"].children[0]["name"].payload.pop_back();
                                                         return bytesOf(tree);
                                                     }}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
