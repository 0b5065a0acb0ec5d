#pragma once

#include <maya/MStatus.h>

#include <memory>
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

private:
    struct CurveKeys;
    std::vector<std::unique_ptr<CurveKeys>> curves_;
    bool undone_ = false;
};
