#pragma once

#include "ToolSceneTest.h"

#include "splinespeedcontroller/CCameraRailObject.h"

#include <QMessageBox>

#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// The spline speed controller through the core attached once for the whole program; it comes from
// the tool table.
class SplineToolTest : public ToolSceneTest {
protected:
    static CCameraRailObject& createController() {
        return create<CCameraRailObject>("Spline Speed-Controller");
    }
    static ScriptedNode& helperOf(const CCameraRailObject& tool, const std::string& node) {
        return *sceneNode(tool.host->getOwnerName() + "_" + node);
    }
    static void press(CCameraRailObject& tool, const std::string& label) { panelEvent(tool, label); }
    // The message boxes shown while the action runs, as "title: text", each answered with that
    // button, or with its first one when the box has no such button.
    static std::vector<std::string>
    messagesDuring(const std::function<void()>& action,
                   QMessageBox::StandardButton answer = QMessageBox::NoButton);
    // The marker's colour in bytes.
    static std::vector<int> colourOf(const ScriptedNode& node);
    // A straight scripted host curve ten metres long along X.
    static ScriptedNode& addCurve() {
        auto* node = new ScriptedNode(adaptor(), ScriptedNode::Kind::Curve, nullptr, "rail", nullptr);
        node->length = 10;
        return *node;
    }
};

} // namespace kiv::mrl::addon::test
