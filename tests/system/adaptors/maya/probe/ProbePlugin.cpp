// A plug-in for the adaptor's tests, never delivered: the adaptor's libraries with the core's probe
// tools, registered before the adaptor loads, and the command "VexloProbeQuery" that reads the core
// and the adaptor back for scripts.

#include "DamagedRecord.h"
#include "MoverProbe.h"
#include "PoseKeys.h"
#include "ProbeDial.h"
#include "ProbePanel.h"
#include "ProbeTool.h"
#include "TakeProbe.h"
#include "ToolTreeShape.h"
#include "TrioProbe.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/plugin/PluginLifecycle.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/Library.h"
#include "runtime/Plugin.h"

#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"

#include <maya/MCommandMessage.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnPlugin.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MPlugArray.h>
#include <maya/MPxCommand.h>
#include <maya/MSelectionList.h>
#include <maya/MStringArray.h>
#include <maya/MTypes.h>
#include <standin/ArgParser.h>
#include <standin/CommandResult.h>
#include <standin/Scene.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kiv::mrl::adaptor::maya::CMayaNode;
using kiv::mrl::adaptor::maya::MayaAdaptorInterface;
using kiv::mrl::adaptor::maya::UndoManagement;
using kiv::mrl::adaptor::maya::UtilityManager;
using kiv::mrl::adaptor::maya::test::MoverProbePlugin;
using kiv::mrl::adaptor::maya::test::ProbeDial;
using kiv::mrl::adaptor::maya::test::ProbePanel;
using kiv::mrl::adaptor::maya::test::TrioProbePlugin;
using kiv::mrl::core::CoreImplementation;
using namespace kiv::mrl::core::test;

void stopTheTakeIfAsked(int);

// The probe tools' descriptors in a library of their own, for as long as the plug-in is loaded.
class ProbeTools {
public:
    ProbeTools()
        : library(new kiv::mrl::core::Library(nullptr, "Probes")),
          probe(new ProbeToolPlugin("Probe", probeLog)),
          take(new TakeProbePlugin("TakeProbe", probeLog, takeLog, std::make_shared<TakeScript>())),
          mover(new MoverProbePlugin("Mover", probeLog, takeLog, std::make_shared<TakeScript>())),
          trio(new TrioProbePlugin("Trio", probeLog)), loner(new ProbeToolPlugin("Loner", probeLog)) {
        loner->createsNodes = false;
        kiv::mrl::core::Plugin::instanciate(library, probe);
        kiv::mrl::core::Plugin::instanciate(library, take);
        kiv::mrl::core::Plugin::instanciate(library, mover);
        kiv::mrl::core::Plugin::instanciate(library, trio);
        kiv::mrl::core::Plugin::instanciate(library, loner);
        take->script->duringFrame = stopTheTakeIfAsked;
        mover->script->duringFrame = stopTheTakeIfAsked;
    }
    ProbeTools(const ProbeTools&) = delete;
    ProbeTools& operator=(const ProbeTools&) = delete;
    ~ProbeTools() {
        library->destroyMe();
        loner->destroyMe();
        trio->destroyMe();
        mover->destroyMe();
        take->destroyMe();
        probe->destroyMe();
    }

    const std::shared_ptr<ProbeLog> probeLog = std::make_shared<ProbeLog>();
    const std::shared_ptr<TakeLog> takeLog = std::make_shared<TakeLog>();
    ProbeDial dial;

private:
    kiv::mrl::core::Library* library;
    ProbeToolPlugin* probe;
    TakeProbePlugin* take;
    MoverProbePlugin* mover;
    TrioProbePlugin* trio;
    ProbeToolPlugin* loner;
};

std::unique_ptr<ProbeTools>& probeTools() {
    static std::unique_ptr<ProbeTools> tools;
    return tools;
}

// Every command line the host ran while the plug-in was loaded.
std::vector<std::string>& commandLog() {
    static std::vector<std::string> log;
    return log;
}

MCallbackId& commandLogCallback() {
    static MCallbackId id = 0;
    return id;
}

// The frames the take tools were handed since the last take began.
int framesOfLastTake() {
    int frames = 0;
    for (const TakeEvent& event : probeTools()->takeLog->events) {
        if (event.kind == TakeEvent::Kind::Start) {
            frames = 0;
        } else if (event.kind == TakeEvent::Kind::Frame) {
            ++frames;
        }
    }
    return frames;
}

// The frame count at which the next live take stops, 0 for none: "-stopAtFrame".
int& takeStopFrame() {
    static int frames = 0;
    return frames;
}

