#include "CaseName.h"
#include "SaveTreeLayout.h"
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

using Child = TreeChild<Vivodivud>;
using Numbers = std::vector<std::pair<double, double>>;

template <typename Value, typename At> Child saved(const std::string& name, At at, Value value, Value other) {
    return member<Vivodivud>(name, at, value, other);
}

// One live bullet's record, its values told apart by its place in the list.
Child bulletChild(std::size_t place, const std::string& name) {
    auto at = [place](auto& gun) -> auto& { return *gun.bullets[place]; };
    const double offset = static_cast<double>(place);
    return record<Vivodivud>(
        "bullet",
        {fixed<Vivodivud>("name", nameBytes(name),
                          [at, name](const Vivodivud& gun, const std::string& path) {
                              EXPECT_EQ(at(gun).name, name) << path;
                          }),
         track<Vivodivud>("velocity", [at](auto& gun) -> auto& { return at(gun).flight.velocity; },
                          std::vector<std::pair<double, Vector3>>{{0.04, Vector3(1 + offset, -2, 3)},
                                                                  {0.08, Vector3(4, 5 + offset, -6)}},
                          std::vector<std::pair<double, Vector3>>{{0.12, Vector3(-7, 8, 9 + offset)}}),
         track<Vivodivud>("angularVelocity", [at](auto& gun) -> auto& { return at(gun).flight.angularVelocity; },
                          Numbers{{0.04, 11.5 + offset}}, Numbers{{0.08, 12.5 + offset}}),
         saved("creationTime", [at](auto& gun) -> auto& { return at(gun).flight.creationTime; }, 0.04 * (offset + 1),
               0.5 + offset),
         saved("rotateBullet", [at](auto& gun) -> auto& { return at(gun).flight.rotateBullet; }, place != 1,
               place == 1),
         saved("rotationAxis", [at](auto& gun) -> auto& { return at(gun).flight.rotationAxis; },
               Vector3(0.6, offset, 0.8), Vector3(offset, 0.8, -0.6))});
}

