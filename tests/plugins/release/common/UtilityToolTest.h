#pragma once

#include "SaveTreeLayout.h"
#include "ScenePoses.h"
#include "ToolSceneTest.h"
#include "state/TestPad.h"

#include "config/Node.h"
#include "config/element/Button.h"
#include "config/element/CheckBox.h"
#include "config/element/Group.h"
#include "config/element/Spinner.h"
#include "runtime/Instance.h"
#include "sdk/CNode.h"

#include "common/UtilityTool.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/DataChunk.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// The utility tools (rulers, Sinusoid, plays, cog wheels, geared chain) and the state tools driven
// through the real core on the scripted host: their helpers, panels, published outputs and save bytes.
class UtilityToolTest : public ToolSceneTest {
protected:
    // Places a helper of a tool in the world, unkeyed.
    static void place(CNode* node, const util::Matrix<double>& world) { sceneNodeOf(node).transform = world; }
    static void placeAt(CNode* node, const util::Vector3<double>& position) { place(node, placedAt(position)); }

    // The frame times 0 .. count - 1 as the core's recorder counts them at that rate.
    static std::vector<double> frames(int count, double fps = 25) {
        std::vector<double> times;
        for (int frame = 0; frame < count; ++frame) {
            times.push_back(frame * (1.0 / fps));
        }
        return times;
    }

    // The published control of the instance with that label; null when there is none.
    static unidevice::Control* output(const CCamera& tool, const std::string& label) {
        core::Instance& instance = instanceOf(tool);
        for (int position = 0; position < instance.numControls(); ++position) {
            if (instance.getControl(position)->name == label) {
                return instance.getControl(position);
            }
        }
        ADD_FAILURE() << "no output " << label;
        return nullptr;
    }
    static double outputValue(const CCamera& tool, const std::string& label) {
        const unidevice::Control* control = output(tool, label);
        return control ? control->get() : -1e300;
    }

    // Holds the control bound to the tool's input "Spinner: " + label at value, without a dead zone,
    // through the first frame of a take at 25 frames a second.
    static void holdSpinnerInputForAFrame(CCamera& tool, const std::string& label, double value) {
        core::test::TestPad pad{"Spinner Pad"};
        unidevice::Property* input = instanceOf(tool).getProperty("Spinner: " + label);
        ASSERT_NE(input, nullptr) << label;
        input->deadzone = 0;
        input->bindControl(&pad.axis);
        pad.axis.setValue(value);
        core().prepare({&instanceOf(tool)}, 0);
        core().tick(1.0 / 25);
        core().finish(1.0 / 25);
        input->bindControl(nullptr);
    }

    // One line per panel element in the panel's order: "[group]" for a group, "label: tooltip" for
    // a button or a check box, with " (tool)" when the element reports to the tool, and for a
    // spinner "label min..max step trigger: tooltip".
    static std::vector<std::string> panelLines(const CCamera& tool) {
        std::vector<std::string> lines;
        describe(*instanceOf(tool).getConfigRoot(), lines);
        return lines;
    }
    static std::string spinnerLine(const std::string& label, double minimum, double maximum, double step,
                                   int triggerLength, const std::string& tooltip) {
        std::ostringstream line;
        // As the panel's layout writes them.
        line.precision(6);
        line << label << " " << minimum << ".." << maximum << " " << step << " " << triggerLength << ": " << tooltip;
        return line.str();
    }

    // The bytes the tool saves with the scene.
    static Bytes saved(const CCamera& tool) {
        util::xml::Element state = saveState();
        return saveDataOf(state, instanceOf(tool).getName());
    }
    // What the tool's load makes of the bytes, as the core hands them over.
    static int load(CCamera& tool, const Bytes& bytes) {
        instanceOf(tool).storeDataChunk(bytes.data(), static_cast<unsigned>(bytes.size()));
        return tool.onLoad();
    }

    static void describe(const core::configadaptor::Node& node, std::vector<std::string>& lines) {
        namespace element = core::configadaptor::element;
        for (int index = 0; index < node.getChildCount(); ++index) {
            const core::configadaptor::Node* child = node.getChild(index);
            const std::string reports = child->getCallback() ? " (tool)" : "";
            if (dynamic_cast<const element::Group*>(child)) {
                lines.push_back("[" + child->getLabel() + "]");
            } else if (const auto* spinner = dynamic_cast<const element::Spinner*>(child)) {
                const util::xml::Element control = spinner->getLayout().find("spinner");
                lines.push_back(spinnerLine(child->getLabel(), std::stod(control.getAttribute("min")),
                                            std::stod(control.getAttribute("max")),
                                            std::stod(control.getAttribute("step")),
                                            std::stoi(control.getAttribute("triggerlength")), child->getTooltip()) +
                                reports);
            } else {
                lines.push_back(child->getLabel() + ": " + child->getTooltip() + reports);
            }
            describe(*child, lines);
        }
    }

    // Every shortened copy of a tool's save bytes, and the bytes with one more, are refused; every
    // copy with one bit flipped is refused or loads, and nothing is read outside the bytes (the
    // sanitizer watches). The bytes themselves load back as they are.
    static void expectDamageRefusedOrReadWithinTheBytes(CCamera& tool, const Bytes& bytes) {
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_EQ(load(tool, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length))), 1)
                << length;
        }
        Bytes longer = bytes;
        longer.push_back(0);
        EXPECT_EQ(load(tool, longer), 1);
        for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
            Bytes flipped = bytes;
            flipped[bit / 8] ^= static_cast<unsigned char>(1U << (bit % 8));
            load(tool, flipped);
        }
        ASSERT_EQ(load(tool, bytes), 0);
        EXPECT_EQ(saved(tool), bytes);
    }

    static util::DataChunk treeOf(const Bytes& bytes) { return util::DataChunk(bytes.data(), bytes.size()); }
    static Bytes bytesOf(util::DataChunk tree) {
        int size = 0;
        const unsigned char* image = tree.serialize(size);
        return Bytes(image, image + size);
    }
};

// The utility frame's record "sDataChunkSaveStruct" as the plays and the cog wheels save it: the
// first-run, hide-during-recording, hide-helpers and wireframe flags, a byte each.
template <typename Tool> TreeChild<Tool> fourFlagFrameRecord() {
    return flagRecord<Tool>("sDataChunkSaveStruct",
                            {&UtilityTool::firstRun, &UtilityTool::hideHelpersDuringRecording,
                             &UtilityTool::hideHelpers, &UtilityTool::wireframeMode},
                            {false, true, false, true}, {true, true, false, false});
}

// The record as the rulers and the sinusoid save it: the hide-during-recording and hide-helpers
// flags.
template <typename Tool> TreeChild<Tool> twoFlagFrameRecord() {
    return flagRecord<Tool>("sDataChunkSaveStruct",
                            {&UtilityTool::hideHelpersDuringRecording, &UtilityTool::hideHelpers}, {false, true},
                            {true, true});
}

} // namespace kiv::mrl::addon::test