// Stops the take from within the frame that reaches the asked count, as a user's stop during a
// frame would, so that the take holds exactly that many frames however busy the machine is.
void stopTheTakeIfAsked(int) {
    CoreImplementation& core = *CoreImplementation::instance();
    if (takeStopFrame() > 0 && core.isRecording() && !core.isResimulating() &&
        framesOfLastTake() >= takeStopFrame()) {
        takeStopFrame() = 0;
        core.stopRecording();
    }
}

// The tools below the node, in pre-order.
void collectTools(kiv::mrl::core::InstanceReference& node,
                  std::vector<kiv::mrl::core::InstanceReference*>& tools) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        tools.push_back(node.getChild(index));
        collectTools(*node.getChild(index), tools);
    }
}

std::vector<kiv::mrl::core::InstanceReference*> allTools() {
    std::vector<kiv::mrl::core::InstanceReference*> tools;
    if (CoreImplementation::instance()->getRoot()) {
        collectTools(*CoreImplementation::instance()->getRoot(), tools);
    }
    return tools;
}

kiv::mrl::core::InstanceReference* toolNamed(const std::string& name) {
    for (kiv::mrl::core::InstanceReference* tool : allTools()) {
        if (tool->getLabel() == name) {
            return tool;
        }
    }
    return nullptr;
}

// "NAME ticked|unticked DATA" for each tool in tree order, DATA being the save data it holds.
void writeToolData() {
    for (kiv::mrl::core::InstanceReference* tool : allTools()) {
        unsigned int length = 0;
        const auto* data = static_cast<const char*>(tool->getInstance()->getDataChunk(&length));
        const bool ticked = tool->getFlag(kiv::mrl::core::InstanceReference::recordColumn) ==
                            kiv::mrl::core::InstanceReference::ticked;
        MGlobal::displayInfo(MString(tool->getLabel() + (ticked ? " ticked " : " unticked ") +
                                     (data ? std::string(data, length) : std::string())));
    }
}

kiv::mrl::core::Instance* instanceNamed(const std::string& name) {
    kiv::mrl::core::InstanceReference* tool = toolNamed(name);
    return tool ? tool->getInstance() : nullptr;
}

MStatus noTool(const std::string& name) {
    return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: no tool " + name);
}

// "-press TOOL LABEL [VALUE]" uses the control as a user does; "-panelValue TOOL LABEL" gives what it shows.
MStatus usePanel(const MArgList& arguments, bool press) {
    kiv::mrl::core::Instance* instance = instanceNamed(arguments.asString(1).asChar());
    if (!instance) {
        return noTool(arguments.asString(1).asChar());
    }
    ProbePanel panel(*instance);
    if (!panel.isShown()) {
        return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: the tool has no panel");
    }
    const std::string label = arguments.asString(2).asChar();
    if (press) {
        return panel.press(label, arguments.length() > 3 ? arguments.asString(3).asChar() : "");
    }
    MString shown;
    const MStatus status = panel.shown(label, shown);
    MPxCommand::setResult(shown);
    return status;
}

// "-saveBytes TOOL [PATH]": the tool saves as the scene's save makes it; its bytes are written in
// hexadecimal, or as they are into the file at PATH.
MStatus writeSaveBytes(const MArgList& arguments) {
    kiv::mrl::core::Instance* instance = instanceNamed(arguments.asString(1).asChar());
    if (!instance || !instance->owner) {
        return noTool(arguments.asString(1).asChar());
    }
    instance->owner->onSave();
    unsigned int length = 0;
    const auto* bytes = static_cast<const unsigned char*>(instance->getDataChunk(&length));
    if (arguments.length() > 2) {
        std::ofstream file(arguments.asString(2).asChar(), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes), length);
        return file ? MStatus::kSuccess
                    : MStatus(MStatus::kFailure,
                              "VexloProbeQuery: cannot write " + arguments.asString(2).str());
    }
    std::ostringstream hex;
    for (unsigned int index = 0; index < length; ++index) {
        hex << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(bytes[index]);
    }
    MPxCommand::setResult(MString(hex.str()));
    return MStatus::kSuccess;
}

