#include <maya/MAnimCurveChange.h>

#include <standin/Node.h>

#include <optional>

namespace {

constexpr std::size_t transformChannelCount = 9;

} // namespace

// The curve's keys before its first edit; those after it are taken when it is undone, after the
// later edits of other records have been undone.
struct MAnimCurveChange::CurveKeys {
    explicit CurveKeys(const std::shared_ptr<standin::Node>& curve)
        : curve(curve), before(curve->curve().keys()) {}

    void undo() {
        after = curve->curve().keys();
        curve->curve().setKeys(before);
    }
    void redo() { curve->curve().setKeys(after); }

    std::shared_ptr<standin::Node> curve;
    std::vector<standin::AnimKey> before;
    std::vector<standin::AnimKey> after;
};

struct MAnimCurveChange::KeyAdded {
    KeyAdded(const std::shared_ptr<standin::Node>& curve, const standin::AnimKey& key)
        : curve(curve), added(key) {
        size_t index = 0;
        if (curve->curve().find(key.time, index))
            replaced = curve->curve().keys()[index];
    }

    void undo() {
        size_t index = 0;
        if (!curve->curve().find(added.time, index))
            return;
        if (replaced)
            curve->curve().mutableKeys()[index] = *replaced;
        else
            curve->curve().removeKey(index);
    }
    void redo() { curve->curve().addKey(added); }

    std::shared_ptr<standin::Node> curve;
    standin::AnimKey added;
    std::optional<standin::AnimKey> replaced;
};

MAnimCurveChange::MAnimCurveChange() = default;

MAnimCurveChange::~MAnimCurveChange() = default;

// An edit after a curve's whole keys were kept is covered by them.
void MAnimCurveChange::recordBefore(const std::shared_ptr<standin::Node>& curve) {
    if (wholeCurves_.insert(curve.get()).second)
        curvesKept_.emplace_back(curve);
    undone_ = false;
}

void MAnimCurveChange::recordKeyAdded(const std::shared_ptr<standin::Node>& curve,
                                      const standin::AnimKey& key) {
    if (wholeCurves_.count(curve.get()) == 0) {
        // A change mostly holds one transform's channels, keyed together: room for them at once
        // spares growing the list key by key.
        if (keysAdded_.capacity() == 0)
            keysAdded_.reserve(transformChannelCount);
        keysAdded_.emplace_back(curve, key);
    }
    undone_ = false;
}

MStatus MAnimCurveChange::undoIt() {
    if (undone_)
        return MStatus::kSuccess;
    for (auto it = curvesKept_.rbegin(); it != curvesKept_.rend(); ++it)
        it->undo();
    for (auto it = keysAdded_.rbegin(); it != keysAdded_.rend(); ++it)
        it->undo();
    undone_ = true;
    return MStatus::kSuccess;
}

MStatus MAnimCurveChange::redoIt() {
    if (!undone_)
        return MStatus::kSuccess;
    for (auto& edit : keysAdded_)
        edit.redo();
    for (auto& edit : curvesKept_)
        edit.redo();
    undone_ = false;
    return MStatus::kSuccess;
}
