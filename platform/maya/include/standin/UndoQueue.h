#pragma once

#include <maya/MStatus.h>

#include <deque>
#include <memory>

class MPxCommand;

namespace standin {

// The undoable command objects, oldest first. Adding cuts off the undone ones and drops the oldest beyond
// the limit; both destroy the command objects.
class UndoQueue {
public:
    static constexpr size_t defaultLimit = 50;

    static UndoQueue& instance();

    void append(std::unique_ptr<MPxCommand> command);
    MStatus undo();
    MStatus redo();
    // Destroys every command object.
    void flush();

    void setLimit(size_t limit);
    size_t limit() const { return limit_; }
    void setInfinite(bool infinite);
    bool infinite() const { return infinite_; }

    size_t size() const { return commands_.size(); }
    // The number of applied commands.
    size_t position() const { return position_; }
    bool undoing() const { return undoing_; }
    bool redoing() const { return redoing_; }
    bool running() const { return undoing_ || redoing_; }

private:
    UndoQueue() = default;
    void applyLimit();

    std::deque<std::unique_ptr<MPxCommand>> commands_;
    size_t position_ = 0;
    size_t limit_ = defaultLimit;
    bool infinite_ = false;
    bool undoing_ = false;
    bool redoing_ = false;
};

} // namespace standin
