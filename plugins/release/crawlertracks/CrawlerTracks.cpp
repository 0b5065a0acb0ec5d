// The caterpillar-track rig's tool object: its lifecycle, its extensions and the template custom
// data, and the helpers a new rig is made with.
#include "crawlertracks/CrawlerTracks.h"

#include "crawlertracks/Track.h"

#include "common/HelperDressing.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kiv::mrl::addon {

namespace {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;

constexpr double helperScale = 0.45;
constexpr double trackDirectionScale = 5.175;
constexpr double newWheelRadius = 0.9;
constexpr HelperColour frameColour{224, 86, 86};
constexpr HelperColour trackDirectionColour{255, 255, 255};

bool has(const Element& element, const char* name) {
    return element.findCount(name) > 0;
}

// The leading decimal number of the text held to what the panel offers; 0 for text without one.
int stepCountOf(const std::string& text) {
    // Clamped while still a long, so the cast cannot overflow: "14 steps" gives 14, "-3" gives 0
    // and "5000" gives 1000.
    return static_cast<int>(
        std::clamp(std::strtol(text.c_str(), nullptr, 10), 0L, static_cast<long>(CrawlerTracks::mostSteps)));
}

void appendFlag(Element& to, const char* name, bool set) {
    if (set) {
        to << Tag(name);
    }
}

Element wheelElement(const char* kind, const CrawlerTracks::Wheel& wheel, bool withKinds) {
    Element element = Tag(kind);
    element << TagWithData("name", wheel.name);
    if (withKinds) {
        // A flag is stored by its presence alone, and inner is the default, so the negation here
        // has to match the one in createTemplateWheels.
        appendFlag(element, "outer", !wheel.innerWheel);
        appendFlag(element, "tracked", wheel.trackWheel);
    }
    appendFlag(element, "static", wheel.staticWheel);
    return element;
}

} // namespace

CrawlerTracks::CrawlerTracks(CreateParam* param) : CCamera(param) {}

// Removed wheels that came back are in a live list too; they are freed once, from there. The track
// and the ground leave the world before the world goes with `physics`; the step nodes stay.
CrawlerTracks::~CrawlerTracks() {
    if (track) {
        track->discard();
    }
    removeGroundFromScene();
    for (std::vector<Wheel*>* removed : {&removedWheels, &removedSupportWheels}) {
        for (Wheel* wheel : *removed) {
            const bool live = std::count(wheels.begin(), wheels.end(), wheel) > 0 ||
                              std::count(supportWheels.begin(), supportWheels.end(), wheel) > 0;
            if (!live) {
                wheel->destroyMe();
            }
        }
    }
    // Frees the drive wheel too, since onCreate enters it in wheels; it must not be deleted
    // separately.
    for (std::vector<Wheel*>* live : {&wheels, &supportWheels}) {
        for (Wheel* wheel : *live) {
            wheel->destroyMe();
        }
    }
}

std::intptr_t CrawlerTracks::execute(int code, void* argument) {
    if (code == ExtensionCode::GetCustomData) {
        *static_cast<Element*>(argument) = getCustomData();
    } else if (code == ExtensionCode::SetCustomData) {
        // Only stored here. createTemplateWheels reads it during onCreate and afterCreate reads it
        // later, so a template's data has to arrive before both to take effect.
        customData = *static_cast<const Element*>(argument);
    } else if (code == ExtensionCode::AfterCreate) {
        afterCreate();
    }
    return 0;
}

// The core sends AfterCreate to every tool it places, listed or not.
std::vector<int> CrawlerTracks::getExtensions() {
    return {ExtensionCode::GetCustomData, ExtensionCode::SetCustomData};
}

// The template's step nodes go; the new track is laid from the template's wheels.
void CrawlerTracks::afterCreate() {
    afterCreatePending = false;
    // Without "nrSteps" the template had no track laid, so there is nothing to rebuild. A loaded
    // rig gets its track from onLoad; just the settings of an old layout are replaced here.
    if (!has(customData, "nrSteps") || loadedFromSave) {
        if (loadedFromSave && oldSaveLayout) {
            resetTrackProperties();
            host->updateConfigDlg();
        }
        return;
    }
    nrSteps = stepCountOf(customData.find("nrSteps").getText());
    // A count of 3 looks for step0, step1 and step2; a name the host does not know is passed over.
    for (int index = 0; index < nrSteps; ++index) {
        if (CNode* step = host->getNode("step" + std::to_string(index))) {
            host->destroy(step, nullptr);
        }
    }
    // An accuracy of 0 counts as settings never filled in. It must not reach createScene, which
    // divides gravity by the squared accuracy.
    if (trackAccuracy == 0) {
        resetTrackProperties();
    }
    bringNodesToLife(0);
    // The track stays null when it is refused, for instance with fewer than two steps. The flag
    // decides whether getCustomData writes "nrSteps".
    if (track) {
        bulletInitialized = true;
    }
}

// These repeat the member initializers in the class, so a changed default has to be changed in
// both places. Density, gap and nrSteps are left alone, which lets the step count that afterCreate
// has just read survive the reset.
void CrawlerTracks::resetTrackProperties() {
    setSubFrames = false;
    rotationInput = 5.0;
    trackDamping = 2.0;
    trackTransDamping = 1.0;
    trackTwistDamping = 1.0;
    gravity = 40.0;
    trackAccuracy = 8;
    trackIterations = 1;
    subFrames = 10;
    flaccid = 0.01;
    transFlaccid = 1.5;
    twistFlaccid = 0.5;
    trackFriction = 1.0;
}

void CrawlerTracks::onTimeChange(double) {}

