#pragma once

namespace kiv::mrl {

// An undoable change that a tool or the core hands to the host inside an undo bracket. The host
// owns the record from then on, steps it through the history and destroys it through destroyMe.
class CUndo {
public:
    // The user undoes the step; first is true for a step of the history, false to re-apply the
    // state from when the record was made.
    virtual void undo(bool first) = 0;
    virtual void redo() = 0;
    virtual void destroyMe() { delete this; }

protected:
    virtual ~CUndo() = default;
};

} // namespace kiv::mrl
