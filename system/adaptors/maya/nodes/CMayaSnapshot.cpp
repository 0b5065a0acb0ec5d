#include "adaptors/maya/nodes/CMayaSnapshot.h"

#include "adaptors/maya/UnitMatrices.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/CTransformRestoreObj.h"

#include <maya/MFnTransform.h>

#include <cmath>

namespace kiv::mrl::adaptor::maya {

namespace {

using Matrix = util::Matrix<double>;

// The DAG parent of the transform while it is an ancestor transform; null at the scene's root,
// which holds no node. Asked of the parent object itself, so no path is built on every transform read
// and write; anything other than a transform below the root (a dead or unusual parent) is asked
// through its path, as ever.
MObject parentTransform(const MObject& transform) {
    const MObject parent = MFnDagNode(transform).parent(0);
    if (parent.isNull() || parent.hasFn(MFn::kWorld)) {
        return MObject();
    }
    if (parent.hasFn(MFn::kTransform)) {
        return parent;
    }
    MDagPath path;
    MFnDagNode(parent).getPath(path);
    if (path.length() == 0) {
        return MObject();
    }
    MStatus status;
    const MObject next = path.transform(&status);
    return status ? next : MObject();
}

bool atRoot(const MObject& transform) {
    return parentTransform(transform).isNull();
}

// The ancestor transforms of the transform, nearest first, up to the scene's root.
template <typename Visit> void forEachAncestor(const MObject& transform, Visit visit) {
    for (MObject ancestor = parentTransform(transform); !ancestor.isNull();
         ancestor = parentTransform(ancestor)) {
        if (!visit(ancestor)) {
            return;
        }
    }
}

// The local matrix of a host transform at the time, from the first registered node on it (with an
// owner, when asked) so that a recorded node answers from its cache, else from the host.
Matrix twinLocal(const MObject& transform, double time, bool withOwner) {
    if (const CMayaNode* node = MayaAdaptorInterface::instance()->getNodeOnTransform(transform, withOwner)) {
        return node->getTransformation(time);
    }
    return CMayaNode::getTransformation(MFnTransform(transform), time);
}

bool inverted(const Matrix& matrix, Matrix& inverse) {
    const double determinant = matrix.det();
    if (determinant == 0 || !std::isfinite(determinant)) {
        return false;
    }
    inverse = matrix.inverse();
    return true;
}

} // namespace

Matrix CMayaNode::CMayaSnapshot::ownLocal() const {
    if (!mayaNode->isSnapshot()) {
        return mayaNode->getTransformation(time);
    }
    return twinLocal(mayaNode->getPath().transform(), time, true);
}

Matrix CMayaNode::CMayaSnapshot::getTransform() {
    const Matrix local = ownLocal();
    if (!atRoot(mayaNode->getPath().transform())) {
        return local;
    }
    return defaultSystem().inverse() * local;
}

void CMayaNode::CMayaSnapshot::setTransform(const Matrix& transform) {
    if (!atRoot(mayaNode->getPath().transform())) {
        write(transform);
        return;
    }
    write(defaultSystem() * transform);
}

Matrix CMayaNode::CMayaSnapshot::getWorldTransform() {
    Matrix world = ownLocal();
    forEachAncestor(mayaNode->getPath().transform(), [this, &world](const MObject& ancestor) {
        world = twinLocal(ancestor, time, true) * world;
        return true;
    });
    return defaultSystem().inverse() * world;
}

void CMayaNode::CMayaSnapshot::setWorldTransform(const Matrix& transform) {
    Matrix fromRoot;
    bool invertible = true;
    forEachAncestor(mayaNode->getPath().transform(), [this, &fromRoot, &invertible](const MObject& ancestor) {
        Matrix inverse;
        invertible = inverted(twinLocal(ancestor, time, false), inverse);
        if (invertible) {
            fromRoot = fromRoot * inverse;
        }
        return invertible;
    });
    if (invertible) {
        write(fromRoot * defaultSystem() * transform);
    }
}

void CMayaNode::CMayaSnapshot::write(const Matrix& local) {
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    if (mayaNode->isKeyTransform() && adaptor.isRecording()) {
        mayaNode->storeTransform(local, time);
        return;
    }
    MFnTransform transform(mayaNode->getPath().transform());
    if (!adaptor.isEditAcceptingUndo()) {
        storeTransformNoKey(transform, local);
        return;
    }
    const MTransformationMatrix before = transform.transformation();
    storeTransformNoKey(transform, local);
    adaptor.addUndo(new CTransformRestoreObj(transform.object(), transform.transformation(), before));
}

} // namespace kiv::mrl::adaptor::maya
