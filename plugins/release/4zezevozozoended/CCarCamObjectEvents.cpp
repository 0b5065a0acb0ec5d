#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/CNode.h"
#include "sdk/CREEventUndo.h"
#include "sdk/CSnapshot_Mesh.h"

#include <array>
#include <string>

namespace kiv::mrl::addon {

namespace {

// The tool's own undo records replay a check box with these in front of its label.
const std::string undoPrefix = "REALUNDO";
const std::string redoPrefix = "REALREDO";

// The check boxes whose changes can be undone; "Wireframe Mode" has no box of its own in the
// panel, but templates and scripts send it.
const std::array<std::string, 5> visibilityLabels = {
    "Hide Helpers", "Hide Driver Camera", "Hide TopView Camera", "Hide Follow Camera", "Wireframe Mode"};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

void setHidden(SceneNode& node, bool hidden) {
    if (hidden) {
        node.hide();
    } else {
        node.show();
    }
}

bool isVisibilityLabel(const std::string& label) {
    for (const std::string& visibility : visibilityLabels) {
        if (label == visibility) {
            return true;
        }
    }
    return false;
}

} // namespace

void CCarCamObject::onEvent(const std::string& label) {
    if (startsWith(label, undoPrefix) || startsWith(label, redoPrefix)) {
        applyVisibilityEvent(label.substr(undoPrefix.size()), startsWith(label, undoPrefix));
        return;
    }
    if (isVisibilityLabel(label)) {
        host->addUndo(new CREEventUndo(this, undoPrefix + label, redoPrefix + label));
        applyVisibilityEvent(label, false);
        return;
    }
    if (label == "Turn Base (Back Wheel Relative)") {
        onTurnBaseEvent();
    } else if (label == "Re-Initialize Car Attributes") {
        onReInitialize();
    } else if (label == cCarCam.pcInput[CCarCam::GAS_PEDAL].name + " Maximum" || label == "Multiplier" ||
               label == "Acceleration (scale relative)") {
        calculateGauges();
    } else if (label == "Use Fast Ray Cast") {
        if (!bUseStaticMesh) {
            bStoreGroundMeshData = false;
            myUpdateConfigDlg();
        }
    } else if (label == "Store Ground Mesh Data") {
        onStoreGroundMeshData();
    }
}

// The member still holds what the user set; an undo applies the opposite of it.
void CCarCamObject::applyVisibilityEvent(const std::string& label, bool opposite) {
    if (label == "Hide Helpers") {
        if (bHideHelpers != opposite) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
    } else if (label == "Hide Driver Camera") {
        setHidden(cDriverCamNode, bHideDriverCam != opposite);
    } else if (label == "Hide TopView Camera") {
        setHidden(cTopViewCamNode, bHideTopViewCam != opposite);
    } else if (label == "Hide Follow Camera") {
        setHidden(cFollowCamNode, bHideFollowCam != opposite);
    } else if (label == "Wireframe Mode") {
        setWireframeMode(bWireframeMode != opposite);
    } else {
        return;
    }
    host->updateFrame();
}

// The turn base stands on the ground base pose: the turn-base helper's rotation and the base box's
// position, as they are now.
void CCarCamObject::onTurnBaseEvent() {
    if (!bTurnBaseFirstEvent) {
        const double t = host->getTime();
        cTurnBaseNode.mWorld = cTurnBaseNode.getWorldTransform(t);
        cCarBodyNode.mWorld = cCarBodyNode.getWorldTransform(t);
        cCarCam.qGroundBaseRot = util::Quat<double>(cTurnBaseNode.mWorld);
        cCarCam.vGroundBasePoint = cBaseMeshNode.getWorldTransform(t).getTranslation();
        cTurnBaseNode.updateSceneTransform(t);
        host->updateFrame();
    }
    bTurnBaseFirstEvent = false;
}

void CCarCamObject::onReInitialize() {
    bFirstTime = true;
    dInitialVelocity = 0;
    dCurrentVelocityGauge = 0;
    dCurrentVelocityPercentGauge = 0;
    myUpdateConfigDlg();
}

void CCarCamObject::onStoreGroundMeshData() {
    if (bStoreGroundMeshData && !storeGroundMesh()) {
        bStoreGroundMeshData = false;
    }
    if (!bStoreGroundMeshData) {
        cMesh_storedGroundMesh = util::CMesh();
    }
    myUpdateConfigDlg();
}

bool CCarCamObject::storeGroundMesh() {
    CNode* surface = cGravityDirectionNode.node ? cGravityDirectionNode.node->acquireParent() : nullptr;
    if (!surface) {
        host->messageBox("No ground mesh available", "Error", 0);
        return false;
    }
    const double t = host->getTime();
    bool stored = false;
    if (CSnapshot_Mesh* mesh = host->acquireMesh(surface, t)) {
        cMesh_storedGroundMesh = mesh->getMesh();
        host->release(mesh);
        // A coordinate that is not finite could be saved but never read back.
        if (cMesh_storedGroundMesh.faces.size() < 3 || !cMesh_storedGroundMesh.hasFiniteCoordinates()) {
            host->messageBox("Mesh Invalid", "Error", 0);
        } else {
            mBulletGroundMesh = host->getWorldTransform(surface, t);
            if (!bUseStaticMesh) {
                cGroundOctaTree = util::CMesh::OctaTree(cMesh_storedGroundMesh);
            }
            stored = true;
        }
    } else {
        host->messageBox("Surface not a mesh", "Error", 0);
    }
    cGravityDirectionNode.node->release(surface);
    return stored;
}

} // namespace kiv::mrl::addon
