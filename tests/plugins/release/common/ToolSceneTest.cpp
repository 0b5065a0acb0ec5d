/*
 * Runs tools on one core and one scripted adaptor that the cases of a program share, so SetUp and
 * TearDown must put that shared state back around each case. Reopening a scene is played in steps:
 * saveState copies the tree into an element, the save data helpers edit that copy, closeScene
 * empties the tree, and addState builds the tools again from the copy. Takes go either straight
 * through prepare, tick and finish or through the core's own recorder. ShownPanel goes from a
 * label to a configuration node, from its ID to the built component, and from there to the Qt
 * widget it operates.
 */
#include "ToolSceneTest.h"

#include "SavedToolState.h"

#include "EventLoopWait.h"
#include "gui/ModalDriver.h"

#include "config/Node.h"
#include "runtime/InstanceReference.h"

#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/util/Base64.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <cstring>

namespace kiv::mrl::addon::test {

namespace {

using util::xml::Element;

// Registered during static initialization, so it is in place before the tests run. GoogleTest owns
// the environment and deletes it; the variable exists only to make the call.
const auto* const environment = testing::AddGlobalTestEnvironment(new core::test::ScriptedCoreEnvironment);

// The control of the panel with that label, depth first; a group of the same label is passed by.
const core::configadaptor::Node* findElement(const core::configadaptor::Node& node,
                                             const std::string& label) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        const core::configadaptor::Node* child = node.getChild(index);
        if (child->getLabel() == label && child->getChildCount() == 0) {
            return child;
        }
        if (const core::configadaptor::Node* found = findElement(*child, label)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

void ToolSceneTest::SetUp() {
    gui::commoncontrol::Modes::silentmode = true;
    adaptor().time = 0;
    adaptor().fps = 25;
    adaptor().sliderSpan = {0, 1000};
}

// The core is stopped and emptied before the nodes go. The loop ends only because destroyMe takes
// the node out of the adaptor's list. The call log is cleared last, so that calls logged while
// tearing down don't count in the next case.
void ToolSceneTest::TearDown() {
    core().stop();
    core().resetContent();
    adaptor().flushUndoBuffer();
    while (!adaptor().nodes.empty()) {
        adaptor().nodes.back()->destroyMe();
    }
    adaptor().calls.clear();
    gui::commoncontrol::Modes::silentmode = false;
}

CCamera* ToolSceneTest::findTool(const std::string& name) {
    for (core::Instance* instance : core().getInstanceList(false)) {
        if (instance->getName() == name) {
            return instance->owner;
        }
    }
    return nullptr;
}

ScriptedNode* ToolSceneTest::sceneNode(const std::string& objectName) {
    for (ScriptedNode* node : adaptor().nodes) {
        if (node->getObjectName() == objectName) {
            return node;
        }
    }
    return nullptr;
}

ScriptedNode& ToolSceneTest::addTransform(const std::string& objectName, ScriptedNode* parent) {
    return *new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, objectName, parent);
}

std::vector<std::string> ToolSceneTest::undoLabels() {
    std::vector<std::string> labels;
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
        labels.push_back(entry.label);
    }
    return labels;
}

std::size_t ToolSceneTest::undoRecords() {
    std::size_t records = 0;
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
        records += entry.records.size();
    }
    return records;
}

// Counts since the log was last cleared, which TearDown does; a test interested in one action
// compares the counts before and after it.
int ToolSceneTest::updatedFrames() {
    return static_cast<int>(std::count(adaptor().calls.begin(), adaptor().calls.end(), "updateFrame"));
}

Element ToolSceneTest::saveState() {
    return core().getRoot()->getTemplate(core::InstanceReference::TEMPLATE_WITH_DATA);
}

void ToolSceneTest::closeScene() {
    for (ScriptedNode* node : adaptor().nodes) {
        // Ownership is dropped before the tree is emptied, so the objects outlast their tools and
        // a later addState can meet them again.
        node->removeOwnership();
        node->skipsAnimation = false;
    }
    core().resetContent();
    adaptor().flushUndoBuffer();
}

void ToolSceneTest::addState(const Element& state) {
    // The qualified name calls InstanceManager's own version, even where the core's class
    // overrides or hides it.
    core().InstanceManager::createInstance(state, nullptr);
}

