#include "utility/gyro/CGyroCam.h"

#include "utility/gyro/CMesh_GyroMesh.h"
#include "utility/gyro/CMesh_ObjectMagnetMesh.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/UtilitySceneNodes.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"

namespace kiv::mrl::addon {

namespace {

// A new pivot stands this high above the origin.
const util::Vector3<double> pivotPlacement(0, 2, 0);
constexpr HelperColour frameColour{224, 86, 86};
constexpr HelperColour platformColour{140, 147, 105};

void setVisible(CNode* node, bool visible) {
    if (node) {
        visible ? node->show() : node->hide();
    }
}

bool isVisible(const CNode* node) {
    return node && node->isVisible();
}

} // namespace

int CGyroCam::init() {
    declarePanel();
    return 0;
}

void CGyroCam::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();
    panel.beginGroup("General Modes", "");
    panel.addCheckbox("Hide Helpers", "", &hideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "", &hideHelpersDuringRecording, this);
    panel.addCheckbox("Wireframe Mode", "", &wireframeMode, this);
    panel.endGroup();
    panel.beginGroup("Gyro", "Specifies which axis the gyro should affect");
    panel.addCheckbox("Enable Gyro", "Enables rotational gyro effect", &gyroRotation, this);
    panel.addCombo("Gyro Restriction", "Specifies the gyro restriction",
                   {NO_RESTRICTIONS, YAW_ONLY, PITCH_ONLY, ROLL_ONLY}, &restriction, this);
    panel.endGroup();
    panel.beginGroup("Clone Eye's Position", "Clone Position from Eye.");
    panel.addCheckbox("Clone X-axis", "", &projectX, this);
    panel.addCheckbox("Clone Y-axis", "", &projectY, this);
    panel.addCheckbox("Clone Z-axis", "", &projectZ, this);
    panel.endGroup();
    panel.beginGroup("Clone Eye's Scale", "Clone Scale from Eye.");
    panel.addCheckbox("Clone X-axis", "", &projectXScale, this);
    panel.addCheckbox("Clone Y-axis", "", &projectYScale, this);
    panel.addCheckbox("Clone Z-axis", "", &projectZScale, this);
    panel.endGroup();
    panel.endConfig();
}

int CGyroCam::onCreate() {
    CInterface& scene = *host;
    pivot = scene.createHelper("pivot", nullptr, CMesh_RelativeCageMesh(), nullptr);
    if (pivot) {
        keepOutOfAnimation(pivot);
    }
    gyro = scene.createHelper("gyro", pivot, CMesh_GyroMesh(), nullptr);
    eye = scene.createHelper("eye", nullptr, CMesh_ObjectMagnetMesh(), nullptr);
    if (eye) {
        keepOutOfAnimation(eye);
    }
    util::Matrix<double> raised;
    raised.setTranslation(pivotPlacement);
    scene.setTransform(pivot, 0, raised);
    scene.setTransform(eye, 0, util::Matrix<double>());
    if (pivot) {
        pivot->select();
    }
    dressHelper(scene, pivot, frameColour);
    dressHelper(scene, gyro, platformColour);
    dressHelper(scene, eye, frameColour);
    return 0;
}

void CGyroCam::onStart(double) {
    helpersHiddenForTake = hideHelpersDuringRecording;
    if (helpersHiddenForTake) {
        eyeVisible = isVisible(eye);
        gyroVisible = isVisible(gyro);
        pivotVisible = isVisible(pivot);
        setHelpersVisible(false);
    }
    restrictionFromText();
}

void CGyroCam::onEnd(double) {
    if (helpersHiddenForTake) {
        setVisible(eye, eyeVisible);
        setVisible(pivot, pivotVisible);
        setVisible(gyro, gyroVisible);
        helpersHiddenForTake = false;
    }
}

void CGyroCam::onEvent(const std::string& label) {
    if (label == "Hide Helpers") {
        setHelpersVisible(!hideHelpers);
        host->updateFrame();
    } else if (label == "Wireframe Mode") {
        for (CNode* node : {pivot, gyro, eye}) {
            if (CSnapshot_Helper* helper = host->acquireHelper(node)) {
                helper->setWireframeMode(wireframeMode);
                host->release(helper);
            }
        }
        host->updateFrame();
    } else if (label == "Gyro Restriction") {
        restrictionFromText();
    }
}

void CGyroCam::setHelpersVisible(bool visible) {
    for (CNode* node : {pivot, eye, gyro}) {
        setVisible(node, visible);
    }
}

void CGyroCam::restrictionFromText() {
    gyroRotY = restriction == YAW_ONLY;
    gyroRotX = restriction == PITCH_ONLY;
    gyroRotZ = restriction == ROLL_ONLY;
}

void CGyroCam::textFromRestriction() {
    restriction = NO_RESTRICTIONS;
    if (gyroRotY) {
        restriction = YAW_ONLY;
    }
    if (gyroRotX) {
        restriction = PITCH_ONLY;
    }
    if (gyroRotZ) {
        restriction = ROLL_ONLY;
    }
}

} // namespace kiv::mrl::addon
