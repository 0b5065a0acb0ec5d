/*
 * Builds the world the car tests share and empties it between cases. The environment attaches one
 * core to one scripted host for the whole program, and each case's TearDown destroys the tools and
 * scene nodes left in them. The other functions make a car, strip its rig, or carry its state
 * through saving and reopening, while MessageBoxUser answers dialogs from a timer.
 */
#include "CarToolFixture.h"
#include "common/SavedToolState.h"

#include "runtime/Core.h"
#include "runtime/InstanceReference.h"
#include "runtime/ResourceBundle.h"

#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/util/Base64.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

namespace kiv::mrl::addon::test {

void AttachedCarCore::SetUp() {
    // Qt reads this variable when the application object is constructed. The last argument 0 keeps
    // a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    core::registerResourceBundle();
    home = std::make_unique<core::test::TemporaryHome>();
    adaptor = std::make_unique<ScriptedAdaptor>();
    core = core::attach(*adaptor);
}

void AttachedCarCore::TearDown() {
    // The core was attached to the adaptor by reference, so it is detached while the adaptor still
    // exists.
    core::detach();
    adaptor.reset();
    home.reset();
}

namespace {
// GoogleTest takes ownership of the environment and deletes it. Registering from a static
// initializer puts it in place before main runs the tests.
const auto* const environment = testing::AddGlobalTestEnvironment(new AttachedCarCore);
} // namespace

void CarToolTest::SetUp() {
    gui::commoncontrol::Modes::silentmode = true;
    adaptor().time = 0;
    adaptor().fps = 25;
    adaptor().rayTests = 0;
}

void CarToolTest::TearDown() {
    core::InstanceReference& root = *core().getRoot();
    // The count is read again on each pass because destroyMe shortens the list; the loop over the
    // nodes below relies on the same effect to end.
    while (root.getChildCount() > 0) {
        root.getChild(root.getChildCount() - 1)->destroyMe();
    }
    adaptor().flushUndoBuffer();
    while (!adaptor().nodes.empty()) {
        adaptor().nodes.back()->destroyMe();
    }
    adaptor().calls.clear();
    gui::commoncontrol::Modes::silentmode = false;
}

CCarCamObject& CarToolTest::createCar(const std::string& name) {
    core::InstanceReference* node = core().InstanceManager::createInstance("4ZezevozOzo", name, nullptr);
    EXPECT_NE(node, nullptr);
    return *static_cast<CCarCamObject*>(node->getInstance()->owner);
}

void CarToolTest::takeTheRigAway(CCarCamObject& car) {
    // A copy, because destroyMe changes the adaptor's own list during the loop.
    const std::vector<ScriptedNode*> scene = adaptor().nodes;
    for (ScriptedNode* node : scene) {
        if (node->getOwner() == car.host) {
            node->destroyMe();
        }
    }
    // These members hold plain pointers to the nodes just destroyed, so they are cleared to keep
    // the tool from following them.
    for (SceneNode* fixed : std::initializer_list<SceneNode*>{
             &car.cCarBodyNode, &car.cChassisRelocatorNode, &car.cTurnBaseNode, &car.cGravityDirectionNode,
             &car.cBaseMeshNode, &car.cTargetNode, &car.cExternalForceNode, &car.cSteeringWheelNode,
             &car.cFollowCamNode, &car.cDriverCamNode, &car.cTopViewCamNode}) {
        fixed->node = nullptr;
    }
    car.vWheelRelocatorNodes.clear();
    car.vWheelNodes.clear();
    car.vWheelCenterSuspensionNodes.clear();
    car.vWheelCenterNodes.clear();
}

ScriptedNode& CarToolTest::addHelper(CCarCamObject& car, const std::string& name, ScriptedNode* parent) {
    return *static_cast<ScriptedNode*>(car.host->createHelper(name, parent, util::CMesh(), nullptr));
}

MessageBoxUser::MessageBoxUser() {
    // Boxes open for real only with silent mode off. A modal box runs its own event loop, in which
    // this timer still fires, so answer can close it while the code that opened it is waiting.
    gui::commoncontrol::Modes::silentmode = false;
    QObject::connect(&timer, &QTimer::timeout, [this] { answer(); });
    timer.start(5);
}

MessageBoxUser::~MessageBoxUser() {
    gui::commoncontrol::Modes::silentmode = true;
}

// Answers a box only once it is really shown.
void MessageBoxUser::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        return;
    }
    // The texts are copied before the click, since the click ends the box and its owner may then
    // delete it.
    seen.push_back({box->text().toStdString(), box->windowTitle().toStdString()});
    box->buttons().front()->click();
}

util::xml::Element CarToolTest::saveState() {
    return core().getRoot()->getTemplate(core::InstanceReference::TEMPLATE_WITH_DATA);
}

std::vector<unsigned char> CarToolTest::saveDataOf(util::xml::Element& state, const std::string& name) {
    // Points into state, which setSaveData uses to change the document in place.
    const util::xml::Element* tool = toolElement(state, name);
    EXPECT_NE(tool, nullptr);
    return tool ? util::Base64(tool->find("savedata").getText()).bytes : std::vector<unsigned char>();
}

void CarToolTest::setSaveData(util::xml::Element& state, const std::string& name,
                              const std::vector<unsigned char>& bytes) {
    util::xml::Element* tool = toolElement(state, name);
    ASSERT_NE(tool, nullptr);
    tool->find("savedata") =
        util::xml::TagWithData("savedata", util::Base64(bytes.data(), bytes.size()).serialize());
}

CCarCamObject* CarToolTest::reopen(const util::xml::Element& state, const std::string& name) {
    // Ownership is dropped first, so that the scene objects stay behind when resetContent removes
    // the tools.
    for (ScriptedNode* node : adaptor().nodes) {
        node->removeOwnership();
    }
    core().resetContent();
    adaptor().flushUndoBuffer();
    core().InstanceManager::createInstance(state, nullptr);
    for (core::Instance* instance : core().getInstanceList(false)) {
        if (instance->getName() == name) {
            return dynamic_cast<CCarCamObject*>(instance->owner);
        }
    }
    return nullptr;
}

std::vector<unsigned char> CarToolTest::saveDataOfTool(CCarCamObject& tool) {
    // onSave has to run first, because it makes the tool write the chunk that is read back below.
    // The bytes are copied out, so the result does not depend on the host's buffer.
    tool.onSave();
    unsigned int length = 0;
    const auto* bytes = static_cast<const unsigned char*>(tool.host->getDataChunk(&length));
    return std::vector<unsigned char>(bytes, bytes + length);
}

} // namespace kiv::mrl::addon::test