std::vector<std::string> ToolSceneTest::addStateTellingUser(const Element& state) {
    return messagesShownBy([&state] { addState(state); });
}

std::vector<std::string> ToolSceneTest::messagesShownBy(const std::function<void()>& action) {
    return gui::testkind::messageBoxesShownBy(action);
}

// A missing tool fails the test but still returns, with empty bytes, because ASSERT macros can't
// be used in a function that returns a value.
Bytes ToolSceneTest::saveDataOf(Element& state, const std::string& name) {
    const Element* tool = toolElement(state, name);
    EXPECT_NE(tool, nullptr) << name;
    return tool ? util::Base64(tool->find("savedata").getText()).bytes : Bytes();
}

void ToolSceneTest::setSaveData(Element& state, const std::string& name, const Bytes& bytes) {
    Element* tool = toolElement(state, name);
    ASSERT_NE(tool, nullptr) << name;
    tool->find("savedata") =
        util::xml::TagWithData("savedata", util::Base64(bytes.data(), bytes.size()).serialize());
}

// onSave comes first, so that the chunk read from the host is the one just written. The bytes are
// copied out and don't depend on the host's buffer afterwards.
Bytes ToolSceneTest::savedBytesOf(CCamera& tool) {
    tool.onSave();
    unsigned int length = 0;
    const auto* bytes = static_cast<const unsigned char*>(tool.host->getDataChunk(&length));
    return Bytes(bytes, bytes + length);
}

// The state is taken while the tool still exists; the scene is closed only once the copy has been
// edited.
Element ToolSceneTest::closedSceneWithSaveData(const std::string& name,
                                               const std::function<Bytes(const Bytes&)>& change) {
    Element state = saveState();
    setSaveData(state, name, change(saveDataOf(state, name)));
    leaveOutThePanelValues(state, name);
    closeScene();
    return state;
}

void ToolSceneTest::renameSavedNode(Element& state, const std::string& name, const std::string& from,
                                    const std::string& to) {
    Element& nodes = toolElement(state, name)->find("nodeinfo");
    for (int index = 0; index < nodes.findCount("node"); ++index) {
        Element& node = nodes.find("node", index);
        if (node.getAttribute("name") == from) {
            node.setAttribute("name", to);
        }
    }
    // Scene objects are named after tool and node, so for tool "A" a node going from "b" to "c"
    // turns "A_b" into "A_c". Entry and object must change together, or the saved name would no
    // longer match the scene.
    ScriptedNode* object = sceneNode(name + "_" + from);
    ASSERT_NE(object, nullptr) << from;
    object->setObjectName(name + "_" + to);
}

// Times 0, 0.04 and 0.08 prepare at 0, tick at 0.04 and 0.08, and finish at 0.08. A single time
// gives a take without ticks.
void ToolSceneTest::take(const CCamera& tool, const std::vector<double>& times) {
    ASSERT_FALSE(times.empty());
    core().prepare({&instanceOf(tool)}, times.front());
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        core().tick(times[frame]);
    }
    core().finish(times.back());
}

double ToolSceneTest::recordTake(const CCamera& tool, std::size_t frames) {
    const auto& recorded = instanceOf(tool).getRecordedInputValues();
    adaptor().time = 0;
    EXPECT_EQ(core().startRecording(), 0);
    // The start keys the inputs too, then each frame.
    EXPECT_TRUE(core::test::waitFor(
        [&recorded, frames] { return !recorded.empty() && recorded[0].getKeys().size() > frames; }));
    core().stopRecording();
    return recorded.empty() || recorded[0].getKeys().empty() ? 0 : recorded[0].getKeys().back().time;
}

// The run goes on after startResimulate returns, hence the wait; a refused start ends the helper
// before it.
void ToolSceneTest::resimulate(double from, double to) {
    ASSERT_EQ(core().startResimulate(from, to), 0);
    ASSERT_TRUE(core::test::waitFor([] { return !core().isResimulating(); }));
}

