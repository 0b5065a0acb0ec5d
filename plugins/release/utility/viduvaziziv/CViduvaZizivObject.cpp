#include "utility/viduvaziziv/CViduvaZizivObject.h"
#include "utility/viduvaziziv/CViduvaZizivSaveData.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"
#include "common/TemplateChildren.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Helper.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Control.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr double trackDirectionScale = 11;

// Solid, in that colour, out of the recorded animation.
void dressRigHelper(CInterface& host, CNode* node, const HelperColour& colour) {
    if (CSnapshot_Helper* helper = host.acquireHelper(node)) {
        helper->setWireframeMode(false);
        helper->setColor(static_cast<float>(colour.red) / 255, static_cast<float>(colour.green) / 255,
                         static_cast<float>(colour.blue) / 255);
        host.release(helper);
    }
    keepOutOfAnimation(node);
}

} // namespace

CViduvaZizivObject::CMesh_StepMesh::CMesh_StepMesh() {
    vertexes = {{-2.5, -0.05, 0.42}, {2.5, -0.05, 0.42}, {-2.5, -0.05, -0.42}, {2.5, -0.05, -0.42},
                {-2.5, 0.05, 0.42},  {2.5, 0.05, 0.42},  {-2.5, 0.05, -0.42},  {2.5, 0.05, -0.42}};
    faces = {0, 2, 3, 3, 1, 0, 4, 5, 7, 7, 6, 4, 0, 1, 5, 5, 4, 0,
             1, 3, 7, 7, 5, 1, 3, 2, 6, 6, 7, 3, 2, 0, 4, 4, 6, 2};
    tFaces.assign(faces.size(), 0);
}

Matrix CViduvaZizivObject::SceneNode::getWorldTransform(double t) const {
    return owner->host->getWorldTransform(node, t);
}

CViduvaZizivObject::CViduvaZizivObject(CreateParam* param) : UtilityTool(param, Form::Full) {
    driveDirectionClockwise.set(0.0, true);
}

CViduvaZizivObject::~CViduvaZizivObject() {
    for (CGear* gear : removedGears) {
        if (std::find(gears.begin(), gears.end(), gear) == gears.end()) {
            delete gear;
        }
    }
    for (CGear* gear : gears) {
        delete gear;
    }
}

int CViduvaZizivObject::init() {
    forwardBackward = host->registerProperty("Forward/Backward", unidevice::Control::TYPE_INFINITE);
    declarePanel();
    return 0;
}

void CViduvaZizivObject::declarePanel() {
    CInterface& panel = *host;
    panel.beginConfig();
    panel.beginGroup("General Modes", "");
    panel.addCheckbox("Hide Helpers", "", &hideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "", &hideHelpersDuringRecording, this);
    panel.endGroup();
    panel.beginGroup("Gears Creation", "");
    panel.addCheckbox("Inner Gear", "If checked, the gear is created as an inner gear", &innerGear, this);
    panel.addButton("Add Gear", "Creates a new Gear in the scene", this);
    panel.addButton("Remove Gear", "Removes the previously created Gear", this);
    panel.endGroup();
    panel.beginGroup("Chain Properties",
                     "Chain properties that can be changed after the Chain has been created.");
    panel.addButton("Select All Steps in Chain", "", this);
    panel.endGroup();
    panel.beginGroup("Chain Creation Properties", "These properties must be set before creating the Chain.");
    panel.addSpinner("Number of Steps", "Set number steps to be created", &nrSteps, 0, viduvaziziv::mostSteps,
                     1, 10, false, nullptr, nullptr);
    panel.addButton("Calculate Number of Steps",
                    "Calculates the number of steps needed with the gap specified and current gear setup",
                    this);
    panel.addSpinner("Gap Between Steps", "Set gap between the steps", &stepGap, -10.0, 10.0, 0.1, 10, false,
                     nullptr, nullptr);
    panel.addButton("Calculate Gap",
                    "Calculates the gap needed with the number of steps specified and current gear setup",
                    this);
    panel.addButton("Create Chain", "Creates a chain around the gears", this);
    panel.addButton("+", "Adds a step to the chain", this);
    panel.addButton("-", "Removes a step to the chain", this);
    panel.addButton("Remove Chain", "Removes the Chain and enables Gear manipulation", this);
    panel.endGroup();
    panel.beginGroup("DriveGear Rotation Speed", "");
    panel.addSpinner("Maximum (Input Driven) Rotation Speed",
                     "Set how fast the DriveGear will rotate on input.", &rotationInput, -50.0, 50.0, 0.1, 10,
                     false, nullptr, nullptr);
    panel.endGroup();
    panel.endConfig();
}

