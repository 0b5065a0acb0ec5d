/*
 * Tests an instance as the host of its tool: naming, scene nodes, lent snapshots, saved data,
 * undo, deletion, input and configuration profiles. Calls go in through the instance's methods or,
 * as a tool may also do, through execute with an extension code and a parameter. Their effects are
 * read from the scripted adaptor, which records nodes, host calls, undo entries and the number of
 * views still lent. A probe tool owning a body and a marker node serves as the subject, so a fresh
 * instance adds two nodes.
 */
#include "ProbeRegistry.h"
#include "SdkProbes.h"

#include "runtime/CoreNode.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Lens.h"
#include "sdk/CSnapshot_Mesh.h"
#include "sdk/ControlCreateParam.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ShapeAcquireParam.h"

#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/InputProfile.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// Keeps the adaptor's order of nodes, which the expected lists rely on.
std::vector<std::string> objectNames(const ScriptedAdaptor& adaptor) {
    std::vector<std::string> names;
    for (ScriptedNode* node : adaptor.nodes) {
        names.push_back(node->getObjectName());
    }
    return names;
}

// Counts the messages of one code that a node sends.
class MessageCounter : public util::MessageNode {
public:
    explicit MessageCounter(int code) : MessageNode("Counter"), code(code) {}
    // Messages with other codes are ignored, so that unrelated notifications do not disturb the
    // count.
    void onMessage(const util::Message& message, bool) override { count += message.code == code ? 1 : 0; }

    int code;
    int count = 0;
};

class InstanceTest : public CoreFixture {
protected:
    InstanceTest() : tool(registry->addTool("Probe")) {}

    // A new instance with its nodes, standing in the tree.
    Instance& create(const std::string& name = "") { return *tool->createInstance(name)->getInstance(); }

    ScriptedNode* nodeNamed(const std::string& objectName) const {
        for (ScriptedNode* node : adaptor.nodes) {
            if (node->getObjectName() == objectName) {
                return node;
            }
        }
        return nullptr;
    }

    Plugin* tool;
};

// An empty name takes the tool's with a number, here Probe_01 and Probe_02. A clash adds a number
// as well, so the second "Car" becomes Car_01. The owner, device and message node names and the
// prefixes of the scene nodes have to follow together.
TEST_F(InstanceTest, NodesCarryTheInstanceNameThroughRenames) {
    Instance& first = create();
    Instance& second = create();

    EXPECT_EQ(objectNames(adaptor), (std::vector<std::string>{"Probe_01_body", "Probe_01_marker",
                                                              "Probe_02_body", "Probe_02_marker"}));
    EXPECT_EQ(first.setName("Car"), "Car");
    EXPECT_EQ(second.setName("Car"), "Car_01");
    EXPECT_EQ(second.getOwnerName(), "Car_01");
    EXPECT_EQ(second.Device::name, "Car_01");
    EXPECT_EQ(static_cast<util::MessageNode&>(second).getName(), "Car_01");
    EXPECT_EQ(objectNames(adaptor),
              (std::vector<std::string>{"Car_body", "Car_marker", "Car_01_body", "Car_01_marker"}));
    // An instance's own current name does not count as taken; otherwise this would come out with
    // another number.
    EXPECT_EQ(second.setName("Car_01"), "Car_01");
    // Renamed as a message node, the instance still takes the unique form for itself and its nodes.
    EXPECT_EQ(static_cast<util::MessageNode&>(second).setName("Car"), "Car_01");
    EXPECT_EQ(second.getOwnerName(), "Car_01");
}

TEST_F(InstanceTest, TreeIconFollowsTheLastKnownCategory) {
    // The category text is split at the semicolons and the last known part decides.
    // "Vehicle;Camera" gives the camera icon, while "Accessory;Weapon" falls back to accessory
    // because Weapon has no icon of its own.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Accessory;Weapon", "vexlo_accessory_tools.png"},
        {"Vehicle", "vexlo_vehicle_tools.png"},
        {"Vehicle;Camera", "vexlo_camera_tools.png"},
        {"Camera;Weapon", "vexlo_camera_tools.png"},
    };
    for (const auto& testCase : cases) {
        Plugin* categorised = registry->addTool(
            testCase.first, [&](ProbeToolPlugin& probe) { probe.category = testCase.first; });
        Instance* instance = categorised->createUninitializedInstance("");
        EXPECT_EQ(instance->getTreeIconPath(), ":/marlune/data/core/images/treeicons/" + testCase.second)
            << testCase.first;
    }
}