// The box is a reference to the live flag, so each check reads its current value. Flushing first
// leaves the click's own step as the only one in the list.
void ToolSceneTest::expectUndoableVisibilityBox(ShownPanel& panel, const std::string& label, const bool& box,
                                                const ScriptedNode& node, const ScriptedNode& other) {
    SCOPED_TRACE(label);
    adaptor().flushUndoBuffer();
    panel.click(label);
    EXPECT_TRUE(box);
    EXPECT_FALSE(node.isVisible());
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(undoLabels(), std::vector<std::string>{label});
    ASSERT_EQ(adaptor().undoList[0].records.size(), 1u);

    // Undo turns back the node alone: the box stays true while the node is visible again, until
    // redo hides it.
    adaptor().undo();
    EXPECT_TRUE(box);
    EXPECT_TRUE(node.isVisible());
    adaptor().redo();
    EXPECT_FALSE(node.isVisible());

    panel.click(label);
    EXPECT_FALSE(box);
    EXPECT_TRUE(node.isVisible());
    adaptor().undo();
    EXPECT_FALSE(node.isVisible());
    adaptor().redo();
    EXPECT_TRUE(node.isVisible());

    // The box is back where it started, so each step must show the state around its own change.
    adaptor().undo();
    EXPECT_FALSE(node.isVisible());
    adaptor().undo();
    EXPECT_TRUE(node.isVisible());
    adaptor().redo();
    EXPECT_FALSE(node.isVisible());
    adaptor().redo();
    EXPECT_TRUE(node.isVisible());
    EXPECT_FALSE(box);
}

// Copies the raw bytes, so the offset needs no alignment. The record must already reach offset +
// sizeof(double), as it isn't grown.
void putDouble(Bytes& bytes, std::size_t offset, double value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The layout has to exist before the panel's widget can be added to it. The instance is held by
// reference and must outlive the panel.
ShownPanel::ShownPanel(core::Instance& instance) : instance(instance) {
    window.setLayout(new QVBoxLayout);
    panel = instance.getConfigRoot()->createComponent();
    window.layout()->addWidget(static_cast<QWidget*>(panel->getHandle()));
    panel->start();
    window.show();
}

// The body runs before the members are destroyed, so the component goes while its window still
// exists.
ShownPanel::~ShownPanel() {
    panel->destroyMe();
}

gui::Component* ShownPanel::control(const std::string& label) const {
    const core::configadaptor::Node* element = findElement(*instance.getConfigRoot(), label);
    EXPECT_NE(element, nullptr) << label;
    return element ? panel->find(element->getID()) : nullptr;
}

// The dynamic cast checks the kind of control: a label that belongs to another kind fails the test
// and gives null, which the callers below skip.
template <typename Widget> Widget* ShownPanel::widget(const std::string& label) const {
    gui::Component* component = control(label);
    auto* found = component ? dynamic_cast<Widget*>(static_cast<QWidget*>(component->getHandle())) : nullptr;
    EXPECT_NE(found, nullptr) << label;
    return found;
}

void ShownPanel::type(const std::string& label, const std::string& text) {
    if (auto* spinner = widget<QDoubleSpinBox>(label)) {
        // Selecting the old number makes the typed text replace it instead of being inserted into
        // it; Return then ends the edit.
        spinner->selectAll();
        QTest::keyClicks(spinner, QString::fromStdString(text));
        QTest::keyClick(spinner, Qt::Key_Return);
    }
}

// Check boxes and push buttons both derive from QAbstractButton. Qt ignores click() on a disabled
// one, so then nothing happens.
void ShownPanel::click(const std::string& label) {
    if (auto* button = widget<QAbstractButton>(label)) {
        button->click();
    }
}

void ShownPanel::choose(const std::string& label, const std::string& item) {
    if (auto* combo = widget<QComboBox>(label)) {
        const int index = combo->findText(QString::fromStdString(item));
        ASSERT_GE(index, 0) << item;
        combo->setCurrentIndex(index);
        // setCurrentIndex doesn't emit activated, which Qt keeps for choices made by the user, so
        // it is sent by hand. It is sent even when the item was already the current one.
        emit combo->activated(index);
    }
}

// The value is rounded to the spinner's decimals, so it can differ from the tool's own number. The
// 0 for a missing spinner comes with a failed expectation from widget.
double ShownPanel::shown(const std::string& label) const {
    const auto* spinner = widget<QDoubleSpinBox>(label);
    return spinner ? spinner->value() : 0;
}

std::string ShownPanel::shownText(const std::string& label) const {
    const auto* combo = widget<QComboBox>(label);
    return combo ? combo->currentText().toStdString() : std::string();
}

} // namespace kiv::mrl::addon::test