int CViduvaZizivObject::onCreate() {
    createChassis();
    driveGear = new CGear(this, "driveGear", newGearRadius, true, 0.0);
    gears.push_back(driveGear);
    for (int index = 0; index < customData.findCount("gear"); ++index) {
        const util::xml::Element gear = customData.find("gear", index);
        const bool inner = gear.findCount("outer") == 0;
        gears.push_back(new CGear(this, gear.find("name", 0).getText(), newGearRadius, inner, 0.0));
    }
    host->updateConfigDlg();
    templateStep = createTemplateStep(Matrix(), 0.0);
    createTrackDirection();
    if (chassi->node) {
        chassi->node->select();
    }
    return 0;
}

void CViduvaZizivObject::createChassis() {
    chassi = std::make_unique<CChassiNode>(this, "chassi");
    chassi->node = host->createHelper(chassi->name, nullptr, CMesh_RelativeCageMesh(), nullptr);
    if (chassi->node) {
        host->setWorldTransform(chassi->node, 0.0, movedBy({0, 0.2, 0}) * scaledBy(0.1));
        dressRigHelper(*host, chassi->node, {224, 86, 86});
    }
}

void CViduvaZizivObject::createTrackDirection() {
    CMesh_TrackDirectionMesh sign;
    for (Vector3& vertex : sign.vertexes) {
        vertex = vertex * trackDirectionScale;
    }
    trackDirection = host->createHelper("TrackDirection", driveGear->node, sign, nullptr);
    if (trackDirection) {
        host->setTransform(trackDirection, 0.0, Matrix());
        dressRigHelper(*host, trackDirection, {255, 255, 255});
    }
}

CNode* CViduvaZizivObject::createTemplateStep(const Matrix& m, double t) {
    CNode* node = host->createHelper("templateStep", chassi->node, CMesh_StepMesh(), nullptr);
    if (!node) {
        host->messageBox("Could not create TemplateStep", "", 0);
        return nullptr;
    }
    host->setTransform(node, t, m);
    dressRigHelper(*host, node, {58, 133, 210});
    return node;
}

void CViduvaZizivObject::onStart(double t) {
    recording = true;
    frameTurn.reset();
    keepTracksForUndo();
    const double next = t + host->getStepLength();
    if (chain) {
        for (const std::unique_ptr<CChain::Step>& step : chain->steps) {
            step->previousGear = gearAt(step->previousGearName(t));
            step->nextGear = gearAt(step->nextGearName(t));
            step->gearContact = gearAt(step->gearContactName(t));
            step->linVelocity.truncate(next);
            step->previousGearName.truncate(next);
            step->nextGearName.truncate(next);
            step->gearContactName.truncate(next);
        }
    }
    driveDirectionClockwise.truncate(next);
    if (hideHelpersDuringRecording || hideHelpers) {
        hideAllHelpers();
    }
    firstFrame = true;
}

// Undoing the take takes the steps' keys out of the scene; their tracks, which the next take's
// start and the save data read, go back with them.
void CViduvaZizivObject::keepTracksForUndo() {
    host->addUndo(new CVariableModUndo<util::AVar_Linear<bool>>(driveDirectionClockwise));
    if (!chain) {
        return;
    }
    for (const std::unique_ptr<CChain::Step>& step : chain->steps) {
        host->addUndo(new CVariableModUndo<util::AVar_Linear<Vector3>>(step->linVelocity));
        for (util::AVar_Linear<int>* track :
             {&step->nextGearName, &step->previousGearName, &step->gearContactName}) {
            host->addUndo(new CVariableModUndo<util::AVar_Linear<int>>(*track));
        }
    }
}

void CViduvaZizivObject::onFrame(double t) {
    const double turn = getDriveGearAngleChange(t);
    if (turn != 0) {
        driveDirectionClockwise.set(t, turn > 0);
    }
    for (std::size_t index = 1; index < gears.size(); ++index) {
        gears[index]->updateSceneTransform(t);
    }
    // A chassis without size has no space to move the steps in: they stay where they stood.
    const bool stepsMove = chain && !chassisScaledToNothing(t);
    for (std::size_t index = 0; stepsMove && index < chain->steps.size(); ++index) {
        chain->steps[index]->updateSceneTransform(t);
        solveStepContacts(t, static_cast<int>(index));
    }
    firstFrame = false;
}

void CViduvaZizivObject::onEnd(double) {
    recording = false;
    endTail();
    dressBareSteps();
}

void CViduvaZizivObject::dressBareSteps() {
    if (!chain) {
        return;
    }
    std::vector<CNode*> nodes;
    for (const std::unique_ptr<CChain::Step>& step : chain->steps) {
        nodes.push_back(step->node);
    }
    copyTemplateChildren(templateStep, nodes);
}

std::vector<CNode*> CViduvaZizivObject::helperNodes() {
    std::vector<CNode*> nodes;
    for (const CGear* gear : gears) {
        nodes.push_back(gear->node);
    }
    nodes.push_back(templateStep);
    nodes.push_back(chassi ? chassi->node : nullptr);
    nodes.push_back(trackDirection);
    if (chain) {
        for (const std::unique_ptr<CChain::Step>& step : chain->steps) {
            nodes.push_back(step->node);
        }
    }
    return nodes;
}

