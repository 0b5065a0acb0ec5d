/*
 * Holds executed commands in order and walks back and forth through them. position_ counts the
 * commands that are done: those before it can be undone, those from it on can be redone. Undo and
 * redo refuse to run inside one another, ask the hub for leave, and move position_ once the
 * command has succeeded.
 */
#include <standin/UndoQueue.h>

#include <standin/MessageHub.h>
#include <standin/Output.h>

#include <maya/MPxCommand.h>

#include <vector>

namespace standin {

UndoQueue& UndoQueue::instance() {
    static UndoQueue queue;
    return queue;
}

// Takes ownership and discards what could be redone: with 5 commands and position_ at 3, the last
// 2 go and the new one becomes the fourth.
void UndoQueue::append(std::unique_ptr<MPxCommand> command) {
    // Taken out of the queue before they are destroyed: their destructors may call back into the host.
    std::vector<std::unique_ptr<MPxCommand>> cut;
    while (commands_.size() > position_) {
        cut.push_back(std::move(commands_.back()));
        commands_.pop_back();
    }
    commands_.push_back(std::move(command));
    position_ = commands_.size();
    cut.clear();
    applyLimit();
}

void UndoQueue::applyLimit() {
    // Keeps the dropped commands alive until the return, so that their destructors run when the
    // queue and position_ agree again.
    std::vector<std::unique_ptr<MPxCommand>> dropped;
    while (!infinite_ && commands_.size() > limit_) {
        dropped.push_back(std::move(commands_.front()));
        commands_.pop_front();
        if (position_ > 0)
            --position_;
    }
}

MStatus UndoQueue::undo() {
    if (running())
        return MStatus(MStatus::kFailure, "the undo queue is already undoing or redoing");
    if (position_ == 0) {
        Output::warning("There are no more commands to undo.");
        return MStatus::kSuccess;
    }
    if (!MessageHub::instance().allows("BeforeUndo"))
        return MStatus::kFailure;
    undoing_ = true;
    const MStatus status = commands_[position_ - 1]->undoIt();
    undoing_ = false;
    // A failed undo leaves position_ alone, so the next call tries the same command again.
    if (!status)
        return status;
    --position_;
    return MStatus::kSuccess;
}

MStatus UndoQueue::redo() {
    if (running())
        return MStatus(MStatus::kFailure, "the undo queue is already undoing or redoing");
    if (position_ >= commands_.size()) {
        Output::warning("There are no more commands to redo.");
        return MStatus::kSuccess;
    }
    if (!MessageHub::instance().allows("BeforeRedo"))
        return MStatus::kFailure;
    redoing_ = true;
    const MStatus status = commands_[position_]->redoIt();
    redoing_ = false;
    if (!status)
        return status;
    ++position_;
    return MStatus::kSuccess;
}

void UndoQueue::flush() {
    std::deque<std::unique_ptr<MPxCommand>> all;
    // Emptied first, so a destructor that calls back finds an empty queue. The commands then go
    // newest first.
    all.swap(commands_);
    position_ = 0;
    while (!all.empty())
        all.pop_back();
}

void UndoQueue::setLimit(size_t limit) {
    // At least 1, or append would drop the command it has just added.
    limit_ = limit > 0 ? limit : 1;
    applyLimit();
}

void UndoQueue::setInfinite(bool infinite) {
    infinite_ = infinite;
    applyLimit();
}

} // namespace standin