// "-recordedInputs TOOL SECONDS...": a line per input of the tool, its name and the raw values its
// take recorded at those times.
MStatus writeRecordedInputs(const MArgList& arguments) {
    const kiv::mrl::core::Instance* instance = instanceNamed(arguments.asString(1).asChar());
    if (!instance) {
        return noTool(arguments.asString(1).asChar());
    }
    const kiv::mrl::core::Instance::RecordedInputValues& recorded = instance->getRecordedInputValues();
    for (std::size_t input = 0; input < recorded.size(); ++input) {
        const kiv::unidevice::Property* property = instance->getProperty(static_cast<int>(input));
        std::string line = property ? property->name : "?";
        for (unsigned int index = 2; index < arguments.length(); ++index) {
            line += " " + standin::CommandResult::formatNumber(recorded[input](arguments.asDouble(index)));
        }
        MGlobal::displayInfo(MString(line));
    }
    return MStatus::kSuccess;
}

// "-stickValue CONTROL": the value the plug-in's first stick device holds now for its control at
// that position (axes first, then hats, then buttons), so that a script can see what the device has
// been handed, not what SDL reports.
MStatus writeStickValue(const MArgList& arguments) {
    kiv::unidevice::DeviceHandler* devices = kiv::util::Singleton<kiv::unidevice::DeviceHandler>::instance();
    kiv::unidevice::Device* stick = devices->getDevice(kiv::unidevice::SDLJoystickDevice::NAME, 0);
    const int position = arguments.length() == 2 ? arguments.asInt(1) : -1;
    kiv::unidevice::Control* control = stick ? stick->getControl(position) : nullptr;
    if (!control) {
        return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: -stickValue takes a control of the stick");
    }
    MPxCommand::setResult(control->get());
    return MStatus::kSuccess;
}

// "-rounded LINE": the numbers the host line gives, each rounded to six decimals, so that a script
// can hold values worked out by hand where a computation leaves noise in the last digits.
MStatus writeRounded(const MArgList& arguments) {
    MDoubleArray numbers;
    const MStatus status = MGlobal::executeCommand(arguments.asString(1), numbers);
    MDoubleArray rounded;
    for (unsigned int index = 0; index < numbers.length(); ++index) {
        rounded.append(std::round(numbers[index] * 1e6) / 1e6);
    }
    MPxCommand::setResult(rounded);
    return status;
}

// "-within CENTRE TOLERANCE LINE [INDEX]": 1 when every number the host line gives (or the one at
// INDEX, counted from 0) lies within TOLERANCE of CENTRE, else those numbers, so that a script can
// hold a bound on values that vary from run to run.
MStatus writeWithin(const MArgList& arguments) {
    double centre = 0;
    double tolerance = 0;
    double index = -1;
    if (arguments.length() < 4 || !standin::ArgParser::toNumber(arguments.asString(1).asChar(), centre) ||
        !standin::ArgParser::toNumber(arguments.asString(2).asChar(), tolerance) ||
        (arguments.length() > 4 && !standin::ArgParser::toNumber(arguments.asString(4).asChar(), index))) {
        return MStatus(MStatus::kInvalidParameter,
                       "VexloProbeQuery: -within takes two numbers, a line and an index");
    }
    MDoubleArray given;
    const MStatus status = MGlobal::executeCommand(arguments.asString(3), given);
    MDoubleArray numbers;
    for (unsigned int at = 0; at < given.length(); ++at) {
        if (index < 0 || at == index) {
            numbers.append(given[at]);
        }
    }
    bool within = numbers.length() > 0;
    for (unsigned int at = 0; at < numbers.length(); ++at) {
        within = within && std::abs(numbers[at] - centre) <= tolerance;
    }
    if (within) {
        MPxCommand::setResult(1);
    } else {
        MPxCommand::setResult(numbers);
    }
    return status;
}

// The translation of the transform at that time, into place; false without one.
bool translationAt(const MString& transform, const std::string& time, MDoubleArray& place) {
    return MGlobal::executeCommand("getAttr " + transform + ".translate -time " + time.c_str(), place) &&
           place.length() == 3;
}