TEST_F(InstanceTest, SnapshotsGoBackToTheNodesThatLentThem) {
    Instance& instance = create();
    CNode* body = instance.getNode("body");
    CNode* marker = instance.getNode("marker");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(instance.getNode("absent"), nullptr);

    CSnapshot* transform = instance.acquire(body, 0);
    CSnapshot_Lens* lens = instance.acquireLens(body, 0);
    CSnapshot_Mesh* mesh = instance.acquireMesh(marker, 0);
    // Three views are out. The failed requests below must not add to this number: marker has no
    // lens, body has no mesh, and a null node yields null.
    EXPECT_EQ(adaptor.lentViews, 3);
    EXPECT_EQ(instance.acquireLens(marker, 0), nullptr);
    EXPECT_EQ(instance.acquireMesh(body, 0), nullptr);
    EXPECT_EQ(instance.acquire(nullptr, 0), nullptr);
    util::CMesh triangle;
    triangle.vertexes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->setMesh(triangle);
    EXPECT_EQ(mesh->getMesh().vertexes.size(), 3u);

    instance.release(transform);
    instance.release(lens);
    instance.release(mesh);
    // The casts pick the overload; releasing null is allowed and leaves the count alone.
    instance.release(static_cast<CSnapshot*>(nullptr));
    instance.release(static_cast<CSnapshot_Mesh*>(nullptr));
    EXPECT_EQ(adaptor.lentViews, 0);
    // The mesh set through the snapshot belongs to the node and is still there after the release.
    EXPECT_EQ(static_cast<ScriptedNode*>(marker)->mesh.vertexes.size(), 3u);
}

// A transform view handed back is lent again: it reads and writes for the node and the time of its
// latest lending, never of one before, also with another node's view taken meanwhile.
TEST_F(InstanceTest, AViewLentAgainServesItsLatestLending) {
    Instance& instance = create();
    CNode* body = instance.getNode("body");
    auto* marker = static_cast<ScriptedNode*>(instance.getNode("marker"));
    // Lent and given back at once, so that a used view of body at time 1 is available for lending
    // again.
    instance.release(instance.acquire(body, 1));
    // Taken from the node itself and kept until the end, so that another view is out while the
    // next one is lent.
    CoreNode::Snapshot* meanwhile = static_cast<ScriptedNode*>(body)->acquire(7);
    CSnapshot* again = instance.acquire(marker, 2);
    util::Matrix<double> moved;
    moved.setTranslation({3, 0, 0});
    again->setTransform(moved);
    EXPECT_EQ(again->getTime(), 2);
    // The write must land on marker at time 2. Had the view kept its earlier lending, body at time
    // 1 would have moved to 3 instead of staying at 0.
    EXPECT_EQ(marker->getTransform(2).getTranslation().x, 3);
    EXPECT_EQ(static_cast<ScriptedNode*>(body)->getTransform(1).getTranslation().x, 0);
    EXPECT_EQ(again->getTransform().getTranslation().x, 3);
    instance.release(again);
    static_cast<ScriptedNode*>(body)->release(meanwhile);
    EXPECT_EQ(adaptor.lentViews, 0);
}

TEST_F(InstanceTest, ShapeSnapshotsGoThroughTheExtensionCodes) {
    Instance& instance = create();
    auto* curve = new ScriptedNode(adaptor, ScriptedNode::Kind::Curve, nullptr, "path", nullptr);
    curve->length = 8;

    ShapeAcquireParam param{curve, 1.5};
    // The result of execute is an integer, so the snapshot pointer travels in it and is cast back
    // here; 0 stands for no snapshot.
    auto* shape = reinterpret_cast<CSnapshot_Shape*>(instance.execute(ExtensionCode::AcquireShape, &param));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getLength(), 8);
    instance.execute(ExtensionCode::ReleaseShape, shape);

    // A body is no curve, so nothing is lent. Null parameters are answered with 0 for both codes.
    ShapeAcquireParam noCurve{instance.getNode("body"), 0};
    EXPECT_EQ(instance.execute(ExtensionCode::AcquireShape, &noCurve), 0);
    EXPECT_EQ(instance.execute(ExtensionCode::AcquireShape, nullptr), 0);
    EXPECT_EQ(instance.execute(ExtensionCode::ReleaseShape, nullptr), 0);
    EXPECT_EQ(adaptor.lentViews, 0);
}

