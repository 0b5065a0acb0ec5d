#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "MathNear.h"
#include "MeshShape.h"
#include "state/TestPad.h"

#include "vivodivud/CVivodivudCustomData.h"
#include "vivodivud/CVivodivudObject.h"

#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

constexpr double step = 1.0 / 24;

// A gun at 24 frames per second whose "Fire" follows a pad's axis.
class VivodivudToolTest : public ToolSceneTest {
protected:
    VivodivudToolTest() : tool(create<Vivodivud>("Vivodivud")) {
        instanceOf(tool).getProperty("Fire")->bindControl(&pad.axis);
    }

    void SetUp() override {
        ToolSceneTest::SetUp();
        adaptor().fps = 24;
    }

    ScriptedNode& node(CNode* handle) { return sceneNodeOf(handle); }

    // A take from frame 0 on, the trigger held in the frames the pattern marks; the "fire trigger"
    // value after each frame.
    std::vector<double> run(const std::vector<bool>& held) {
        std::vector<double> trigger;
        pad.axis.setValue(held.front() ? 1 : 0);
        core().prepare({&instanceOf(tool)}, 0);
        for (std::size_t frame = 1; frame < held.size(); ++frame) {
            pad.axis.setValue(held[frame] ? 1 : 0);
            core().tick(frame * step);
            trigger.push_back(tool.fireTrigger->current);
        }
        core().finish((held.size() - 1) * step);
        return trigger;
    }

    // The frames whose bullets were fired, from the bullets' firing times.
    std::vector<int> dischargeFrames() const {
        std::vector<int> frames;
        for (const Vivodivud::Bullet* bullet : tool.bullets) {
            const int frame = static_cast<int>(std::ceil(bullet->flight.creationTime / step - 1e-9));
            if (frames.empty() || frames.back() != frame) {
                frames.push_back(frame);
            }
        }
        return frames;
    }

    core::test::TestPad pad;
    Vivodivud& tool;
};

struct RigNode {
    const char* name;
    const char* parent;
    Vector3 translation;
    std::size_t vertexes;
    std::size_t triangles;
    int red;
    int green;
    int blue;
    bool recorded;
};

// Every helper is scaled to a quarter, placed at time 0 under the gun, coloured and solid; the two
// that only steer the bullets stay out of the animation.
TEST_F(VivodivudToolTest, CreationBuildsTheRigAroundTheSelectedGun) {
    for (const RigNode& c : {RigNode{"gun", nullptr, {0, 0, 0}, 92, 196, 200, 210, 150, true},
                             RigNode{"barrel", "gun", {0, 0, -0.5}, 64, 112, 140, 147, 105, true},
                             RigNode{"templateBullet", "gun", {0.375, 0, 0}, 17, 30, 58, 133, 210, false},
                             RigNode{"gravityDirection", "gun", {0, -0.5, 0}, 13, 22, 224, 86, 86, false},
                             RigNode{"rotationDirection", "gun", {0.625, 0, 0}, 111, 214, 200, 210, 150, true}}) {
        SCOPED_TRACE(c.name);
        const ScriptedNode* helper = sceneNode(std::string("Vivodivud_01_") + c.name);
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(helper->getKind(), ScriptedNode::Kind::Helper);
        EXPECT_EQ(helper->transform.getTranslation(), c.translation);
        EXPECT_EQ(helper->getParent(), c.parent ? sceneNode(std::string("Vivodivud_01_") + c.parent) : nullptr);
        EXPECT_EQ(helper->mesh.vertexes.size(), c.vertexes);
        EXPECT_EQ(helper->mesh.faces.size(), 3 * c.triangles);
        EXPECT_EQ(helper->skipsAnimation, !c.recorded);
        EXPECT_TRUE(helper->isVisible());
        EXPECT_FALSE(helper->wireframe);
        EXPECT_EQ(helper->color[0], static_cast<float>(c.red) / 255);
        EXPECT_EQ(helper->color[1], static_cast<float>(c.green) / 255);
        EXPECT_EQ(helper->color[2], static_cast<float>(c.blue) / 255);
    }
    const ScriptedNode& camera = node(tool.crosshairCamNode);
    EXPECT_EQ(camera.getKind(), ScriptedNode::Kind::Camera);
    EXPECT_FALSE(camera.isVisible());
    EXPECT_TRUE(util::test::near(camera.transform.getTranslation(), Vector3(0, 0.35975, 1), 1e-15));
    const auto& calls = adaptor().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select Vivodivud_01_gun"), calls.end());
}

