/*
 * Creates, binds, records and saves the slider and container pair behind the plays. PlayTool
 * handles the pair itself; GlidingPlayTool adds the motion, whose state lives in the two nodes
 * through their PlayContainer and GlidingSlider bases. A take runs onStart, which captures both
 * states, then onFrame, which refreshes the container before the slider is moved against it, then
 * onEnd. Saving and loading go through a named tree whose root name carries the version that
 * decides what is read.
 */
#include "common/PlayTool.h"

#include "common/KeepOutOfAnimation.h"
#include "common/SavedValues.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

constexpr float containerRed[3] = {224.0f / 255, 86.0f / 255, 86.0f / 255};
constexpr float sliderGreen[3] = {200.0f / 255, 210.0f / 255, 150.0f / 255};

// These names are the keys in the save tree, used by both onSave and onLoad, so changing one makes
// values saved under it unfindable.
const char* const frictionName = "cInnerSliderNode.dPlayFriction";
const char* const rebounceName = "cInnerSliderNode.bAllowRebounce";

} // namespace

bool PlayTool::SliderNode::createNode() {
    util::CMesh mesh = displayMesh();
    // Scales the vertices rather than the node, so the node still starts with the default
    // transform and its axis lengths don't carry meshScale.
    for (util::Vector3<double>& vertex : mesh.vertexes) {
        vertex = vertex * meshScale;
    }
    return createHelper(mesh, nullptr, true, util::Matrix<double>(),
                        {sliderGreen[0], sliderGreen[1], sliderGreen[2], tool.wireframeMode});
}

bool PlayTool::ContainerNode::createNode() {
    return createHelper(displayMesh(), tool.sliderNode().node, false, util::Matrix<double>(),
                        {containerRed[0], containerRed[1], containerRed[2], tool.wireframeMode});
}

int PlayTool::onCreate() {
    // The slider comes first because the container's createNode passes the slider's node as its
    // parent.
    sliderNode().createNode();
    containerNode().createNode();
    if (sliderNode().node) {
        sliderNode().node->select();
    }
    placeNewPair();
    myUpdateConfigDlg();
    return 0;
}

void PlayTool::placeNewPair() {}

void PlayTool::onEnd(double) {
    endTail();
}

std::vector<CNode*> PlayTool::helperNodes() {
    return {sliderNode().node, containerNode().node};
}

bool PlayTool::bindNodes() {
    // The stored pointer is replaced even when the lookup fails, so after a false result the pair
    // may be half bound.
    sliderNode().node = host->getNode(sliderNode().name);
    if (!sliderNode().node) {
        return false;
    }
    containerNode().node = host->getNode(containerNode().name);
    if (!containerNode().node) {
        return false;
    }
    keepOutOfAnimation(containerNode().node);
    return true;
}

void GlidingPlayTool::GlidingContainerNode::initialize(double t) {
    CInterface& scene = *owner->host;
    // Velocity needs two samples, so the scene is also read one step before t.
    const double step = scene.getStepLength();
    capture(scene.getWorldTransform(node, t - step), scene.getWorldTransform(node, t), step);
}

void GlidingPlayTool::GlidingContainerNode::updateSceneTransform(double t) {
    CInterface& scene = *owner->host;
    refresh(scene.getWorldTransform(node, t), scene.getStepLength());
}

void GlidingPlayTool::GlidingSliderNode::initialize(double t) {
    CInterface& scene = *owner->host;
    const double step = scene.getStepLength();
    capture(scene.getWorldTransform(node, t), scene.getWorldTransform(node, t - step).getTranslation(), step);
}

void GlidingPlayTool::GlidingSliderNode::updateSceneTransform(double t) {
    CInterface& scene = *owner->host;
    // The cast holds because the constructor accepts only a GlidingPlayTool as owner.
    GlidingPlayTool& play = static_cast<GlidingPlayTool&>(tool);
    const std::optional<util::Matrix<double>> placed =
        step(play.kind.shape, scene.getWorldTransform(node, t), play.containerNode(), scene.getStepLength());
    // Without a result the scene is not written, and the slider's velocity stays as it was for the
    // next frame.
    if (placed) {
        scene.setWorldTransform(node, t, *placed);
    }
}

int GlidingPlayTool::init() {
    host->beginConfig();
    declareGeneralModes();
    host->beginGroup(kind.parameterGroup, "");
    host->addSpinner(
        kind.frictionLabel,
        "How large the friction is inside of the play. If 0 the slider will glide for a long time, "
        "if large it will stop quickly.",
        &sliderNode().dPlayFriction, 0.0, 1e8, 0.001, 1, true, nullptr, this);
    host->addCheckbox("Allow Slight Rebounce",
                      "If checked there will be a small rebounce when the slider hits the wall.",
                      &sliderNode().bAllowRebounce, nullptr);
    host->endGroup();
    host->endConfig();
    return 0;
}

void GlidingPlayTool::onStart(double t) {
    // With a step of 0.04 and a take starting at 1.0, an early start captures at 0.96 and so also
    // reads the transforms at 0.92.
    const double start = kind.startsOneStepEarly ? t - host->getStepLength() : t;
    containerNode().initialize(start);
    sliderNode().initialize(start);
    startTail();
}

void GlidingPlayTool::onFrame(double t) {
    // The slider's step reads the container's current and previous transforms and velocity, so
    // refreshing afterwards would move it against the last frame's container.
    containerNode().updateSceneTransform(t);
    sliderNode().updateSceneTransform(t);
}

int GlidingPlayTool::onSave() {
    util::DataChunk tree(rootName(kind.currentPrefix), nullptr, 0);
    tree << frameRecord();
    tree << savedValue(frictionName, sliderNode().dPlayFriction);
    tree << savedValue(rebounceName, sliderNode().bAllowRebounce);
    storeTree(tree);
    return 0;
}

int GlidingPlayTool::onLoad() {
    if (!bindNodes()) {
        return 1;
    }
    const std::optional<util::DataChunk> tree = parseSaveTree(*host);
    if (!tree) {
        return 1;
    }
    const std::optional<int> version = readVersion(tree->name, kind.legacyPrefix, kind.currentPrefix);
    if (!version) {
        return 1;
    }
    // Version 100 has the frame record but no settings; from 101 on both are read.
    const bool readsSettings = *version > 100;
    const auto friction =
        readsSettings ? readOptionalValue<double>(*tree, frictionName) : OptionalSavedValue<double>();
    const auto rebounce =
        readsSettings ? readOptionalValue<bool>(*tree, rebounceName) : OptionalSavedValue<bool>();
    // Both settings are checked before the record is read and applied only after it, so a refusal
    // leaves neither half applied. The nodes bound above stay bound.
    if (!friction.readable || !rebounce.readable) {
        return 1;
    }
    // The record is read last: a record of another size changes nothing and refuses the data.
    if (*version > 99 && tree->exists(recordName) && !readFrameRecord((*tree)[recordName])) {
        return 1;
    }
    friction.applyTo(sliderNode().dPlayFriction);
    rebounce.applyTo(sliderNode().bAllowRebounce);
    return 0;
}

} // namespace kiv::mrl::addon
