#include "adaptors/maya/nodes/CMayaSnapshot.h"

#include "adaptors/maya/UnitMatrices.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/CTransformRestoreObj.h"

#include <maya/MFnTransform.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// The latest matrix inverted and what came of it: the rounds of a gun stand below one parent and
// are written one after another at the same time, each asking for the parent's inverse.
struct Inversion {
    Matrix matrix;
    Matrix inverse;
    bool invertible = false;
    bool held = false;
};

// Compared to the bit: a zero of the other sign may invert or multiply differently.
bool sameBits(const Matrix& one, const Matrix& other) {
    return std::memcmp(one.m, other.m, sizeof one.m) == 0;
}

bool inverted(const Matrix& matrix, Matrix& inverse) {
    static Inversion latest;
    if (!latest.held || !sameBits(latest.matrix, matrix)) {
        const double determinant = matrix.det();
        latest = Inversion{matrix, Matrix(), determinant != 0 && std::isfinite(determinant), true};
        if (latest.invertible) {
            latest.inverse = matrix.inverse();
        }
    }
    if (latest.invertible) {
        inverse = latest.inverse;
    }
    return latest.invertible;
}

// The latest product of two matrices and its factors, for the same reason.
class LatestProduct {
public:
    const Matrix& of(const Matrix& left, const Matrix& right) {
        if (!held || !sameBits(this->left, left) || !sameBits(this->right, right)) {
            this->left = left;
            this->right = right;
            product = left * right;
            held = true;
        }
        return product;
    }

private:
    Matrix left;
    Matrix right;
    Matrix product;
    bool held = false;
};

} // namespace

// Walking the hierarchy asks the host a function set per step and the registry per transform, on
// every transform read and write; a take reads the same few chains every frame.
const CMayaNode::AncestorChain& CMayaNode::ancestorChain() const {
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    const MObject transform = path.transform();
    if (ancestry.built && adaptor.hierarchyWatched() &&
        ancestry.hierarchyChanges == adaptor.hierarchyChanges() && ancestry.own.transform == transform) {
        return ancestry;
    }
    ancestry.hierarchyChanges = adaptor.hierarchyChanges();
    const auto twinned = [&adaptor](const MObject& onTransform) {
        adaptor.noteWalkedTransform(onTransform);
        return TwinnedTransform{onTransform, MFnTransform(onTransform).findPlug("matrix"),
                                adaptor.getNodesOnTransform(onTransform)};
    };
    ancestry.own = twinned(transform);
    ancestry.ancestors.clear();
    for (MObject ancestor = parentTransform(transform); !ancestor.isNull();
         ancestor = parentTransform(ancestor)) {
        ancestry.ancestors.push_back(twinned(ancestor));
    }
    ancestry.built = true;
    return ancestry;
}

Matrix CMayaNode::CMayaSnapshot::twinLocal(const TwinnedTransform& transform, double time, bool withOwner) {
    // A twin's object can leave the scene after the chain was walked during the host's message of
    // that removal, so each is asked again whether it still stands on the transform.
    for (const CMayaNode* node : transform.twins) {
        if ((!withOwner || node->getOwner()) && node->getPath().transform() == transform.transform) {
            return node->getTransformation(time);
        }
    }
    releaseHeldKeysOn(transform);
    return matrixAt(transform.matrix, time);
}

void CMayaNode::releaseHeldKeysOn(const TwinnedTransform& transform) {
    for (CMayaNode* node : transform.twins) {
        node->releaseHeldKeys();
    }
}

Matrix CMayaNode::CMayaSnapshot::ownLocal(const AncestorChain& chain) const {
    if (!mayaNode->isSnapshot()) {
        return mayaNode->getTransformation(time);
    }
    return twinLocal(chain.own, time, true);
}

Matrix CMayaNode::CMayaSnapshot::getTransform() {
    const AncestorChain& chain = mayaNode->ancestorChain();
    const Matrix local = ownLocal(chain);
    if (!chain.ancestors.empty()) {
        return local;
    }
    return defaultSystemInverse() * local;
}