struct MeshCase {
    const char* name;
    util::CMesh mesh;
    Vector3 low;
    Vector3 high;
};

TEST(VivodivudMeshesTest, TheRigMeshesSpanTheirBoxesAndTheClosedOnesTurnOutward) {
    for (const MeshCase& c : {MeshCase{"gun", Vivodivud::CMesh_gun(), {-0.81, -0.65, -2}, {0.81, 1.9, 2}},
                              MeshCase{"barrel", Vivodivud::CMesh_barrel(), {-0.66, -0.66, -2}, {0.66, 0.66, 2}},
                              MeshCase{"templateBullet", Vivodivud::CMesh_templateBullet(), {-0.5, -0.5, -0.07},
                                       {0.5, 0.5, 0.5}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.mesh.hasValidIndices());
        EXPECT_EQ(c.mesh.tFaces, std::vector<std::int32_t>(c.mesh.faces.size(), 0));
        EXPECT_TRUE(c.mesh.texCoords.empty());
        const MeshExtent extent = extentOf(c.mesh);
        EXPECT_TRUE(util::test::near(extent.low, c.low, 1e-12));
        EXPECT_TRUE(util::test::near(extent.high, c.high, 1e-12));
    }
    EXPECT_TRUE(isClosedSurface(Vivodivud::CMesh_templateBullet()));
    EXPECT_GT(enclosedVolume(Vivodivud::CMesh_templateBullet()), 0);
    EXPECT_TRUE(isClosedSurface(Vivodivud::CMesh_RotationDirection()));
    EXPECT_GT(enclosedVolume(Vivodivud::CMesh_RotationDirection()), 0);
    EXPECT_GT(enclosedVolume(Vivodivud::CMesh_barrel()), 0) << "the open tube's walls face outward";
}

// "Fire" and the thirteen drivable spinners are the inputs; the trigger output starts at 0.
TEST_F(VivodivudToolTest, InitRegistersFireAndTheDrivableSpinnersAndPublishesTheTrigger) {
    const core::Instance& instance = instanceOf(tool);
    EXPECT_EQ(propertyNamesFrom(instance, 0),
              (std::vector<std::string>{"Fire",
                                        "Spinner: Muzzle Velocity (m/s)",
                                        "Spinner: Rate of fire (rounds/s)",
                                        "Spinner: Bullets/discharge",
                                        "Spinner: Spread Angle (degrees)",
                                        "Spinner: Rotation (revolutions/s)",
                                        "Spinner: Randomize Rotation Speed",
                                        "Spinner: Randomize Rotation Axis",
                                        "Spinner: elasticity (%)",
                                        "Spinner: Air Resistance Force",
                                        "Spinner: Backward (frames)",
                                        "Spinner: Forward (frames)",
                                        "Spinner: Response Factor",
                                        "Spinner: Depth (%)"}));
    ASSERT_NE(tool.fireTrigger, nullptr);
    EXPECT_EQ(tool.fireTrigger->current, 0);
    EXPECT_EQ(tool.getExtensions(), (std::vector<int>{40, 42, 44, 45}));
}

// Held from the first frame, the gun fires in it and then every 5 or 6 frames (a fifth of a
// second plus a random part of a frame); each round leaves along −z at 300 m/s to 12 % more, in
// the barrel's quarter scale, and the trigger is up in discharge frames and while the barrel
// moves back.
TEST_F(VivodivudToolTest, AHeldTriggerFiresAtTheRateAlongTheBarrel) {
    const std::vector<double> trigger = run(std::vector<bool>(49, true));
    const std::vector<int> fired = dischargeFrames();
    ASSERT_GE(fired.size(), 8u);
    EXPECT_EQ(fired.front(), 1);
    for (std::size_t index = 1; index < fired.size(); ++index) {
        const int gap = fired[index] - fired[index - 1];
        EXPECT_TRUE(gap == 5 || gap == 6) << "gap " << gap << " before frame " << fired[index];
    }
    for (const Vivodivud::Bullet* bullet : tool.bullets) {
        const Vector3 v = bullet->flight.velocity.getKeys().front().value;
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        EXPECT_LE(v.z, -300 * 0.25);
        EXPECT_GT(v.z, -336 * 0.25);
    }
    for (const int frame : fired) {
        EXPECT_EQ(trigger[static_cast<std::size_t>(frame - 1)], 1) << frame;
    }
    EXPECT_EQ(trigger[3], 0) << "back in place before the next discharge";
}

// A gun whose barrel length 8 came after construction (as a saved one does) spawns its bullets from
// the quarter length fixed at construction, 1: zoff = -0.5 * ((1 - 40 / 200) * 2 * 8 - 1) * 0.25;
// every bullet's helper has the mesh of that quarter length.
TEST_F(VivodivudToolTest, TheSpawnPointAndTheMeshKeepTheQuarterLengthFixedAtConstruction) {
    tool.length = 8;
    run({true, true});
    ASSERT_FALSE(tool.bullets.empty());
    const Vivodivud::Bullet& bullet = *tool.bullets.front();
    const double fired = bullet.flight.creationTime;
    const Matrix gun = node(tool.gunNode).getWorldTransform(fired);
    const Vector3 spawn = gun * Vector3(0, 0, -0.5 * ((1 - 40.0 / 200) * 2 * 8 - 1) * 0.25);
    // The key at the firing time is the spawn point moved on by a millisecond of flight.
    const Vector3 keyed = spawn + bullet.flight.velocity(fired) * 0.001;
    EXPECT_LT((node(bullet.node).getWorldTransform(fired).getTranslation() - keyed).getLength(), 1e-12);
    const util::CMesh expected = vivodivudBulletMesh(1, 0.25);
    for (const Vivodivud::Bullet* each : tool.bullets) {
        const util::CMesh& made = node(each->node).mesh;
        EXPECT_EQ(made.faces, expected.faces);
        ASSERT_EQ(made.vertexes.size(), expected.vertexes.size());
        for (std::size_t index = 0; index < made.vertexes.size(); ++index) {
            EXPECT_EQ((made.vertexes[index] - expected.vertexes[index]).getLength(), 0) << index;
        }
    }
}

// Driven far past its range, "Bullets/discharge" still fires the panel's largest bunch.
TEST_F(VivodivudToolTest, ADrivenBunchIsHeldToItsPanelRange) {
    tool.bunchOfBullets = 1000000;
    tool.rateOfFire = 0;
    run({true, true, true});
    EXPECT_EQ(tool.bullets.size(), 30u);
}

// Without drag each step adds gravity times the step times the gun's z scale; the bullet keys its
// node every frame along the flight.
TEST_F(VivodivudToolTest, BulletsFallByGravityScaledWithTheGun) {
    node(tool.gunNode).transform.setScale(Vector3(1, 1, 2));
    tool.rateOfFire = 0;
    run({true, true, false, false, false, false, false, false, false, false, false, false, false});
    ASSERT_EQ(tool.bullets.size(), 1u);
    const auto& keys = tool.bullets.front()->flight.velocity.getKeys();
    ASSERT_GE(keys.size(), 10u);
    for (std::size_t index = 1; index < keys.size(); ++index) {
        const Vector3 change = keys[index].value - keys[index - 1].value;
        EXPECT_TRUE(util::test::near(change, Vector3(0, -10 * step * 2, 0), 1e-12)) << index;
    }
}

// A plane below the gun, parented over "gravityDirection": the step that reaches it keys the
// mirrored half speed plus the step's gravity, ends the spin and pushes the bullet off along the
// normal; "gravityDirection" under the gun casts no ray.
TEST_F(VivodivudToolTest, ABulletBouncesOffTheCollisionObjectOnce) {
    util::CMesh plane;
    plane.vertexes = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
    plane.faces = {0, 2, 1, 0, 3, 2};
    plane.tFaces = {0, 0, 0, 0, 0, 0};
    // Firing along −z: the gun's z axis points up. The ray is cast along the spinning bullet's nose,
    // and the muzzle speed and launch time are drawn, so whether the ray meets the plane before the
    // nose turns away depends on the draws: the gun gets a seed of its own, so that every run flies
    // the same way.
    Matrix down;
    down.setAxis(1, Vector3(0, 0, -1));
    down.setAxis(2, Vector3(0, 1, 0));
    down.setTranslation(Vector3(0, 3, 0));
    node(tool.gunNode).transform = down;
    tool.randomSeed = 20203;
    tool.rateOfFire = 0;
    tool.elasticity = 50;
    tool.initSpeed = 40;
    run({true, true, true});
    EXPECT_EQ(adaptor().rayTests, 0);

    auto* ground = static_cast<ScriptedNode*>(adaptor().createMesh(nullptr, "ground", nullptr, plane));
    node(tool.gravityDirectionNode).setParent(ground);
    node(tool.gravityDirectionNode).transform = Matrix();
    // The new take starts where the first did: its bullets go.
    run({true, true, false, false, false, false, false, false, false, false, false});
    ASSERT_EQ(tool.bullets.size(), 1u);
    const CVivodivudFlight& flight = tool.bullets.front()->flight;
    EXPECT_FALSE(flight.rotateBullet);
    const auto& keys = flight.velocity.getKeys();
    std::size_t bounce = 1;
    while (bounce < keys.size() && keys[bounce].value.y < 0) {
        ++bounce;
    }
    ASSERT_LT(bounce, keys.size()) << "never bounced";
    const Vector3 before = keys[bounce - 1].value;
    const Vector3 falling = before * 0.5 + Vector3(0, -10 * step, 0);
    EXPECT_TRUE(util::test::near(keys[bounce].value, Vector3(falling.x, -falling.y, falling.z), 1e-12));
    EXPECT_GT(adaptor().rayTests, 0);
}

// A take restarted inside an earlier one drops the bullets fired from its start on, with their
// nodes, and keeps the older ones.
TEST_F(VivodivudToolTest, ARestartedTakeDropsTheLaterBulletsAndKeepsTheOlder) {
    run(std::vector<bool>(25, true));
    const std::vector<Vivodivud::Bullet*> before = tool.bullets;
    ASSERT_GE(before.size(), 4u);
    const double restart = 12 * step;
    std::vector<std::string> kept;
    std::vector<std::string> dropped;
    for (const Vivodivud::Bullet* bullet : before) {
        (bullet->flight.creationTime < restart ? kept : dropped).push_back(bullet->name);
    }
    pad.axis.setValue(0);
    core().prepare({&instanceOf(tool)}, restart);
    core().finish(restart);
    std::vector<std::string> live;
    for (const Vivodivud::Bullet* bullet : tool.bullets) {
        live.push_back(bullet->name);
    }
    EXPECT_EQ(live, kept);
    for (const std::string& name : dropped) {
        EXPECT_EQ(sceneNode("Vivodivud_01_" + name), nullptr) << name;
    }
    for (const Vivodivud::Bullet* bullet : tool.bullets) {
        EXPECT_LE(bullet->flight.velocity.getKeys().back().time, restart + 1e-9);
    }
}

TEST_F(VivodivudToolTest, SelectAllBulletsSelectsThemAsOneGroup) {
    tool.rateOfFire = 0;
    tool.bunchOfBullets = 3;
    run({true, true});
    adaptor().calls.clear();
    ShownPanel panel(instanceOf(tool));
    panel.click("Select all bullets");
    const auto& calls = adaptor().calls;
    std::vector<std::string> selected;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(selected),
                 [](const std::string& call) { return call.rfind("select ", 0) == 0; });
    EXPECT_EQ(selected, (std::vector<std::string>{"select Vivodivud_01_bullet0", "select Vivodivud_01_bullet1",
                                                  "select Vivodivud_01_bullet2"}));
    const std::vector<int>& codes = node(tool.bullets.front()->node).executed;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ExtensionCode::BeginGroupSelection), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ExtensionCode::EndGroupSelection), 1);
}