// "-chainGaps FROM TO STEP TRANSFORM...": the distances between the translations of neighbouring
// transforms, the last back to the first, at each time from FROM to TO by STEP, so that a script can
// hold the spacing of a closed chain within bounds with "-within".
MStatus writeChainGaps(const MArgList& arguments) {
    double from = 0;
    double to = 0;
    double step = 0;
    if (arguments.length() < 6 || !standin::ArgParser::toNumber(arguments.asString(1).asChar(), from) ||
        !standin::ArgParser::toNumber(arguments.asString(2).asChar(), to) ||
        !standin::ArgParser::toNumber(arguments.asString(3).asChar(), step) || step <= 0 || to < from) {
        return MStatus(MStatus::kInvalidParameter,
                       "VexloProbeQuery: -chainGaps takes a span, a step and two transforms or more");
    }
    const int last = static_cast<int>(std::floor((to - from) / step + 0.5));
    const unsigned int count = arguments.length() - 4;
    MDoubleArray gaps;
    for (int index = 0; index <= last; ++index) {
        const std::string time = standin::CommandResult::formatNumber(from + index * step);
        std::vector<MDoubleArray> places(count);
        for (unsigned int link = 0; link < count; ++link) {
            if (!translationAt(arguments.asString(4 + link), time, places[link])) {
                return MStatus(MStatus::kInvalidParameter,
                               "VexloProbeQuery: no translation of " + arguments.asString(4 + link));
            }
        }
        for (unsigned int link = 0; link < count; ++link) {
            const MDoubleArray& a = places[link];
            const MDoubleArray& b = places[(link + 1) % count];
            gaps.append(std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                  (a[2] - b[2]) * (a[2] - b[2])));
        }
    }
    MPxCommand::setResult(gaps);
    return MStatus::kSuccess;
}

