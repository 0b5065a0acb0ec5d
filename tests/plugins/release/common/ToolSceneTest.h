#pragma once

#include "ScriptedCoreEnvironment.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "sdk/CCamera.h"

#include "kiv/gui/Component.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QDoubleSpinBox;

namespace kiv::mrl::addon::test {

using core::test::ScriptedAdaptor;
using core::test::ScriptedNode;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Bytes = std::vector<unsigned char>;

class ShownPanel;

// A built-in tool driven through the real core on the scripted host, which a program's
// environment (ScriptedCoreEnvironment) attaches once. Every case starts with an empty tree and
// scene, a clear undo list, the host at time 0 and 25 frames per second, and message boxes that
// answer at once.
class ToolSceneTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static core::CoreImplementation& core() { return *core::test::ScriptedCoreEnvironment::core; }
    static ScriptedAdaptor& adaptor() { return *core::test::ScriptedCoreEnvironment::adaptor; }

    // A new tool of that type name, made by the host's command.
    template <typename Tool> static Tool& create(const std::string& type) {
        Tool* tool = find<Tool>(core().createTool(type));
        EXPECT_NE(tool, nullptr) << type;
        return *tool;
    }
    // The tool of that instance name in the tree; null when there is none.
    template <typename Tool> static Tool* find(const std::string& name) {
        return dynamic_cast<Tool*>(findTool(name));
    }
    static CCamera* findTool(const std::string& name);
    static core::Instance& instanceOf(const CCamera& tool) {
        return *static_cast<core::Instance*>(tool.host);
    }
    static ScriptedNode& sceneNodeOf(CNode* node) { return *static_cast<ScriptedNode*>(node); }
    // The scene object of that name; null when there is none.
    static ScriptedNode* sceneNode(const std::string& objectName);
    // A transform of the scene that belongs to no tool.
    static ScriptedNode& addTransform(const std::string& objectName, ScriptedNode* parent = nullptr);
    static std::vector<std::string> undoLabels();
    // The undo records handed to all undo steps, and how often the frame was redrawn.
    static std::size_t undoRecords();
    static int updatedFrames();
    // The event as a panel control delivers it: inside an undo bracket named after it.
    template <typename Tool> static void panelEvent(Tool& tool, const std::string& label) {
        adaptor().beginUndo(label);
        tool.onEvent(label);
        adaptor().acceptUndo();
    }

    // The saved state of the whole tree, as the host stores it with the scene.
    static util::xml::Element saveState();
    // What reopening the scene does to the tools: the scene objects stay, without tools and without
    // the marks that kept them out of the recorded animation, and the tree is emptied.
    static void closeScene();
    // The tools of the saved state, made again the way the host's load makes them.
    static void addState(const util::xml::Element& state);
    // The same, with the texts of the message boxes shown meanwhile, each answered.
    static std::vector<std::string> addStateTellingUser(const util::xml::Element& state);
    // "title: text" of each message box shown while the action runs, each answered.
    static std::vector<std::string> messagesShownBy(const std::function<void()>& action);
    // The save data of the tool of that instance name in the state, and its replacement.
    static Bytes saveDataOf(util::xml::Element& state, const std::string& name);
    static void setSaveData(util::xml::Element& state, const std::string& name, const Bytes& bytes);
    // The save data the tool writes now.
    static Bytes savedBytesOf(CCamera& tool);
    // The saved scene with the save data of the tool of that name changed, its tools gone as after
    // reopening; the panel's profile left out, so that what comes back is what the save data held.
    static util::xml::Element closedSceneWithSaveData(const std::string& name,
                                                      const std::function<Bytes(const Bytes&)>& change);
    // The node's entry in the state's tool of that name and its scene object take the other name, as
    // older scenes named it.
    static void renameSavedNode(util::xml::Element& state, const std::string& name, const std::string& from,
                                const std::string& to);

    // A take run by the core's recorder without its timer: started at the first time, a frame at
    // each further one, ended at the last.
    static void take(const CCamera& tool, const std::vector<double>& times);
    // A take recorded by the core from host time 0 as the user records one, on the core's timer,
    // ended once it has handed at least that many frames; the time of its last frame.
    static double recordTake(const CCamera& tool, std::size_t frames);
    // A re-simulation of the ticked tools over that span, run to its end.
    static void resimulate(double from, double to);

    // Clicks the box of that label on the shown panel, twice. Each click changes the node as one undo
    // step and leaves the other node shown; undo and redo show the state before and after their own
    // click and leave the box as the user left it.
    static void expectUndoableVisibilityBox(ShownPanel& panel, const std::string& label, const bool& box,
                                            const ScriptedNode& node, const ScriptedNode& other);
};

// Writes the double into a raw record at that offset, in the machine's byte order.
void putDouble(Bytes& bytes, std::size_t offset, double value);

// A tool's configuration panel built and shown as the configuration window shows it; its controls
// are used as the user uses them.
class ShownPanel {
public:
    explicit ShownPanel(core::Instance& instance);
    ShownPanel(const ShownPanel&) = delete;
    ShownPanel& operator=(const ShownPanel&) = delete;
    ~ShownPanel();

    // Types the text into the spinner of that label and presses Return.
    void type(const std::string& label, const std::string& text);
    // Clicks the check box or the button of that label.
    void click(const std::string& label);
    // Picks the item of the combo box of that label.
    void choose(const std::string& label, const std::string& item);
    // The number the spinner of that label shows, and the text the combo box of that label shows.
    double shown(const std::string& label) const;
    std::string shownText(const std::string& label) const;

private:
    gui::Component* control(const std::string& label) const;
    template <typename Widget> Widget* widget(const std::string& label) const;

    core::Instance& instance;
    QWidget window;
    gui::Component* panel = nullptr;
};

} // namespace kiv::mrl::addon::test