int CrawlerTracks::onCreate() {
    createFrame();
    // Made after the Frame, which carries the wheels, and entered first in wheels: getCustomData
    // and the track code count on the drive wheel being at index 0.
    driveWheel = new Wheel(this, "driveWheel", newWheelRadius, false, true, true, 0);
    wheels.push_back(driveWheel);
    driveWheel->recordOnlyWhenTurned();
    createTemplateWheels();
    host->updateConfigDlg();
    // 0.9225 is newWheelRadius 0.9 plus half the shown step's thickness of 0.045, the height at
    // which a step lies on top of a wheel centred at the origin.
    templateStepNode = createTemplateStep(movedBy(Vector3(0, 0.9225, 0)), 0);
    createGravityDirection();
    createTrackDirection();
    if (frameNode) {
        frameNode->select();
    }
    return 0;
}

Element CrawlerTracks::getCustomData() const {
    Element data = Tag("customdata");
    if (bulletInitialized) {
        data << TagWithData("nrSteps", nrSteps);
    }
    // Starts at 1 because onCreate makes the drive wheel itself; a record for it would give the
    // new rig a second one.
    for (std::size_t index = 1; index < wheels.size(); ++index) {
        data << wheelElement("wheel", *wheels[index], true);
    }
    for (const Wheel* wheel : supportWheels) {
        data << wheelElement("supportWheel", *wheel, false);
    }
    return data;
}

void CrawlerTracks::createFrame() {
    frameNode = host->createHelper("Frame", nullptr,
                                   CMesh_RelativeCageMesh().transform(scaledBy(helperScale)), nullptr);
    // Scaled by the inverse of the scene's unit, so that what is typed under it is in that unit.
    frameUnit = localLengthsPerSceneUnit();
    // With 100 local lengths to the scene's unit the Frame is scaled by 0.01. frameUnit has to be
    // set before any helper is placed through underFrame.
    host->setWorldTransform(frameNode, 0, scaledBy(1 / frameUnit));
    dressHelper(*host, frameNode, frameColour);
    keepOutOfAnimation(frameNode);
}

// The current name wins over the older one, which may be null. Since create returns nothing,
// helper must refer to the very member that create assigns.
void CrawlerTracks::bindHelper(CNode*& helper, const char* name, const char* olderName,
                               void (CrawlerTracks::*create)()) {
    helper = host->getNode(name);
    if (!helper && olderName) {
        helper = host->getNode(olderName);
    }
    if (helper) {
        keepOutOfAnimation(helper);
    } else {
        (this->*create)();
    }
}

// A loaded rig's Frame made anew carries its scale in its transform rather than in its mesh.
void CrawlerTracks::recreateFrame() {
    frameNode = host->createHelper("Frame", nullptr, CMesh_RelativeCageMesh(), nullptr);
    frameUnit = localLengthsPerSceneUnit();
    // The cage looks as large as createFrame's, where 0.45 is in the mesh and the transform holds
    // 1 / frameUnit. Here the 0.45 is in the transform, so nodes under this Frame inherit it as
    // well.
    host->setTransform(frameNode, 0, movedBy(Vector3(1.8, 0.9, 0)) * scaledBy(helperScale / frameUnit));
    dressHelper(*host, frameNode, frameColour);
    keepOutOfAnimation(frameNode);
}

void CrawlerTracks::recreateTemplateStep() {
    // Under a Frame that carries helperScale in its transform, 2.05 * 0.45 = 0.9225, the same
    // height that onCreate gives the step.
    templateStepNode = createTemplateStep(movedBy(Vector3(0, 2.05, 0)), 0);
}

void CrawlerTracks::createTemplateWheels() {
    for (int index = 0; index < customData.findCount("wheel"); ++index) {
        const Element& record = customData.find("wheel", index);
        const bool tracked = has(record, "tracked");
        // Records hold no radius, so each wheel starts at newWheelRadius. Tracked ones line up
        // behind the drive wheel in record order, which is the order the track visits them; the
        // others become support wheels.
        Wheel* wheel = new Wheel(this, record.find("name").getText(), newWheelRadius, has(record, "static"),
                                 !has(record, "outer"), tracked, 0);
        (tracked ? wheels : supportWheels).push_back(wheel);
    }
    for (int index = 0; index < customData.findCount("supportWheel"); ++index) {
        const Element& record = customData.find("supportWheel", index);
        supportWheels.push_back(new Wheel(this, record.find("name").getText(), newWheelRadius,
                                          has(record, "static"), !has(record, "outer"), false, 0));
    }
}

void CrawlerTracks::createGravityDirection() {
    gravityDirectionNode =
        host->createHelper("GravityDirection", frameNode,
                           CMesh_GravityDirectionMesh().transform(scaledBy(helperScale)), nullptr);
    host->setTransform(gravityDirectionNode, 0, underFrame(Matrix()));
    dressHelper(*host, gravityDirectionNode, frameColour);
    keepOutOfAnimation(gravityDirectionNode);
}

void CrawlerTracks::createTrackDirection() {
    // Parented to the drive wheel with an identity local transform, so it moves and turns with
    // that wheel. driveWheel must exist before this runs.
    trackDirectionNode =
        host->createHelper("TrackDirection", driveWheel->node,
                           CMesh_TrackDirectionMesh().transform(scaledBy(trackDirectionScale)), nullptr);
    host->setTransform(trackDirectionNode, 0, Matrix());
    dressHelper(*host, trackDirectionNode, trackDirectionColour);
    keepOutOfAnimation(trackDirectionNode);
}

} // namespace kiv::mrl::addon