// "-offPath FROM TO STEP RADIUS WHEEL WHEEL TRANSFORM...": of the transforms' translations at each
// time from FROM to TO by STEP, the one farthest from the path at RADIUS round the segment between
// the two wheels' translations (a track round two wheels of one size, in their plane): its signed
// distance (outside the path positive), the time and the transform's index, so that a script can
// show how far a track strays.
MStatus writeOffPath(const MArgList& arguments) {
    double from = 0;
    double to = 0;
    double step = 0;
    double radius = 0;
    if (arguments.length() < 8 || !standin::ArgParser::toNumber(arguments.asString(1).asChar(), from) ||
        !standin::ArgParser::toNumber(arguments.asString(2).asChar(), to) ||
        !standin::ArgParser::toNumber(arguments.asString(3).asChar(), step) ||
        !standin::ArgParser::toNumber(arguments.asString(4).asChar(), radius) || step <= 0 || to < from) {
        return MStatus(MStatus::kInvalidParameter,
                       "VexloProbeQuery: -offPath takes a span, a step, a radius, two wheels and a transform");
    }
    const int last = static_cast<int>(std::floor((to - from) / step + 0.5));
    double farthest = 0;
    double when = from;
    double which = 0;
    for (int index = 0; index <= last; ++index) {
        const double at = from + index * step;
        const std::string time = standin::CommandResult::formatNumber(at);
        MDoubleArray a;
        MDoubleArray b;
        if (!translationAt(arguments.asString(5), time, a) || !translationAt(arguments.asString(6), time, b)) {
            return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: no wheel translation");
        }
        const double along[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double length2 = along[0] * along[0] + along[1] * along[1] + along[2] * along[2];
        for (unsigned int link = 7; link < arguments.length(); ++link) {
            MDoubleArray p;
            if (!translationAt(arguments.asString(link), time, p)) {
                return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: no translation of a transform");
            }
            const double share =
                length2 > 0 ? std::clamp(((p[0] - a[0]) * along[0] + (p[1] - a[1]) * along[1] +
                                          (p[2] - a[2]) * along[2]) / length2,
                                         0.0, 1.0)
                            : 0.0;
            double away2 = 0;
            for (int axis = 0; axis < 3; ++axis) {
                const double d = p[axis] - (a[axis] + share * along[axis]);
                away2 += d * d;
            }
            const double offset = std::sqrt(away2) - radius;
            if (std::abs(offset) > std::abs(farthest)) {
                farthest = offset;
                when = at;
                which = link - 7;
            }
        }
    }
    MDoubleArray result;
    result.append(farthest);
    result.append(when);
    result.append(which);
    MPxCommand::setResult(result);
    return MStatus::kSuccess;
}

// "-keyTimes NODE.ATTR": the number of the channel's keys, the first and the last key's time and the
// shortest and the longest time between neighbouring keys, so that one line shows a key per frame.
MStatus writeKeyTimes(const MArgList& arguments) {
    MDoubleArray keys;
    const MStatus status = MGlobal::executeCommand("keyframe -query " + arguments.asString(1), keys);
    if (!status) {
        return status;
    }
    // The query gives each key's time and value.
    const unsigned int count = keys.length() / 2;
    double shortest = 0;
    double longest = 0;
    for (unsigned int key = 1; key < count; ++key) {
        const double between = keys[2 * key] - keys[2 * key - 2];
        shortest = key == 1 ? between : std::min(shortest, between);
        longest = std::max(longest, between);
    }
    MDoubleArray times;
    times.append(count);
    times.append(count > 0 ? keys[0] : 0);
    times.append(count > 0 ? keys[2 * count - 2] : 0);
    times.append(shortest);
    times.append(longest);
    MPxCommand::setResult(times);
    return MStatus::kSuccess;
}

// The curve that animates NODE.ATTR; false when the plug has none.
bool curveOf(const std::string& channel, MFnAnimCurve& curve) {
    const std::size_t dot = channel.find('.');
    MSelectionList found;
    MObject node;
    if (dot == std::string::npos || !found.add(MString(channel.substr(0, dot))) ||
        !found.getDependNode(0, node)) {
        return false;
    }
    const MPlug plug = MFnDependencyNode(node).findPlug(MString(channel.substr(dot + 1)));
    MStatus status;
    curve = MFnAnimCurve(plug, &status);
    return status;
}

// Whether two values are the same to the bit, the sign of a zero too.
bool sameBits(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// "-sameUntilWritten NODE.ATTR OWN.ATTR FROM STEP": the time of the first key on NODE.ATTR's curve
// whose value OWN.ATTR's curve does not give there to the bit (OWN.ATTR holding a copy of the node's
// own animation, so that key is the first a take wrote with a pose of its own), then 1 when both
// curves give the same value to the bit at every time from FROM by STEP before it, else 0 and the
// first time they differ; so that a script can show that a take left the animation it did not write
// as it was, whichever frame its first write fell on.
MStatus writeSameUntilWritten(const MArgList& arguments) {
    MFnAnimCurve written;
    MFnAnimCurve own;
    double from = 0;
    double step = 0;
    if (arguments.length() < 5 || !curveOf(arguments.asString(1).asChar(), written) ||
        !curveOf(arguments.asString(2).asChar(), own) ||
        !standin::ArgParser::toNumber(arguments.asString(3).asChar(), from) ||
        !standin::ArgParser::toNumber(arguments.asString(4).asChar(), step) || step <= 0) {
        return MStatus(MStatus::kInvalidParameter,
                       "VexloProbeQuery: -sameUntilWritten takes two animated channels, a start and a step");
    }
    std::optional<MTime> firstWritten;
    for (unsigned int key = 0; key < written.numKeys() && !firstWritten; ++key) {
        if (!sameBits(written.value(key), own.evaluate(written.time(key)))) {
            firstWritten = written.time(key);
        }
    }
    if (!firstWritten) {
        return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: -sameUntilWritten found no written key");
    }
    const double until = firstWritten->as(MTime::kSeconds);
    MDoubleArray result;
    result.append(until);
    result.append(1);
    for (int index = 0; from + index * step < until; ++index) {
        const MTime at(from + index * step, MTime::kSeconds);
        if (!sameBits(written.evaluate(at), own.evaluate(at))) {
            result[1] = 0;
            result.append(at.as(MTime::kSeconds));
            break;
        }
    }
    MPxCommand::setResult(result);
    return MStatus::kSuccess;
}

// "-curves FILE": every animation curve of the scene into FILE, a line per curve in the order of the
// plugs it drives: those plugs, then each key's time, value and tangents, the numbers as exact
// hexadecimal floats, so that two files are equal only when every key is the same to the bit.
MStatus writeCurves(const MArgList& arguments) {
    std::vector<std::string> lines;
    for (MItDependencyNodes iterator(MFn::kAnimCurve); !iterator.isDone(); iterator.next()) {
        const MFnAnimCurve curve(iterator.item());
        MPlugArray driven;
        MFnDependencyNode(iterator.item()).findPlug("output").connectedTo(driven, false, true);
        std::ostringstream line;
        for (unsigned int plug = 0; plug < driven.length(); ++plug) {
            line << (plug > 0 ? " " : "") << driven[plug].name().asChar();
        }
        line << std::hexfloat;
        for (unsigned int key = 0; key < curve.numKeys(); ++key) {
            line << ' ' << curve.time(key).as(MTime::kSeconds) << ' ' << curve.value(key) << ' '
                 << curve.inTangentType(key) << ' ' << curve.outTangentType(key);
        }
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::ofstream file(arguments.asString(1).asChar());
    for (const std::string& line : lines) {
        file << line << '\n';
    }
    return file ? MStatus::kSuccess : MStatus(MStatus::kFailure, "VexloProbeQuery: -curves could not write");
}

// The registered node the tool knows by that name; null when there is none.
CMayaNode* toolNode(const std::string& tool, const std::string& name) {
    for (CMayaNode* node : MayaAdaptorInterface::instance()->getRegisteredNodes()) {
        if (node->getOwner() && node->getOwner()->getOwnerName() == tool && node->getNodeName() == name) {
            return node;
        }
    }
    return nullptr;
}

MStatus setParent(const MArgList& arguments) {
    CMayaNode* node = toolNode(arguments.asString(1).asChar(), arguments.asString(2).asChar());
    CMayaNode* parent = arguments.length() > 4
                            ? toolNode(arguments.asString(3).asChar(), arguments.asString(4).asChar())
                            : nullptr;
    if (!node || (arguments.length() > 4 && !parent)) {
        return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: no such tool node");
    }
    node->setParent(parent);
    return MStatus::kSuccess;
}

// "-event TOOL TEXT": the tool hears the event text as its panel would send it, in an undo bracket of
// that label.
MStatus sendEvent(const MArgList& arguments) {
    kiv::mrl::core::Instance* instance = instanceNamed(arguments.asString(1).asChar());
    auto* tool = instance ? dynamic_cast<kiv::mrl::CInterface::Callback*>(instance->owner) : nullptr;
    if (arguments.length() < 3) {
        return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: -event takes a tool and a text");
    }
    if (!tool) {
        return noTool(arguments.asString(1).asChar());
    }
    const std::string text = arguments.asString(2).asChar();
    MayaAdaptorInterface::instance()->beginUndo(text);
    tool->onEvent(text);
    MayaAdaptorInterface::instance()->acceptUndo();
    return MStatus::kSuccess;
}

// "-dial VALUE": the probe dial's control takes the value, as a turn of the dial would.
MStatus turnDial(const MArgList& arguments) {
    double value = 0;
    if (arguments.length() < 2 || !standin::ArgParser::toNumber(arguments.asString(1).asChar(), value)) {
        return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: -dial takes a number");
    }
    probeTools()->dial.dial.setValue(value);
    return MStatus::kSuccess;
}

// "-press", "-panelValue", "-saveBytes", "-recordedInputs", "-rounded", "-stickValue", "-within",
// "-chainGaps", "-offPath", "-keyTimes", "-sameUntilWritten", "-curves", "-event" and "-dial": as their
// functions above say. "-damageRecord TOOL PLACE CHANGE" tags the scene's nodes as a save does, the
// tool's own record unpacked and damaged at PLACE of its save tree, as damageSavedRecord says.
// "VexloProbeQuery -tools | -slowFactor | -timeChanges | -undoUnits | -recording":
// the tool tree, the slow-motion factor, the times the probe tools heard of, the units on the undo
// stack, whether a take runs. "VexloProbeQuery -commands PREFIX" writes the command lines run so far
// that begin with PREFIX, one a line, and "-calls PREFIX" likewise the calls the probe tools logged.
// "VexloProbeQuery -messageBox TEXT" shows the core's message box and gives the button that answered
// it. "-identity", "-fps", "-stepLength", "-sliderSpan" and "-setTime SECONDS" ask the adaptor object
// itself, as the core does. "-nodes" writes the node registry, a line per node: the owning tool, the
// tool's name for the node and the object's full path; "-parentCallbacks" the full paths of the
// watched transforms in the order of their callbacks; "-parentAddedCallbacks" gives the number of
// armed one-shot parent callbacks; "-hardFaces MESH" the hard-edge flag of each face of the mesh.
// "-framesBelow N" is 1 while the take tools were handed fewer than N frames in the last take;
// "-stopAtFrame N" stops the next live take within the frame in which the take tools reach N frames;
// "-setKey NODE.CHANNEL SECONDS VALUE" keys a channel; "-poseKeys TRANSFORM FROM [TO]" describes the
// mover's keys from the take's start FROM; "-standardMessageBox TITLE MESSAGE" shows the adaptor's
// own message box. "-brackets" writes the labels of the brackets on the undo stack, oldest first;
// "-removals" gives the number of tools whose deletion through the host is listed; "-setParent TOOL
// NODE [TOOL NODE]" moves the first tool node below the second, or to the top of the scene;
// "-createBelow TYPE PARENT" makes a tool below the tool named PARENT and gives its name; "-untick
// NAME" unticks a tool; "-toolData" writes each tool in tree order with its tick and the save data it
// holds; "-tagged" the scene nodes that carry a tool tag; "-mainWindow" whether the main window is
// open.
class ProbeQuery : public MPxCommand {
public:
    static void* creator() { return new ProbeQuery; }

    MStatus doIt(const MArgList& arguments) override {
        const std::string what = arguments.length() > 0 ? arguments.asString(0).str() : "";
        const std::string value = arguments.length() > 1 ? arguments.asString(1).str() : "";
        CoreImplementation& core = *CoreImplementation::instance();
        if (what == "-tools") {
            setResult(MString(core.getRoot() ? toolTreeShape(*core.getRoot()) : ""));
        } else if (what == "-slowFactor") {
            setResult(core.getSlowMotionFactor());
        } else if (what == "-timeChanges") {
            MDoubleArray times;
            for (const TakeEvent& event : probeTools()->takeLog->of(TakeEvent::Kind::TimeChange)) {
                times.append(event.time);
            }
            setResult(times);
        } else if (what == "-undoUnits") {
            setResult(static_cast<int>(UndoManagement::instance()->unitCount()));
        } else if (what == "-recording") {
            setResult(core.isRecording());
        } else if (what == "-mainWindow") {
            setResult(core.isMainDlgOpen());
        } else if (what == "-commands") {
            for (const std::string& line : commandLog()) {
                if (line.rfind(value, 0) == 0) {
                    MGlobal::displayInfo(MString(line));
                }
            }
        } else if (what == "-identity") {
            MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
            MStringArray identity;
            for (const std::string& text : {adaptor.getName(), adaptor.getFileName(), adaptor.getHostName(),
                                            adaptor.getHostVersion(), std::to_string(adaptor.getVersion())}) {
                identity.append(MString(text));
            }
            setResult(identity);
        } else if (what == "-fps") {
            setResult(MayaAdaptorInterface::instance()->getFPS());
        } else if (what == "-stepLength") {
            setResult(MayaAdaptorInterface::instance()->getStepLength());
        } else if (what == "-sliderSpan") {
            const std::pair<double, double> span = MayaAdaptorInterface::instance()->getSliderSpan();
            MDoubleArray values;
            values.append(span.first);
            values.append(span.second);
            setResult(values);
        } else if (what == "-setTime") {
            MayaAdaptorInterface::instance()->setTime(arguments.asDouble(1));
        } else if (what == "-calls") {
            for (const std::string& call : probeTools()->probeLog->calls) {
                if (call.rfind(value, 0) == 0) {
                    MGlobal::displayInfo(MString(call));
                }
            }
        } else if (what == "-nodes") {
            for (const CMayaNode* node : MayaAdaptorInterface::instance()->getRegisteredNodes()) {
                const std::string owner = node->getOwner() ? node->getOwner()->getOwnerName() : "-";
                MGlobal::displayInfo(MString(owner + " " + node->getNodeName() + " ") +
                                     node->getPath().fullPathName());
            }
        } else if (what == "-parentCallbacks") {
            for (const auto& entry : MayaAdaptorInterface::instance()->getParentCallbacks()) {
                MGlobal::displayInfo(entry.second.fullPathName());
            }
        } else if (what == "-parentAddedCallbacks") {
            setResult(static_cast<int>(MayaAdaptorInterface::instance()->armedParentAddedCallbacks()));
        } else if (what == "-hardFaces") {
            const standin::NodePtr mesh = standin::Scene::instance().find(value);
            if (!mesh || !mesh->hasFn(MFn::kMesh)) {
                return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: no mesh " + value);
            }
            MIntArray flags;
            for (const int hard : mesh->mesh().hardFaces()) {
                flags.append(hard);
            }
            setResult(flags);
        } else if (what == "-framesBelow") {
            setResult(framesOfLastTake() < arguments.asInt(1));
        } else if (what == "-stopAtFrame") {
            takeStopFrame() = arguments.asInt(1);
        } else if (what == "-setKey") {
            // The host's own keying, kept out of the undo queue.
            return MGlobal::executeCommand(MString("setKeyframe ") + arguments.asString(1) + " -t " +
                                           arguments.asString(2) + " -v " + arguments.asString(3));
        } else if (what == "-poseKeys") {
            MSelectionList found;
            MDagPath transform;
            if (!found.add(MString(value)) || !found.getDagPath(0, transform)) {
                return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: no transform " + value);
            }
            const std::optional<double> to =
                arguments.length() > 3 ? std::optional<double>(arguments.asDouble(3)) : std::nullopt;
            for (const std::string& line :
                 kiv::mrl::adaptor::maya::test::describePoseKeys(transform, arguments.asDouble(2), to)) {
                MGlobal::displayInfo(MString(line));
            }
        } else if (what == "-createBelow") {
            kiv::mrl::core::InstanceReference* parent = toolNamed(arguments.asString(2).asChar());
            kiv::mrl::core::InstanceReference* created =
                parent ? core.createInstance(value, "", parent) : nullptr;
            if (!created) {
                return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: no tool " + value + " made");
            }
            setResult(MString(created->getLabel()));
        } else if (what == "-untick") {
            if (kiv::mrl::core::InstanceReference* tool = toolNamed(value)) {
                tool->setFlag(kiv::mrl::core::InstanceReference::recordColumn,
                              kiv::mrl::core::InstanceReference::unticked, false);
            }
        } else if (what == "-toolData") {
            writeToolData();
        } else if (what == "-tagged") {
            for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
                const MFnDependencyNode node(iterator.item());
                if (node.hasAttribute("VXK_tag")) {
                    MGlobal::displayInfo(node.name());
                }
            }
        } else if (what == "-standardMessageBox") {
            setResult(
                MayaAdaptorInterface::instance()->standardMessageBox(value, arguments.asString(2).asChar()));
        } else if (what == "-brackets") {
            std::string last;
            for (const UndoManagement::UndoUnit* unit : UndoManagement::instance()->getUnits()) {
                if (unit->bracketLabel != last) {
                    last = unit->bracketLabel;
                    MGlobal::displayInfo(MString(last));
                }
            }
        } else if (what == "-removals") {
            setResult(static_cast<int>(UtilityManager::instance()->getRemoveInterfaces().size()));
        } else if (what == "-setParent") {
            return setParent(arguments);
        } else if (what == "-press" || what == "-panelValue") {
            return usePanel(arguments, what == "-press");
        } else if (what == "-saveBytes") {
            return writeSaveBytes(arguments);
        } else if (what == "-damageRecord") {
            if (arguments.length() != 4) {
                return MStatus(MStatus::kInvalidParameter,
                               "VexloProbeQuery: -damageRecord takes a tool, a place and bytes");
            }
            return kiv::mrl::adaptor::maya::test::damageSavedRecord(value, arguments.asString(2).asChar(),
                                                                    arguments.asString(3).asChar());
        } else if (what == "-within") {
            return writeWithin(arguments);
        } else if (what == "-rounded") {
            return writeRounded(arguments);
        } else if (what == "-stickValue") {
            return writeStickValue(arguments);
        } else if (what == "-chainGaps") {
            return writeChainGaps(arguments);
        } else if (what == "-offPath") {
            return writeOffPath(arguments);
        } else if (what == "-sameUntilWritten") {
            return writeSameUntilWritten(arguments);
        } else if (what == "-keyTimes") {
            return writeKeyTimes(arguments);
        } else if (what == "-curves") {
            return writeCurves(arguments);
        } else if (what == "-recordedInputs") {
            return writeRecordedInputs(arguments);
        } else if (what == "-event") {
            return sendEvent(arguments);
        } else if (what == "-dial") {
            return turnDial(arguments);
        } else if (what == "-messageBox") {
            setResult(core.messageBox(nullptr, value, "Probe",
                                      kiv::gui::commoncontrol::MessageBoxFlag::Ok |
                                          kiv::gui::commoncontrol::MessageBoxFlag::Cancel,
                                      true));
        } else {
            return MStatus(MStatus::kInvalidParameter, "VexloProbeQuery: unknown query " + what);
        }
        return MStatus::kSuccess;
    }
};

} // namespace

PLUGIN_EXPORT MStatus initializePlugin(MObject plugin) {
    commandLogCallback() = MCommandMessage::addCommandCallback(
        [](const MString& line, void*) { commandLog().push_back(line.str()); });
    probeTools() = std::make_unique<ProbeTools>();
    MStatus status = kiv::mrl::adaptor::maya::initializeAdaptor(plugin);
    if (status) {
        status = MFnPlugin(plugin).registerCommand("VexloProbeQuery", ProbeQuery::creator);
    }
    if (!status) {
        MMessage::removeCallback(commandLogCallback());
        probeTools().reset();
    }
    return status;
}

// After the adaptor let go, it writes whether a take still runs and whether an undo bracket is open.
PLUGIN_EXPORT MStatus uninitializePlugin(MObject plugin) {
    MFnPlugin(plugin).deregisterCommand("VexloProbeQuery");
    const MStatus status = kiv::mrl::adaptor::maya::uninitializeAdaptor(plugin);
    MGlobal::displayInfo(MString("probe unloaded: take running ") +
                         static_cast<int>(CoreImplementation::instance()->isRecording()) +
                         ", undo bracket open " + static_cast<int>(UndoManagement::instance()->Recording()));
    MMessage::removeCallback(commandLogCallback());
    probeTools().reset();
    return status;
}
