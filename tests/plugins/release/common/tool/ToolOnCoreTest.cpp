/*
 * Drives tools through the core and its scripted host, and their panels through Qt widgets. Core
 * and host are shared by the tests, so SetUp sets the host's clock and modes, and TearDown empties
 * the tree, the undo list and the scene for the next one. State can make a round trip through
 * saveState, closeScene and addState, with saveDataOf and setSaveData reading or replacing a
 * tool's Base64 save data in between. ShownPanel looks up a label in the configuration tree, then
 * uses that element's ID to find the live control.
 */
#include "ToolOnCoreTest.h"

#include "config/Node.h"
#include "runtime/InstanceReference.h"

#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/util/Base64.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

namespace kiv::mrl::addon::test {

namespace {
// Initialized as a global, so the environment is registered before the tests run; googletest takes
// ownership of the object and deletes it.
const auto* const environment = testing::AddGlobalTestEnvironment(new core::test::ScriptedCoreEnvironment);

// The element of the panel with that label, depth first.
const core::configadaptor::Node* findElement(const core::configadaptor::Node& node,
                                             const std::string& label) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        const core::configadaptor::Node* child = node.getChild(index);
        // The element itself is tested before its children, so a matching group wins over its
        // contents, and of equal labels the first is found.
        if (child->getLabel() == label) {
            return child;
        }
        if (const core::configadaptor::Node* found = findElement(*child, label)) {
            return found;
        }
    }
    return nullptr;
}

// The saved description of the tool of that instance name, anywhere in the state.
util::xml::Element* toolElement(util::xml::Element& state, const std::string& name) {
    if (state == std::string("VXK_Plugin") && state.find("name").getText() == name) {
        return &state;
    }
    for (const std::unique_ptr<util::xml::Element>& child : state.children) {
        if (util::xml::Element* found = toolElement(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Bytes saveDataOf(util::xml::Element& state, const std::string& name) {
    const util::xml::Element* tool = toolElement(state, name);
    EXPECT_NE(tool, nullptr) << name;
    // EXPECT_NE records the failure but does not leave the function, so a missing tool still needs
    // the empty result.
    return tool ? util::Base64(tool->find("savedata").getText()).bytes : Bytes();
}

void setSaveData(util::xml::Element& state, const std::string& name, const Bytes& bytes) {
    util::xml::Element* tool = toolElement(state, name);
    ASSERT_NE(tool, nullptr) << name;
    tool->find("savedata") =
        util::xml::TagWithData("savedata", util::Base64(bytes.data(), bytes.size()).serialize());
}

void putDouble(Bytes& bytes, std::size_t offset, double value) {
    // Overwrites the bytes in place, in the machine's own byte order; the buffer does not grow, so
    // offset + sizeof value must lie within it.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

void ToolOnCoreTest::SetUp() {
    gui::commoncontrol::Modes::silentmode = true;
    adaptor().time = 0;
    adaptor().fps = 25;
    adaptor().sliderSpan = {0, 1000};
}

void ToolOnCoreTest::TearDown() {
    core().stop();
    core().resetContent();
    adaptor().flushUndoBuffer();
    // The list has to shrink with each destroyed node for the loop to end; taking the last one
    // anew avoids holding an iterator across the removal.
    while (!adaptor().nodes.empty()) {
        adaptor().nodes.back()->destroyMe();
    }
    adaptor().calls.clear();
    gui::commoncontrol::Modes::silentmode = false;
}

CCamera* ToolOnCoreTest::findToolObject(const std::string& name) {
    for (core::Instance* instance : core().getInstanceList(false)) {
        if (instance->getName() == name) {
            return instance->owner;
        }
    }
    return nullptr;
}

ScriptedNode* ToolOnCoreTest::sceneNode(const std::string& objectName) {
    for (ScriptedNode* node : adaptor().nodes) {
        if (node->getObjectName() == objectName) {
            return node;
        }
    }
    return nullptr;
}

std::vector<std::string> ToolOnCoreTest::undoLabels() {
    std::vector<std::string> labels;
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
        labels.push_back(entry.label);
    }
    return labels;
}

util::xml::Element ToolOnCoreTest::saveState() {
    return core().getRoot()->getTemplate(core::InstanceReference::TEMPLATE_WITH_DATA);
}

void ToolOnCoreTest::closeScene() {
    // The nodes are released, not destroyed, and the loop needs the list to stay unchanged
    // meanwhile.
    for (ScriptedNode* node : adaptor().nodes) {
        node->removeOwnership();
    }
    core().resetContent();
    adaptor().flushUndoBuffer();
}

void ToolOnCoreTest::addState(const util::xml::Element& state) {
    // The qualified name starts the lookup in InstanceManager and bypasses virtual dispatch.
    core().InstanceManager::createInstance(state, nullptr);
}

double ToolOnCoreTest::recordTake(const CCamera& tool, std::size_t frames) {
    // Kept as a reference so that the wait below sees keys arrive. Only the first input is
    // counted, and it may hold more than the requested frames once recording stops.
    const auto& recorded = instanceOf(tool).getRecordedInputValues();
    adaptor().time = 0;
    EXPECT_EQ(core().startRecording(), 0);
    EXPECT_TRUE(
        waitFor([&recorded, frames] { return !recorded.empty() && recorded[0].getKeys().size() >= frames; }));
    core().stopRecording();
    return recorded.empty() || recorded[0].getKeys().empty() ? 0 : recorded[0].getKeys().back().time;
}

void ToolOnCoreTest::resimulate(double from, double to) {
    ASSERT_EQ(core().startResimulate(from, to), 0);
    ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));
}

ShownPanel::ShownPanel(core::Instance& instance) : instance(instance) {
    window.setLayout(new QVBoxLayout);
    panel = instance.getConfigRoot()->createComponent();
    window.layout()->addWidget(static_cast<QWidget*>(panel->getHandle()));
    panel->start();
    window.show();
}

ShownPanel::~ShownPanel() {
    // This body runs before the window member is destroyed, so the panel goes while the window
    // holding its widget still exists.
    panel->destroyMe();
}

gui::Component* ShownPanel::control(const std::string& label) const {
    const core::configadaptor::Node* element = findElement(*instance.getConfigRoot(), label);
    EXPECT_NE(element, nullptr) << label;
    return element ? panel->find(element->getID()) : nullptr;
}

QDoubleSpinBox* ShownPanel::spinner(const std::string& label) const {
    gui::Component* component = control(label);
    return component ? dynamic_cast<QDoubleSpinBox*>(static_cast<QWidget*>(component->getHandle())) : nullptr;
}

void ShownPanel::type(const std::string& label, const std::string& text) {
    QDoubleSpinBox* widget = spinner(label);
    ASSERT_NE(widget, nullptr) << label;
    // Without the selection the keys would be inserted into the text already there; Return then
    // commits the entry.
    widget->selectAll();
    QTest::keyClicks(widget, QString::fromStdString(text));
    QTest::keyClick(widget, Qt::Key_Return);
}

double ShownPanel::shown(const std::string& label) const {
    QDoubleSpinBox* widget = spinner(label);
    EXPECT_NE(widget, nullptr) << label;
    return widget ? widget->value() : 0;
}

void ShownPanel::click(const std::string& label) {
    gui::Component* box = control(label);
    // A missing control and one that is no check box both give null, so the one assertion covers
    // both.
    auto* widget = box ? dynamic_cast<QCheckBox*>(static_cast<QWidget*>(box->getHandle())) : nullptr;
    ASSERT_NE(widget, nullptr) << label;
    widget->click();
}

} // namespace kiv::mrl::addon::test
