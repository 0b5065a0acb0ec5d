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
    class Edit;
    class CurveKeys;
    class KeyAdded;

    // In the order made; undone backwards.
    std::vector<std::unique_ptr<Edit>> edits_;
    // The curves whose whole keys an edit keeps: later edits of theirs need no record.
    std::unordered_set<const standin::Node*> wholeCurves_;
    bool undone_ = false;
};