// The gun's tree as its save-data description lays it out, with the seed this build keeps after
// the four display flags. Every setting its own value; "timeDelayFire" is written but not read.
SaveTreeLayout<Vivodivud> gunLayout(const Vivodivud& gun) {
    std::vector<Child> bullets;
    for (std::size_t place = 0; place < gun.bullets.size(); ++place) {
        bullets.push_back(bulletChild(place, gun.bullets[place]->name));
    }
    Child delayFlag = saved("timeDelayFire", [](auto& g) -> auto& { return g.firing.timeDelayFire; }, true, false);
    delayFlag.expect = {};
    return SaveTreeLayout<Vivodivud>(
        "bulletplugin20203",
        {record<Vivodivud>(
             "barrel",
             {saved("initSpeed", [](auto& g) -> auto& { return g.initSpeed; }, 250.5, 260.5),
              saved("spreadAngle", [](auto& g) -> auto& { return g.spreadAngle; }, 12.5, 13.5),
              saved("gravity", [](auto& g) -> auto& { return g.gravity; }, 9.25, 9.75),
              saved("angularVelocity", [](auto& g) -> auto& { return g.angularVelocity; }, 7.5, 8.5),
              saved("fireTimer", [](auto& g) -> auto& { return g.firing.fireTimer; }, 0.375, 0.4375),
              saved("timeDelay", [](auto& g) -> auto& { return g.timeDelay; }, 0.625, 0.6875),
              delayFlag,
              saved("fireOffline", [](auto& g) -> auto& { return g.firing.fireOffline; }, true, false),
              saved("fireNthTime", [](auto& g) -> auto& { return g.fireNthTime; }, 2, 5),
              saved("fireFirstNthTime", [](auto& g) -> auto& { return g.fireFirstNthTime; }, 3, 6),
              saved("pitchBullet", [](auto& g) -> auto& { return g.pitchBullet; }, false, true),
              saved("lifeTime", [](auto& g) -> auto& { return g.lifeTime; }, 4.5, 5.5),
              saved("airResistance", [](auto& g) -> auto& { return g.airResistance; }, 0.0625, 0.125),
              saved("elasticity", [](auto& g) -> auto& { return g.elasticity; }, 35.5, 36.5),
              saved("response", [](auto& g) -> auto& { return g.response; }, 0.875, 0.75),
              saved("deltaValue", [](auto& g) -> auto& { return g.deltaValue; }, 0.15, 0.25),
              saved("length", [](auto& g) -> auto& { return g.length; }, 3.5, 3.75),
              saved("randomizeRotationSpeed", [](auto& g) -> auto& { return g.randomizeRotationSpeed; }, 1.25, 1.75),
              saved("randomizeRotationAxis", [](auto& g) -> auto& { return g.randomizeRotationAxis; }, 15.5, 16.5),
              saved("recoilBack", [](auto& g) -> auto& { return g.recoilBack; }, 2.5, 2.75),
              saved("recoilForward", [](auto& g) -> auto& { return g.recoilForward; }, 3.25, 3.125),
              saved("recoilDepth", [](auto& g) -> auto& { return g.recoilDepth; }, 45.5, 46.5),
              track<Vivodivud>("recoil", [](auto& g) -> auto& { return g.firing.recoil; },
                               Numbers{{0, 0.5}, {0.04, 0.25}}, Numbers{{0, 0.375}}),
              track<Vivodivud>("currentRecoil", [](auto& g) -> auto& { return g.firing.currentRecoil; },
                               Numbers{{0, 0.125}, {0.04, 0.0625}}, Numbers{{0, 0.1875}}),
              track<Vivodivud>("timeDelayStart", [](auto& g) -> auto& { return g.firing.timeDelayStart; },
                               Numbers{{0, 0.16}, {0.04, 0.2}}, Numbers{{0, 0.24}}),
              track<Vivodivud>("timeDelayActivated", [](auto& g) -> auto& { return g.firing.timeDelayActivated; },
                               std::vector<std::pair<double, bool>>{{0, true}, {0.04, false}},
                               std::vector<std::pair<double, bool>>{{0, false}}),
              track<Vivodivud>("nrFirePressed", [](auto& g) -> auto& { return g.firing.nrFirePressed; },
                               std::vector<std::pair<double, int>>{{0, 4}, {0.04, 9}},
                               std::vector<std::pair<double, int>>{{0, 13}}),
              saved("okToFire", [](auto& g) -> auto& { return g.firing.okToFire; }, false, true),
              saved("rateOfFire", [](auto& g) -> auto& { return g.rateOfFire; }, 7, 8),
              saved("bunchOfBullets", [](auto& g) -> auto& { return g.bunchOfBullets; }, 4, 1)}),
         record<Vivodivud>("bullets", std::move(bullets)),
         saved("hideHelpers", [](auto& g) -> auto& { return g.hideHelpers; }, true, false),
         saved("hideHelpersDuringRecording", [](auto& g) -> auto& { return g.hideHelpersDuringRecording; }, true,
               false),
         saved("hideCamera", [](auto& g) -> auto& { return g.hideCamera; }, false, true),
         saved("hideCameraDuringRecording", [](auto& g) -> auto& { return g.hideCameraDuringRecording; }, false,
               true),
         saved("randomSeed", [](auto& g) -> auto& { return g.randomSeed; }, std::uint32_t{0x01020304},
               std::uint32_t{0x0a0b0c0d})});
}

// Every child laid out from the description, each with its own value, comes back into its own
// member of the reopened gun and of each of its three live bullets.
TEST_F(VivodivudToolSaveTest, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    Vivodivud& gun = createGun();
    fireOnce(gun);
    ASSERT_EQ(gun.bullets.size(), 3u);
    expectTheLayoutLoads(gunLayout(gun), "Vivodivud_01");
}

// A gun and its bullets whose every saved member holds its own value save the tree child by child
// in the description's names and order.
TEST_F(VivodivudToolSaveTest, EveryMemberIsSavedIntoItsOwnChild) {
    Vivodivud& gun = createGun();
    fireOnce(gun);
    ASSERT_EQ(gun.bullets.size(), 3u);
    expectTheLayoutIsSaved(gunLayout(gun), gun);
}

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

