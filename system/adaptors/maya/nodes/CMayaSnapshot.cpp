#include "adaptors/maya/nodes/CMayaSnapshot.h"

#include "adaptors/maya/UnitMatrices.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/CTransformRestoreObj.h"

#include <maya/MFnTransform.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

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

// Compared to the bit: a zero of the other sign may invert or multiply differently.
bool sameBits(const Matrix& one, const Matrix& other) {
    return std::memcmp(one.m, other.m, sizeof one.m) == 0;
}

// The matrix that takes a world transform into the parent's space, kept step by step for the latest
// chain of ancestors: the rounds of a gun stand below one parent and are written one after another
// at the same time. A step is worked out again, in the same operations, when its ancestor's transform
// or a step before it differs to the bit. A write asked for while another one reads its ancestors (a
// host message during the read) works it all out without the kept steps.
class IntoParent {
public:
    // None when an ancestor's transform cannot be inverted; the ancestors above it are not asked.
    template <typename LocalAt>
    std::optional<Matrix> of(std::size_t count, const LocalAt& localAt, const Matrix& system) {
        if (busy) {
            return workedOut(count, localAt, system);
        }
        busy = true;
        const bool invertible = keep(count, localAt, system);
        busy = false;
        return invertible ? std::optional<Matrix>(product) : std::nullopt;
    }

private:
    struct Step {
        Matrix local;
        Matrix fromRoot;
        bool invertible = false;
    };

    static Step stepBelow(const Matrix& fromRoot, const Matrix& local) {
        const double determinant = local.det();
        Step step{local, Matrix(), determinant != 0 && std::isfinite(determinant)};
        if (step.invertible) {
            step.fromRoot = fromRoot * local.inverse();
        }
        return step;
    }

    template <typename LocalAt>
    static std::optional<Matrix> workedOut(std::size_t count, const LocalAt& localAt, const Matrix& system) {
        Matrix fromRoot;
        for (std::size_t index = 0; index < count; ++index) {
            const Step step = stepBelow(fromRoot, localAt(index));
            if (!step.invertible) {
                return std::nullopt;
            }
            fromRoot = step.fromRoot;
        }
        return fromRoot * system;
    }

    template <typename LocalAt> bool keep(std::size_t count, const LocalAt& localAt, const Matrix& system) {
        bool held = productSystem == &system && steps.size() == count;
        steps.resize(count);
        for (std::size_t index = 0; index < count; ++index) {
            const Matrix local = localAt(index);
            Step& step = steps[index];
            if (!held || !sameBits(step.local, local)) {
                held = false;
                productSystem = nullptr;
                step = stepBelow(index == 0 ? Matrix() : steps[index - 1].fromRoot, local);
            }
            if (!step.invertible) {
                return false;
            }
        }
        if (!held) {
            product = (count == 0 ? Matrix() : steps.back().fromRoot) * system;
            productSystem = &system;
        }
        return true;
    }

    std::vector<Step> steps;
    // The system the product was worked out with, for the steps as they are; null for none.
    const Matrix* productSystem = nullptr;
    Matrix product;
    bool busy = false;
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
    return fromDefaultSystem(local);
}

void CMayaNode::CMayaSnapshot::setTransform(const Matrix& transform) {
    const AncestorChain& chain = mayaNode->ancestorChain();
    if (!chain.ancestors.empty()) {
        write(transform, chain);
        return;
    }
    write(intoDefaultSystem(transform), chain);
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
    world = fromDefaultSystem(world);
    if (remembered) {
        rememberWorldRead(WorldRead{edits, cacheWrites, time, world});
    }
    return world;
}

void CMayaNode::CMayaSnapshot::setWorldTransform(const Matrix& transform) {
    static IntoParent intoParent;
    const AncestorChain& chain = mayaNode->ancestorChain();
    const auto ancestorLocal = [&chain, this](std::size_t index) {
        return twinLocal(chain.ancestors[index], time, false);
    };
    if (const std::optional<Matrix> parentSpace =
            intoParent.of(chain.ancestors.size(), ancestorLocal, defaultSystem())) {
        write(*parentSpace * transform, chain);
    }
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
