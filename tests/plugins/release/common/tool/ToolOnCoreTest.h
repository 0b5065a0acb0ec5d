#pragma once

#include "EventLoopWait.h"
#include "ScriptedCoreEnvironment.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "sdk/CCamera.h"

#include "kiv/gui/Component.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QWidget>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

using core::test::ScriptedAdaptor;
using core::test::ScriptedNode;
using core::test::waitFor;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Bytes = std::vector<unsigned char>;

// A built-in tool driven through the real core, attached once for the whole program to the
// scripted host; the tool comes from the core's own tool table. Every case starts with an empty
// tree and scene, a clear undo list, the host at time 0 and 25 frames per second, and message boxes
// that answer at once.
class ToolOnCoreTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static core::CoreImplementation& core() { return *core::test::ScriptedCoreEnvironment::core; }
    static ScriptedAdaptor& adaptor() { return *core::test::ScriptedCoreEnvironment::adaptor; }

    // A new tool of that type, made by the host's command.
    template <typename Tool> static Tool& createTool(const std::string& type) {
        Tool* tool = findTool<Tool>(core().createTool(type));
        EXPECT_NE(tool, nullptr) << type;
        return *tool;
    }
    // The tool of that instance name in the tree; null when there is none or it is of another kind.
    template <typename Tool> static Tool* findTool(const std::string& name) {
        return dynamic_cast<Tool*>(findToolObject(name));
    }
    static core::Instance& instanceOf(const CCamera& tool) {
        return *static_cast<core::Instance*>(tool.host);
    }
    static ScriptedNode& sceneNodeOf(CNode* node) { return *static_cast<ScriptedNode*>(node); }
    static ScriptedNode* sceneNode(const std::string& objectName);
    static std::vector<std::string> undoLabels();

    // The saved state of the whole tree, as the host stores it with the scene.
    static util::xml::Element saveState();
    // What reopening the scene does to the tools: the scene objects stay, without tools, and the
    // tree is emptied.
    static void closeScene();
    // The tools of the saved state, made again the way the host's load makes them.
    static void addState(const util::xml::Element& state);

    // A take recorded by the core from host time 0 as the user records one, on the core's timer,
    // ended once it has handed at least that many frames; the time of its last frame.
    static double recordTake(const CCamera& tool, std::size_t frames);
    // A re-simulation of the ticked tools over that span, run to its end.
    static void resimulate(double from, double to);

private:
    static CCamera* findToolObject(const std::string& name);
};

// The save data of the tool of that instance name in a saved state.
Bytes saveDataOf(util::xml::Element& state, const std::string& name);
void setSaveData(util::xml::Element& state, const std::string& name, const Bytes& bytes);
void putDouble(Bytes& bytes, std::size_t offset, double value);

// The tool's configuration panel built and shown as the configuration window shows it; its
// controls are used as the user uses them.
class ShownPanel {
public:
    explicit ShownPanel(core::Instance& instance);
    ShownPanel(const ShownPanel&) = delete;
    ShownPanel& operator=(const ShownPanel&) = delete;
    ~ShownPanel();

    // Types the text into the spinner of that label and presses Return.
    void type(const std::string& label, const std::string& text);
    // Clicks the check box of that label.
    void click(const std::string& label);
    // The number the spinner of that label shows.
    double shown(const std::string& label) const;

private:
    gui::Component* control(const std::string& label) const;
    QDoubleSpinBox* spinner(const std::string& label) const;

    core::Instance& instance;
    QWidget window;
    gui::Component* panel = nullptr;
};

} // namespace kiv::mrl::addon::test
