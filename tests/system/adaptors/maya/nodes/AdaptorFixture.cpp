/*
 * Brings the adaptor up once for the whole test program and gives the fixtures a log of wrapper
 * commands and small helpers on top of it. The environment's SetUp registers the undo command
 * before it asks for the manager, then adds the tools and the node types; its TearDown detaches
 * the adaptor before it removes any of them. In between, the tests share one adaptor instance, so
 * a fixture's TearDown has to empty it for the next test.
 */
#include "AdaptorFixture.h"

#include "ProbeRegistry.h"
#include "TemporaryHome.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/commands/VexloUndoWrapper.h"
#include "adaptors/maya/storage/CStorageNode.h"
#include "adaptors/maya/storage/StorageNode.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "runtime/CoreInterface.h"
#include "runtime/ResourceBundle.h"

#include <maya/MAnimControl.h>
#include <maya/MCommandMessage.h>
#include <standin/CommandRegistry.h>
#include <standin/NodeTypeRegistry.h>
#include <standin/UndoQueue.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace kiv::mrl::adaptor::maya::test {

namespace {

constexpr int wrapperOwner = 91;
constexpr int storageOwner = 92;

std::unique_ptr<core::test::TemporaryHome>& home() {
    static std::unique_ptr<core::test::TemporaryHome> folder;
    return folder;
}

std::unique_ptr<core::test::ProbeRegistry>& probes() {
    static std::unique_ptr<core::test::ProbeRegistry> registry;
    return registry;
}

} // namespace

// The initialiser runs before main, which is early enough for googletest to know the environment
// when the tests start. Googletest takes ownership of the object, so nothing here deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new AttachedAdaptor);

void AttachedAdaptor::SetUp() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The home comes before the command, the manager and the tools, and TearDown releases it last,
    // so all of them live within its lifetime.
    home() = std::make_unique<core::test::TemporaryHome>();
    core::registerResourceBundle();
    ASSERT_TRUE(standin::CommandRegistry::instance().add("VexloUndoWrapperII", VexloUndoWrapper::creator,
                                                         wrapperOwner));
    UtilityManager::instance();
    probes() = std::make_unique<core::test::ProbeRegistry>();
    probes()->addTool("Probe");
    probes()->addTool("Loner", [](core::test::ProbeToolPlugin& loner) { loner.createsNodes = false; });
    auto& types = standin::NodeTypeRegistry::instance();
    ASSERT_TRUE(types.registerPluginType(StorageNode::typeName, StorageNode::id.id(), StorageNode::creator,
                                         StorageNode::initialize, storageOwner));
    ASSERT_TRUE(types.registerPluginType(CStorageNode::typeName, CStorageNode::id.id(), CStorageNode::creator,
                                         CStorageNode::initialize, storageOwner));
}

void AttachedAdaptor::TearDown() {
    MayaAdaptorInterface::instance()->detach();
    // The queue is emptied while the wrapper command and the tools are still registered, so no
    // entry outlasts what it was made from.
    standin::UndoQueue::instance().flush();
    probes().reset();
    standin::NodeTypeRegistry::instance().removeTypesOf(storageOwner);
    standin::CommandRegistry::instance().remove("VexloUndoWrapperII", wrapperOwner);
    home().reset();
}

void AdaptorFixture::SetUp() {
    SceneFixture::SetUp();
    // The lambda captures nothing, because the host takes a plain function pointer; the log
    // travels as the client data instead. Comparing rfind at position 0 with 0 is a prefix test,
    // so the command counts with any arguments after its name, while a line such as "undo" does
    // not.
    entryCallback = MCommandMessage::addCommandCallback(
        [](const MString& text, void* entries) {
            if (text.str().rfind("VexloUndoWrapperII", 0) == 0) {
                static_cast<std::vector<std::string>*>(entries)->push_back(text.str());
            }
        },
        &hostEntries);
}

void AdaptorFixture::TearDown() {
    // The callback holds the address of a member, so it goes first: nothing the reset runs is
    // logged, and no call can reach a destroyed fixture. The check for leftover nodes follows the
    // reset and blames the test that left them.
    MMessage::removeCallback(entryCallback);
    UtilityManager::instance()->reset();
    standin::UndoQueue::instance().flush();
    EXPECT_TRUE(adaptor().getRegisteredNodes().empty());
    SceneFixture::TearDown();
}

std::string AdaptorFixture::createProbe() {
    return core::CoreInterface::cip()->createTool("Probe");
}

// Two probe tools both have a "body", so the tool's name is part of the search. Nodes without an
// owner are passed over, and null means no match.
CMayaNode* AdaptorFixture::nodeOf(const std::string& tool, const std::string& name) const {
    for (CMayaNode* node : adaptor().getRegisteredNodes()) {
        if (node->getOwner() && node->getOwner()->getOwnerName() == tool && node->getNodeName() == name) {
            return node;
        }
    }
    return nullptr;
}

void AdaptorFixture::runOk(const std::string& line) {
    const MStatus status = run(line);
    EXPECT_TRUE(status) << line << ": " << status.errorString();
}

void ProbeNodesFixture::SetUp() {
    AdaptorFixture::SetUp();
    tool = createProbe();
    body = nodeOf(tool, "body");
    marker = nodeOf(tool, "marker");
}

double ProbeNodesFixture::now() {
    return MAnimControl::currentTime().as(MTime::kSeconds);
}

void AdaptorFixture::startTake() {
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(core::CoreInterface::cip()->startRecording(), 0);
    ASSERT_TRUE(adaptor().isRecording());
}

void AdaptorFixture::stopTake() {
    core::CoreInterface::cip()->stopRecording();
    ASSERT_FALSE(adaptor().isRecording());
}

util::CMesh meshOf(std::vector<util::Vector3<double>> vertexes, std::vector<std::int32_t> faces) {
    util::CMesh mesh;
    mesh.vertexes = std::move(vertexes);
    mesh.faces = std::move(faces);
    return mesh;
}

testing::AssertionResult matricesNear(const util::Matrix<double>& actual,
                                      const util::Matrix<double>& expected, double tolerance) {
    for (int element = 0; element < 16; ++element) {
        // The comparison is negated so that NaN fails: NaN <= tolerance is false and the element
        // is reported, whereas a plain "> tolerance" would let it pass.
        if (!(std::fabs(actual.m[element] - expected.m[element]) <= tolerance)) {
            std::ostringstream text;
            text << "element " << element << " is " << actual.m[element] << ", not " << expected.m[element];
            return testing::AssertionFailure() << text.str();
        }
    }
    return testing::AssertionSuccess();
}

util::Matrix<double> placement(double degrees, const util::Vector3<double>& axis,
                               const util::Vector3<double>& point) {
    util::Matrix<double> matrix;
    matrix.rotate(degrees, axis.x, axis.y, axis.z);
    matrix.setTranslation(point);
    return matrix;
}

} // namespace kiv::mrl::adaptor::maya::test
