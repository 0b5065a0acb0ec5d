/*
 * Tracks the gravity arrow and, at a take's start, gathers the ground surfaces attached to it. The
 * start first examines the arrow's parent, which may turn fast ray casting off, and then fills two
 * parallel lists of surface matrices and inverses. Updates refresh only the arrow's own matrix, so
 * the surface matrices stay as they were at the start.
 */
#include "4zezevozozoended/CGravityDirectionNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"
#include "common/WheelGroundProbe.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Mesh.h"

namespace kiv::mrl::addon {

namespace {

const char* const unsupportedSurface =
    "Support for this kind of surface has not yet been implemented for FAST RAYCAST for this adaptor. "
    "Fast raycast is therefore cancelled.\nContact support for more information on this issue.";

} // namespace

int CGravityDirectionNode::createNode() {
    const double length = parent->cCarCam.dBodyLength;
    createHelper(name, nullptr, util::CMesh(CMesh_GravityDirectionMesh()).transform(scaledBy(0.12)));
    // At the default length of 3.522 the arrow stands at z = -2.66, enlarged 3.522 times.
    setWorldTransformNow(movedBy(util::Vector3<double>(0, 0, -0.755 * length)) * scaledBy(length));
    setLook({224, 86, 86}, parent->bWireframeMode);
    return 1;
}

int CGravityDirectionNode::updateSceneTransform(double t) {
    mWorld_prev = mWorld;
    mWorld = getWorldTransform(t);
    return 0;
}

void CGravityDirectionNode::postInitialize(double t) {
    CCarCamObject& tool = *parent;
    bSurfaceCountReported = false;
    CNode* arrowParent = node ? node->acquireParent() : nullptr;
    mParentIsBody = false;
    tool.cMesh_arrowParentAtStart.reset();
    if (arrowParent) {
        if (CSnapshot_Mesh* mesh = host().acquireMesh(arrowParent, t)) {
            if (tool.bUseStaticMesh) {
                tool.cMesh_arrowParentAtStart = mesh->getMesh();
                // A mesh without vertexes cannot serve the fast ray cast, so the option goes off,
                // the ray multiplier returns to 1 and the panel is refreshed.
                if (tool.cMesh_arrowParentAtStart->vertexes.empty()) {
                    host().messageBox(unsupportedSurface, "UNSUPPORTED SURFACE TYPE", 0);
                    tool.bUseStaticMesh = false;
                    tool.iRayMultiplier = 1;
                    tool.myUpdateConfigDlg();
                }
            }
            host().release(mesh);
        }
        mParentIsBody = arrowParentIsBody(node, arrowParent, tool.cCarBodyNode.node);
    }
    mParentMesh.clear();
    mParentMesh_inv.clear();
    // Stored ground replaces the scene's surfaces: exactly one entry, with parent and children
    // ignored.
    if (tool.bStoreGroundMeshData) {
        addSurface(tool.mBulletGroundMesh);
        mParentIsBody = false;
    } else {
        // The parent, when it counts as ground, takes index 0 and the children follow in order;
        // otherwise the first child found takes index 0.
        if (arrowParent && !mParentIsBody) {
            addSurface(host().getWorldTransform(arrowParent, t));
        }
        for (int i = 0; node && i < node->getChildren(); ++i) {
            if (CNode* child = node->acquireChild(i)) {
                addSurface(host().getWorldTransform(child, t));
                node->release(child);
            }
        }
    }
    // Gives the fast ray cast an identity entry when no surface was found, so index 0 exists.
    if (mParentMesh.empty() && tool.bUseStaticMesh) {
        addSurface(util::Matrix<double>());
    }
    if (arrowParent) {
        node->release(arrowParent);
    }
}

// Both lists grow together, so an index names the same surface in each.
void CGravityDirectionNode::addSurface(const util::Matrix<double>& world) {
    mParentMesh.push_back(world);
    mParentMesh_inv.push_back(world.inverse());
}

} // namespace kiv::mrl::addon