// "Hide Helpers During Recording" hides the rig and the rounds for the take; at its end every helper
// shows again as it was, and the rounds fired meanwhile take the rounds' remembered visibility. The
// camera keeps its own box.
TEST_F(VivodivudToolTest, HelpersHiddenForATakeShowAgainAfterItWithTheNewRounds) {
    tool.hideHelpersDuringRecording = true;
    tool.rateOfFire = 0;
    node(tool.templateBulletNode).hide();
    std::vector<bool> during;
    pad.axis.setValue(1);
    core().prepare({&instanceOf(tool)}, 0);
    core().tick(step);
    for (CNode* helper : {tool.gunNode, tool.barrelNode, tool.gravityDirectionNode, tool.rotationDirectionNode,
                          tool.bullets.front()->node}) {
        during.push_back(node(helper).isVisible());
    }
    core().finish(step);
    EXPECT_EQ(during, std::vector<bool>(5, false));
    EXPECT_TRUE(node(tool.gunNode).isVisible());
    EXPECT_TRUE(node(tool.rotationDirectionNode).isVisible());
    EXPECT_FALSE(node(tool.templateBulletNode).isVisible());
    EXPECT_TRUE(node(tool.bullets.front()->node).isVisible());
    EXPECT_FALSE(node(tool.crosshairCamNode).isVisible());
}

