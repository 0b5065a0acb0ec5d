/*
 * Turns panel events into changes of the rig between takes. An event is first matched against the
 * visibility boxes, whose state is applied straight to the nodes; other labels are handled only
 * when the event is an edit. Edits can move the ground base pose, reset the start of the
 * simulation, recompute the gauges, or take and drop a stored copy of the ground mesh. That copy
 * and its placement are what the ray-test world is later built from.
 */
#include "4zezevozozoended/CCarCamObject.h"

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

#include <string>

namespace kiv::mrl::addon {

namespace {

void setHidden(SceneNode& node, bool hidden) {
    if (hidden) {
        node.hide();
    } else {
        node.show();
    }
}

} // namespace

void CCarCamObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    // Tested before the event's kind, so that a visibility box also responds to events that are
    // not edits.
    if (const bool* box = visibilityBoxOf(event.label)) {
        applyVisibilityEvent(event.label, undoableCheckboxState(event, *box, *host, this));
        return;
    }
    if (event.kind != PanelEvent::Kind::Edit) {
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

// "Wireframe Mode" has no box of its own in the panel, but templates and scripts send it.
const bool* CCarCamObject::visibilityBoxOf(const std::string& label) const {
    // Null means the label is no visibility event, and onEvent then goes on to its other labels.
    return label == "Hide Helpers"          ? &bHideHelpers
           : label == "Hide Driver Camera"  ? &bHideDriverCam
           : label == "Hide TopView Camera" ? &bHideTopViewCam
           : label == "Hide Follow Camera"  ? &bHideFollowCam
           : label == "Wireframe Mode"      ? &bWireframeMode
                                            : nullptr;
}

void CCarCamObject::applyVisibilityEvent(const std::string& label, bool on) {
    if (label == "Hide Helpers") {
        if (on) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
    } else if (label == "Hide Driver Camera") {
        setHidden(cDriverCamNode, on);
    } else if (label == "Hide TopView Camera") {
        setHidden(cTopViewCamNode, on);
    } else if (label == "Hide Follow Camera") {
        setHidden(cFollowCamNode, on);
    } else {
        // Only "Wireframe Mode" gets here, since visibilityBoxOf turns away labels without a box.
        setWireframeMode(on);
    }
    host->updateFrame();
}

// The turn base stands on the ground base pose: the turn-base helper's rotation and the base box's
// position, as they are now.
void CCarCamObject::onTurnBaseEvent() {
    // The first event only clears the flag and leaves the pose alone; later ones take it over.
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
    // Stays set until onFrame has completed a frame.
    bFirstTime = true;
    dInitialVelocity = 0;
    dCurrentVelocityGauge = 0;
    dCurrentVelocityPercentGauge = 0;
    myUpdateConfigDlg();
}

void CCarCamObject::onStoreGroundMeshData() {
    // A failed store clears the flag, so the next test also empties whatever the attempt left in
    // the copy.
    if (bStoreGroundMeshData && !storeGroundMesh()) {
        bStoreGroundMeshData = false;
    }
    if (!bStoreGroundMeshData) {
        // createCollisionObjects chooses the stored copy by its face count, not by the flag, so
        // the copy itself must be emptied.
        cMesh_storedGroundMesh = util::CMesh();
    }
    myUpdateConfigDlg();
}

bool CCarCamObject::storeGroundMesh() {
    // A parent acquired here must go back through release, so every path after the null test runs
    // on to the end.
    CNode* surface = cGravityDirectionNode.node ? cGravityDirectionNode.node->acquireParent() : nullptr;
    if (!surface) {
        host->messageBox("No ground mesh available", "", 0);
        return false;
    }
    const double t = host->getTime();
    bool stored = false;
    if (CSnapshot_Mesh* mesh = host->acquireMesh(surface, t)) {
        cMesh_storedGroundMesh = mesh->getMesh();
        host->release(mesh);
        // A coordinate that is not finite could be saved but never read back.
        if (cMesh_storedGroundMesh.faces.size() < 3 || !cMesh_storedGroundMesh.hasFiniteCoordinates()) {
            // Faces are a flat list of indices, three per triangle: 6 entries make two triangles,
            // and 2 make none.
            host->messageBox("Mesh Invalid", "", 0);
        } else {
            // Read at the same time as the mesh, so that copy and placement belong together even
            // if the surface moves later.
            mBulletGroundMesh = host->getWorldTransform(surface, t);
            if (!bUseStaticMesh) {
                cGroundOctaTree = util::CMesh::OctaTree(cMesh_storedGroundMesh);
            }
            stored = true;
        }
    } else {
        host->messageBox("Surface not a mesh", "", 0);
    }
    cGravityDirectionNode.node->release(surface);
    return stored;
}

} // namespace kiv::mrl::addon