void CMayaNode::CMayaSnapshot::setTransform(const Matrix& transform) {
    const AncestorChain& chain = mayaNode->ancestorChain();
    if (!chain.ancestors.empty()) {
        write(transform, chain);
        return;
    }
    write(defaultSystem() * transform, chain);
}

const CMayaNode::WorldRead* CMayaNode::CMayaSnapshot::heldWorldRead(std::uint64_t sceneEdits) const {
    const auto& reads = mayaNode->worldReads;
    const auto sameTime =
        std::find_if(reads.begin(), reads.end(), [this, sceneEdits](const auto& remembered) {
            return remembered && remembered->sceneEdits == sceneEdits && remembered->time == time;
        });
    if (sameTime == reads.end()) {
        return nullptr;
    }
    const WorldRead& read = **sameTime;
    const auto written = [&read](const CMayaNode* node) { return node->latestCacheWrite > read.cacheWrites; };
    const AncestorChain& chain = mayaNode->ancestorChain();
    if (written(mayaNode) || std::any_of(chain.own.twins.begin(), chain.own.twins.end(), written)) {
        return nullptr;
    }
    for (const TwinnedTransform& ancestor : chain.ancestors) {
        if (std::any_of(ancestor.twins.begin(), ancestor.twins.end(), written)) {
            return nullptr;
        }
    }
    return &read;
}

void CMayaNode::CMayaSnapshot::rememberWorldRead(const WorldRead& read) {
    std::size_t& latest = mayaNode->latestWorldRead;
    const std::optional<WorldRead>& latestRead = mayaNode->worldReads[latest];
    if (!latestRead || !(latestRead->time == read.time)) {
        latest = 1 - latest;
    }
    mayaNode->worldReads[latest] = read;
}

Matrix CMayaNode::CMayaSnapshot::getWorldTransform() {
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    const bool remembered = adaptor.remembersWorldReads();
    const std::uint64_t edits = adaptor.sceneEdits();
    const std::uint64_t cacheWrites = adaptor.cacheWrites();
    if (const WorldRead* held = remembered ? heldWorldRead(edits) : nullptr) {
        return held->world;
    }
    const AncestorChain& chain = mayaNode->ancestorChain();
    Matrix world = ownLocal(chain);
    for (const TwinnedTransform& ancestor : chain.ancestors) {
        world = twinLocal(ancestor, time, true) * world;
    }
    world = defaultSystemInverse() * world;
    if (remembered) {
        rememberWorldRead(WorldRead{edits, cacheWrites, time, world});
    }
    return world;
}

void CMayaNode::CMayaSnapshot::setWorldTransform(const Matrix& transform) {
    static LatestProduct belowAncestor;
    static LatestProduct intoParent;
    const AncestorChain& chain = mayaNode->ancestorChain();
    Matrix fromRoot;
    for (const TwinnedTransform& ancestor : chain.ancestors) {
        Matrix inverse;
        if (!inverted(twinLocal(ancestor, time, false), inverse)) {
            return;
        }
        fromRoot = belowAncestor.of(fromRoot, inverse);
    }
    write(intoParent.of(fromRoot, defaultSystem()) * transform, chain);
}

void CMayaNode::CMayaSnapshot::write(const Matrix& local, const AncestorChain& chain) {
    MayaAdaptorInterface& adaptor = *MayaAdaptorInterface::instance();
    mayaNode->forgetKeyedPose();
    // The others' keys go in first, in the order they were written.
    for (CMayaNode* twin : chain.own.twins) {
        twin->forgetKeyedPose();
        if (twin != mayaNode) {
            twin->releaseHeldKeys();
        }
    }
    if (mayaNode->joinsTakeWhenWritten() && adaptor.isRecording()) {
        mayaNode->joinTakeAt(time);
    }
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