// The delay spinners keep each other in step through the frame rate.
TEST_F(VivodivudToolTest, TheDelaySpinnersConvertThroughTheFrameRate) {
    ShownPanel panel(instanceOf(tool));
    panel.type("Time Delay in Frames", "12");
    EXPECT_EQ(tool.timeDelay, 0.5);
    panel.type("Time Delay", "0.25");
    EXPECT_EQ(tool.timeDelayFrames, 6);
}

// An instance made from a template saying 3 removes the copied "bullet0" to "bullet2" only; a
// loaded one removes none.
TEST_F(VivodivudToolTest, AfterCreateRemovesTheCopiedBulletNodesOfANewInstanceOnly) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "new");
        for (int index = 0; index < 4; ++index) {
            adaptor().createHelper(&instanceOf(tool), "bullet" + std::to_string(index), tool.gunNode, util::CMesh(),
                                   nullptr);
        }
        util::xml::Element data = vivodivudCustomData(3);
        tool.execute(ExtensionCode::SetCustomData, &data);
        tool.loadedFromSave = loaded;
        tool.execute(ExtensionCode::AfterCreate, nullptr);
        for (int index = 0; index < 4; ++index) {
            const bool removed = !loaded && index < 3;
            EXPECT_EQ(instanceOf(tool).getNode("bullet" + std::to_string(index)) == nullptr, removed) << index;
        }
        for (int index = 0; index < 4; ++index) {
            if (CNode* left = instanceOf(tool).getNode("bullet" + std::to_string(index))) {
                instanceOf(tool).destroy(left, nullptr);
            }
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
