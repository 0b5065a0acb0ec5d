#pragma once

#include <maya/MStatus.h>

#include <cstddef>
#include <memory>
#include <utility>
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
    // Called before keys are added at the time (seconds) or later, some maybe replacing keys there:
    // the keys before it stay as they are, so only those from it on are kept. A bulk add past a
    // curve's end keeps nothing.
    void recordKeysFrom(const std::shared_ptr<standin::Node>& curve, double time);
    // Called before a key is added to a curve (or replaces the one at its time). Only the key is
    // kept, not the whole curve: a take keys a curve every frame, each key its own change.
    void recordKeyAdded(const std::shared_ptr<standin::Node>& curve, const standin::AnimKey& key);

private:
    struct KeyAdded;
    struct CurveKeys;

    // The edits in the order made, each kind in its own list of plain records: a take adds a key
    // to every curve every frame. Undoing the kept keys and then the added keys, each backwards,
    // undoes every curve's edits backwards: a curve's added keys all come before its first kept
    // keys, later edits of a curve with kept keys keep theirs too, and no edit touches another curve.
    std::vector<KeyAdded> keysAdded_;
    std::vector<CurveKeys> curvesKept_;
    // How much of a curve's keys its edits keep so far: none (only the keys added), those from
    // some time on, or all, and then later edits need no record.
    enum class Kept : unsigned char { AddedKeys, KeysFrom, WholeCurve };
    // The curves with kept keys, looked up at every edit; open addressing, as a take's change can
    // hold thousands of curves and the change keeps each marked curve alive.
    class KeptCurves {
    public:
        Kept of(const standin::Node* curve) const;
        void mark(const standin::Node* curve, Kept kept);

    private:
        void grow();

        std::vector<std::pair<const standin::Node*, Kept>> slots_;
        std::size_t used_ = 0;
    };
    KeptCurves keptCurves_;
    bool undone_ = false;
};