Vector3 CViduvaZizivObject::getStepDimensions(double t) {
    Vector3 size(stepBaseSize[0], stepBaseSize[1], stepBaseSize[2]);
    if (CSnapshot* snapshot = host->acquire(templateStep, t)) {
        const Vector3 scale = snapshot->getWorldTransform().getScaleVector();
        host->release(snapshot);
        size = Vector3(size.x * scale.x, size.y * scale.y, size.z * scale.z);
    }
    return size;
}

void CViduvaZizivObject::getDirections(CGear* a, CGear* b, Vector3& dir, Vector3& normal, Vector3& offsetA,
                                       Vector3& offsetB, double t) {
    const Matrix chassis = chassi->getWorldTransform(t);
    const Matrix toChassis = chassis.inverse();
    const Vector3 centreA = (toChassis * a->getWorldTransform(t)).getTranslation();
    const Vector3 centreB = (toChassis * b->getWorldTransform(t)).getTranslation();
    const Vector3 d = centreB - centreA;
    const double halfThickness = getStepDimensions(t).y / 2;
    const double chassisDepth = chassis.getScaleVector().z;
    const double radiusA = (a->innerGear ? 1 : -1) * (a->getRadius(t) + halfThickness) / chassisDepth;
    const double radiusB = (b->innerGear ? 1 : -1) * (b->getRadius(t) + halfThickness) / chassisDepth;
    // Two gears on one centre have no run between them; the normal then falls back to (0, 1, 0).
    normal = commonTangentNormal(d, radiusA - radiusB);
    offsetA = normal * radiusA;
    offsetB = normal * radiusB;
    dir = d + offsetB - offsetA;
}

// A rig scaled to nothing has no length, and its chassis's space no inverse to measure in.
double CViduvaZizivObject::calculateTrackLength(double t) {
    const std::size_t count = gears.size();
    if (count == 0 || chassisScaledToNothing(t)) {
        return 0;
    }
    if (count == 1) {
        return 2 * util::pi * gears[0]->getRadius(t);
    }
    const double halfThickness = getStepDimensions(t).y / 2;
    const double chassisDepth = chassi->getWorldTransform(t).getScaleVector().z;
    Vector3 runIn, normalIn, offsetA, offsetB;
    getDirections(gears[0], gears[1], runIn, normalIn, offsetA, offsetB, t);
    if (!gears[1]->innerGear) {
        normalIn = normalIn * -1.0;
    }
    double length = 0;
    for (std::size_t index = 0; index < count; ++index) {
        CGear* current = gears[(index + 1) % count];
        CGear* following = gears[(index + 2) % count];
        const Vector3 arriving = normalIn.normalized();
        const Vector3 previousRun = runIn;
        getDirections(current, following, runIn, normalIn, offsetA, offsetB, t);
        if (!current->innerGear) {
            normalIn = normalIn * -1.0;
        }
        const Vector3 leaving = normalIn.normalized();
        const double between = std::acos(std::clamp(leaving.dot(arriving), -1.0, 1.0));
        const Vector3 out = runIn.normalized();
        const Vector3 in = previousRun.normalized();
        double wrap = between;
        if (!current->innerGear) {
            if (out.dot(arriving) > 0 || in.dot(leaving) < 0) {
                wrap = 2 * util::pi - between;
            }
        } else if (out.dot(in) >= 0 && out.dot(arriving) >= 0) {
            wrap = 0;
        } else if (out.dot(arriving) >= 0 || in.dot(leaving) < 0) {
            wrap = 2 * util::pi - between;
        }
        if (current->innerGear != following->innerGear) {
            normalIn = normalIn * -1.0;
        }
        length += wrap * (current->getRadius(t) + halfThickness) + previousRun.getLength() * chassisDepth;
    }
    return length;
}

int CViduvaZizivObject::calculateNrSteps(double t) {
    if (scaledToNothing(t)) {
        return 0;
    }
    const double length = calculateTrackLength(t);
    const double stepLength = getStepDimensions(t).z;
    const double gap = stepGap < -stepLength ? 0 : stepGap;
    const double count = length / (stepLength + gap);
    if (!std::isfinite(count) || count < INT_MIN || count >= static_cast<double>(INT_MAX) + 1) {
        return 0;
    }
    return static_cast<int>(count);
}

double CViduvaZizivObject::calculateGap(double t) {
    if (nrSteps <= 0) {
        return 0.0;
    }
    const double length = calculateTrackLength(t);
    const double stepLength = getStepDimensions(t).z;
    // A closed loop of n steps has n gaps, the last between the final step and the first.
    const double gap = (length - nrSteps * stepLength) / nrSteps;
    return gap < -stepLength ? stepLength : gap;
}

} // namespace kiv::mrl::addon