// A reopened bullet does not hear its node, so the gun looks for the node at a take: one deleted
// meanwhile takes its bullet out of the list at the take's start, beside bullets that hear theirs.
TEST_F(VivodivudToolSaveTest, AReopenedBulletWhoseNodeWasDeletedLeavesTheGunAtTheNextTake) {
    fireOnce(createGun());
    Element state = saveState();
    closeScene();
    addState(state);
    Vivodivud* reopened = find<Vivodivud>("Vivodivud_01");
    ASSERT_NE(reopened, nullptr);
    instanceOf(*reopened).getProperty("Fire")->bindControl(&pad.axis);
    ASSERT_EQ(reopened->bullets.size(), 3u);

    instanceOf(*reopened).destroy(reopened->bullets[1]->node, nullptr);
    ASSERT_EQ(reopened->bullets.size(), 3u);
    pad.axis.setValue(1);
    core().prepare({&instanceOf(*reopened)}, 20 * step);
    core().tick(21 * step);
    pad.axis.setValue(0);
    core().tick(22 * step);
    core().finish(22 * step);

    std::vector<std::string> names;
    for (const Vivodivud::Bullet* bullet : reopened->bullets) {
        names.push_back(bullet->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bullet0", "bullet2", "bullet3", "bullet4", "bullet5"}));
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

// One barrel setting of older data: the value its child holds and the value the gun ends with once
// the instance is complete.
template <typename Value> struct OlderSetting {
    const char* child;
    Value Vivodivud::*member;
    Value stored;
    Value after;
};

template <typename Value>
void storeSettings(DataChunk& barrel, const std::vector<OlderSetting<Value>>& settings) {
    for (const OlderSetting<Value>& setting : settings) {
        ASSERT_TRUE(barrel.exists(setting.child)) << setting.child;
        barrel[setting.child].payload = payloadOf(setting.stored);
    }
}

template <typename Value>
void expectSettings(const Vivodivud& gun, const std::vector<OlderSetting<Value>>& settings) {
    for (const OlderSetting<Value>& setting : settings) {
        EXPECT_EQ(gun.*setting.member, setting.after) << setting.child;
    }
}

// Data older than the press settings, every barrel setting its own value and most beyond their
// panel's ranges. The load holds the settings to the ranges; once the instance is complete the
// fourteen settings of the older layout are written back as they were loaded, the randomize
// settings as flags, while the others stay held. The press settings are not read from such data:
// they keep the panel's values, written back as well.
TEST_F(VivodivudToolSaveTest, OlderDataWritesBackItsFourteenSettingsAsLoadedAndHoldsTheOthers) {
    Vivodivud& gun = createGun();
    gun.fireNthTime = 150;
    gun.fireFirstNthTime = 0;
    Element state = saveState();
    DataChunk tree = treeOf(saveDataOf(state, "Vivodivud_01"));
    tree.name = "bulletplugin8104";
    const std::vector<OlderSetting<double>> numbers = {
        {"initSpeed", &Vivodivud::initSpeed, 1500, 1000},
        {"spreadAngle", &Vivodivud::spreadAngle, 200, 180},
        {"gravity", &Vivodivud::gravity, 150, 150},
        {"angularVelocity", &Vivodivud::angularVelocity, 1500, 1500},
        {"timeDelay", &Vivodivud::timeDelay, 0.625, 0.625},
        {"lifeTime", &Vivodivud::lifeTime, 1500, 1000},
        {"airResistance", &Vivodivud::airResistance, 1.5, 1.5},
        {"elasticity", &Vivodivud::elasticity, 150, 150},
        {"response", &Vivodivud::response, 1.25, 1.25},
        {"deltaValue", &Vivodivud::deltaValue, 1.75, 1.75},
        {"length", &Vivodivud::length, 3.5, 3.5},
        {"randomizeRotationSpeed", &Vivodivud::randomizeRotationSpeed, -1500, 1},
        {"randomizeRotationAxis", &Vivodivud::randomizeRotationAxis, 0.5, 1},
        {"recoilBack", &Vivodivud::recoilBack, 75, 75},
        {"recoilForward", &Vivodivud::recoilForward, 80, 80},
        {"recoilDepth", &Vivodivud::recoilDepth, 150, 150},
    };
    const std::vector<OlderSetting<int>> counts = {
        {"fireNthTime", &Vivodivud::fireNthTime, 40, 150},
        {"fireFirstNthTime", &Vivodivud::fireFirstNthTime, 50, 0},
        {"rateOfFire", &Vivodivud::rateOfFire, 45, 30},
        {"bunchOfBullets", &Vivodivud::bunchOfBullets, 45, 30},
    };
    const std::vector<OlderSetting<bool>> flags = {
        {"pitchBullet", &Vivodivud::pitchBullet, false, false},
    };
    DataChunk& barrel = tree["barrel"];
    storeSettings(barrel, numbers);
    storeSettings(barrel, counts);
    storeSettings(barrel, flags);
    setSaveData(state, "Vivodivud_01", bytesOf(tree));
    closeScene();
    addState(state);

    Vivodivud* reopened = find<Vivodivud>("Vivodivud_01");
    ASSERT_NE(reopened, nullptr);
    expectSettings(*reopened, numbers);
    expectSettings(*reopened, counts);
    expectSettings(*reopened, flags);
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