// The call is accepted but adds no node to the scene.
TEST_F(InstanceTest, MeshNodesAreNotMadeByThisHost) {
    Instance& instance = create();
    const std::size_t nodes = adaptor.nodes.size();

    instance.createMesh("mesh", util::CMesh(), util::Matrix<double>());

    EXPECT_EQ(adaptor.nodes.size(), nodes);
}

TEST_F(InstanceTest, SaveDataIsCopiedAndCleared) {
    Instance& instance = create();
    // Starts at 99 so that the zero written for missing data can be told from an untouched
    // variable.
    unsigned int length = 99;
    EXPECT_EQ(instance.getDataChunk(&length), nullptr);
    EXPECT_EQ(length, 0u);

    // Saving makes the probe store its name as its data, which is the text read back below.
    instance.owner->onSave();
    std::string bytes = "changed";
    // The length pointer may be null when just the data is wanted.
    ASSERT_NE(instance.getDataChunk(nullptr), nullptr);
    const auto* stored = static_cast<const char*>(instance.getDataChunk(&length));
    EXPECT_EQ(std::string(stored, length), "Probe_01");

    // Stores the first four bytes of "changed". Overwriting the source afterwards shows that the
    // instance holds a copy, since "chan" is still read back.
    instance.storeDataChunk(bytes.data(), 4);
    bytes = "xxxxxxx";
    stored = static_cast<const char*>(instance.getDataChunk(&length));
    // The data carries no terminating zero to rely on, so the string is built with the length.
    EXPECT_EQ(std::string(stored, length), "chan");

    instance.clearDataChunk();
    EXPECT_EQ(instance.getDataChunk(&length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(instance.getDataPath(), tool->getDataPath());
}

TEST_F(InstanceTest, HostServicesForwardToTheAdaptor) {
    Instance& instance = create();
    adaptor.time = 2.5;
    adaptor.fps = 25;
    adaptor.calls.clear();
    std::vector<std::string> log;

    EXPECT_EQ(instance.getTime(), 2.5);
    EXPECT_EQ(instance.getFPS(), 25);
    // The step is the length of one frame: 1 / 25 = 0.04.
    EXPECT_EQ(instance.getStepLength(), 0.04);
    instance.updateFrame();
    // Outside an open undo step the record is refused with 1 and destroyed at once. Between
    // beginUndo and acceptUndo it is taken with 0 and lives on in the entry.
    EXPECT_EQ(instance.addUndo(new mrl::test::ProbeUndo(log, "outside")), 1);
    adaptor.beginUndo("Edit");
    EXPECT_EQ(instance.addUndo(new mrl::test::ProbeUndo(log, "inside")), 0);
    adaptor.acceptUndo();

    EXPECT_EQ(adaptor.calls, std::vector<std::string>{"updateFrame"});
    EXPECT_EQ(log, std::vector<std::string>{"destroyed outside"});
    ASSERT_EQ(adaptor.undoList.size(), 1u);
    EXPECT_EQ(adaptor.undoList[0].records.size(), 1u);
    // The kept record was given the local log, so it is dropped while that still exists.
    adaptor.flushUndoBuffer();
}

TEST_F(InstanceTest, DeletingTakesTheUsersObjectsButOnlyDetachesOtherTools) {
    Instance& deleted = create();
    Instance& other = create();
    auto* body = static_cast<ScriptedNode*>(deleted.getNode("body"));
    auto* otherBody = static_cast<ScriptedNode*>(other.getNode("body"));
    // Below the body now hang another tool's body and the plain object wheel, which has hub as its
    // child. The deletion must tell them apart by owner.
    otherBody->setParent(body);
    auto* user = new ScriptedNode(adaptor, ScriptedNode::Kind::Transform, nullptr, "wheel", body);
    new ScriptedNode(adaptor, ScriptedNode::Kind::Transform, nullptr, "hub", user);
    adaptor.calls.clear();

    deleted.execute(ExtensionCode::DeleteInstance, nullptr);

    EXPECT_EQ(objectNames(adaptor), (std::vector<std::string>{"Probe_02_body", "Probe_02_marker"}));
    // The other tool's node is cut loose, not deleted, and ends up without a parent.
    EXPECT_EQ(otherBody->getParent(), nullptr);
    // Children go before their parents, so hub precedes wheel and wheel precedes the body. The
    // redraw is requested once, after the last node.
    EXPECT_EQ(adaptor.calls,
              (std::vector<std::string>{"deleteMe Probe_01_marker", "deleteMe hub", "deleteMe wheel",
                                        "deleteMe Probe_01_body", "updateFrame"}));
    ASSERT_EQ(adaptor.undoList.size(), 1u);
    EXPECT_EQ(adaptor.undoList[0].label, "Delete plugin instance");
}

TEST_F(InstanceTest, VisibilityWalksKeepCamerasAndOtherToolsAsTheyAre) {
    Instance& instance = create();
    Instance& other = create();
    auto* body = static_cast<ScriptedNode*>(instance.getNode("body"));
    auto* marker = static_cast<ScriptedNode*>(instance.getNode("marker"));
    auto* otherBody = static_cast<ScriptedNode*>(other.getNode("body"));
    // Makes a chain from marker through the other tool's body to beyond, to see whether a walk
    // stops at a foreign node.
    otherBody->setParent(marker);
    auto* user = new ScriptedNode(adaptor, ScriptedNode::Kind::Transform, nullptr, "wheel", marker);
    auto* beyond = new ScriptedNode(adaptor, ScriptedNode::Kind::Transform, nullptr, "beyond", otherBody);

    // Reaches the tool's own marker; the body can lend a lens and is left visible as a camera, and
    // the user's wheel is not touched.
    instance.showPrimitiveNodes(false);
    EXPECT_TRUE(body->isVisible());
    EXPECT_FALSE(marker->isVisible());
    EXPECT_TRUE(user->isVisible());

    // Hides the user's object below marker but goes no further at the other tool's body, so beyond
    // stays visible although it is a plain object too.
    instance.showHighPolyNodes(false);
    EXPECT_FALSE(user->isVisible());
    EXPECT_TRUE(beyond->isVisible());
    EXPECT_TRUE(otherBody->isVisible());
    // Whatever views the walks borrowed have been given back.
    EXPECT_EQ(adaptor.lentViews, 0);
}

TEST_F(InstanceTest, DestructionTakesTheToolObjectAndNodeObjects) {
    InstanceReference* node = tool->createInstance("");
    create();
    ASSERT_EQ(adaptor.nodes.size(), 4u);

    // Destroying the tree node takes the instance, the probe object and both scene nodes along,
    // while the second instance keeps its own.
    node->destroyMe();

    EXPECT_EQ(registry->log->calls.back(), "destroyed Probe_01");
    EXPECT_EQ(registry->log->live, 1);
    EXPECT_EQ(tool->getInstanceCount(), 1);
    EXPECT_EQ(objectNames(adaptor), (std::vector<std::string>{"Probe_02_body", "Probe_02_marker"}));

    // The remaining instance has moved up to index 0. This time the destruction starts from the
    // instance instead of its node.
    tool->getInstance(0)->execute(ExtensionCode::DestroyInstance, nullptr);
    EXPECT_EQ(registry->log->live, 0);
    EXPECT_TRUE(adaptor.nodes.empty());
}

TEST_F(InstanceTest, PublishedControlsMakeTheInstanceAnInputDevice) {
    // The handler is a singleton shared beyond this test, so positions are compared relative to
    // two devices registered here and not as fixed numbers.
    auto* handler = util::Singleton<unidevice::DeviceHandler>::instance();
    ProbeRegistry devices("Devices");
    Instance* firstDevice = devices.addTool("First")->createUninitializedInstance("");
    Instance* lastDevice = devices.addTool("Last")->createUninitializedInstance("");
    firstDevice->registerMeAtHandler(-1, nullptr);
    lastDevice->registerMeAtHandler(-1, nullptr);
    Instance& instance = create();
    // Without a published control the instance is not listed as a device, which -1 expresses.
    EXPECT_EQ(instance.getHandlerLocation(), -1);

    // The last field, the description, is empty, so the control takes its name "Speed" for that as
    // well.
    ControlCreateParam param{"Speed", 3, unidevice::Control::TYPE_INFINITE, ""};
    auto* control =
        reinterpret_cast<unidevice::Control*>(instance.execute(ExtensionCode::PublishControl, &param));

    ASSERT_NE(control, nullptr);
    EXPECT_EQ(instance.numControls(), 1);
    EXPECT_EQ(instance.getControl(0), control);
    EXPECT_EQ(instance.getControl(1), nullptr);
    EXPECT_EQ(control->name, "Speed");
    EXPECT_EQ(control->description, "Speed");
    EXPECT_EQ(control->index, 3);
    EXPECT_EQ(control->type, unidevice::Control::TYPE_INFINITE);
    EXPECT_EQ(control->device, &instance);
    // Publishing registered the instance directly in front of the device that was last until then.
    EXPECT_EQ(instance.getHandlerLocation(), handler->getDeviceIndex(lastDevice) - 1);

    // An update lets the probe write its control, which then reads 0.5.
    instance.update(nullptr);
    EXPECT_EQ(control->get(), 0.5);

    const int shownAt = instance.getHandlerLocation();
    instance.hideDevice();
    EXPECT_EQ(instance.getHandlerLocation(), -1);
    // Showing must restore the old place, not append the device at the end.
    instance.showDevice();
    EXPECT_EQ(instance.getHandlerLocation(), shownAt);
    // Both devices belong to the local registry, so they leave the handler before that is
    // destroyed.
    firstDevice->unregisterMeAtHandler();
    lastDevice->unregisterMeAtHandler();
}

TEST_F(InstanceTest, InputProfilesBindTheToolsPropertiesAndTellTheListeners) {
    Instance& instance = create();
    MessageCounter counter(Instance::InputProfileChanged);
    counter.listenTo(&instance);
    // The profile names a device that does not exist here, to show that it can still be loaded and
    // written back.
    Element profile(
        R"(<inputprofile><profile name="Pad"><property name="Steering"><multiplier>3</multiplier><control device="Absent" type="axis" index="0"/></property></profile></inputprofile>)");

    // A document with another root element is refused before anything changes, so the listener
    // hears nothing.
    EXPECT_EQ(instance.setCurrentInputProfile(Element("<unidevice/>")), unidevice::InputProfile::REFUSED);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(instance.setCurrentInputProfile(profile), 1);

    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(instance.getCurrentInputProfileName(), "Pad");
    EXPECT_EQ(instance.getProperty("Steering")->multiplier, 3);
    // Registering a known name returns the existing property, even when a different control type
    // is asked for.
    EXPECT_EQ(instance.registerProperty("Steering", unidevice::Control::TYPE_BINARY),
              instance.getProperty("Steering"));
    const Element written = instance.getCurrentInputProfile();
    EXPECT_EQ(written.getAttribute("name"), "Pad");
    // The binding keeps the name of the absent device, so saving the profile does not lose it.
    EXPECT_EQ(written.find("property").find("control").getAttribute("device"), "Absent");
    EXPECT_EQ(instance.getProperty("Absent"), nullptr);
}

TEST_F(InstanceTest, ConfigurationProfilesCarryTheCurrentName) {
    Instance* instance = tool->createUninitializedInstance("");

    EXPECT_EQ(instance->getCurrentConfigProfile("").getAttribute("name"), "Factory Settings");
    EXPECT_EQ(instance->getCurrentConfigProfile("").getAttribute("version"), "2.0");
    // The call returns false, yet the profile's name is taken over as the current one.
    EXPECT_FALSE(instance->setCurrentConfigProfile(Element(R"(<configprofile version="2.0" name="Race"/>)")));
    EXPECT_EQ(instance->getCurrentConfigProfile("").getAttribute("name"), "Race");
    // A name passed in goes into the returned profile in place of the current name; an empty one
    // asks for the current.
    EXPECT_EQ(instance->getCurrentConfigProfile("Other").getAttribute("name"), "Other");
}

TEST_F(InstanceTest, CustomDataGoesThroughTheToolsExtensionCodes) {
    Instance& instance = create();

    // The probe supplies no custom data, which arrives as an element with an empty value.
    EXPECT_EQ(instance.getCustomInitData().value, "");
    EXPECT_EQ(instance.setCustomInitData(Element("<customdata/>")), 0);
}

} // namespace
} // namespace kiv::mrl::core::test
