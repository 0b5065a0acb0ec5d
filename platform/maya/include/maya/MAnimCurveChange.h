#pragma once

#include <maya/MStatus.h>

#include <memory>
#include <unordered_set>
#include <vector>

namespace standin {
class Node;
struct AnimKey;
} // namespace standin

// Collects key edits made on animation curves so that they can be undone and redone together.
class MAnimCurveChange {
public:
    MAnimCurveChange();
    ~MAnimCurveChange();
    MAnimCurveChange(const MAnimCurveChange&) = delete;
    MAnimCurveChange& operator=(const MAnimCurveChange&) = delete;

    MStatus undoIt();
    MStatus redoIt();
    bool isInteractive() const { return false; }

    // Called before a curve's keys change.
    void recordBefore(const std::shared_ptr<standin::Node>& curve);
    // Called before a key is added to a curve (or replaces the one at its time). Only the key is
    // kept, not the whole curve: a take keys a curve every frame, each key its own change.
    void recordKeyAdded(const std::shared_ptr<standin::Node>& curve, const standin::AnimKey& key);

private:
    struct KeyAdded;
    struct CurveKeys;

    // The edits in the order made, each kind in its own list of plain records: a take adds a key
    // to every curve every frame. Undoing the curves kept whole and then the added keys, each
    // backwards, undoes every curve's edits backwards: a curve's added keys all come before its
    // whole keys are kept, and no edit touches another curve.
    std::vector<KeyAdded> keysAdded_;
    std::vector<CurveKeys> curvesKept_;
    // The curves whose whole keys an edit keeps: later edits of theirs need no record.
    std::unordered_set<const standin::Node*> wholeCurves_;
    bool undone_ = false;
};
