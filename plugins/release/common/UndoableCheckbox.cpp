#include "common/UndoableCheckbox.h"

#include "sdk/CUndo.h"

#include <memory>
#include <optional>
#include <string>

namespace kiv::mrl::addon {

namespace {

// The state a box's effect takes in the replay under way. The tool hears only the box's label, and
// its box may have changed since the record was made; the record knows the state.
std::optional<bool> replayedState;

// Sets the replayed state for as long as it lives.
class StateReplay {
public:
    explicit StateReplay(bool state) : previous(replayedState) { replayedState = state; }
    ~StateReplay() { replayedState = previous; }
    StateReplay(const StateReplay&) = delete;
    StateReplay& operator=(const StateReplay&) = delete;

private:
    std::optional<bool> previous;
};

// The record of one change of a box: replays the label through the tool, with the state before the
// change on undo and the state after it on redo.
class CheckboxChangeUndo final : public CUndo {
public:
    CheckboxChangeUndo(CInterface::Callback* tool, const std::string& label, bool stateBefore, bool stateAfter)
        : replay(makeReplayUndo(tool, label)), stateBefore(stateBefore), stateAfter(stateAfter) {}

    void undo(bool first) override {
        const StateReplay state(stateBefore);
        replay->undo(first);
    }
    void redo() override {
        const StateReplay state(stateAfter);
        replay->redo();
    }

private:
    struct DestroyRecord {
        void operator()(CUndo* record) const { record->destroyMe(); }
    };

    std::unique_ptr<CUndo, DestroyRecord> replay;
    bool stateBefore;
    bool stateAfter;
};

} // namespace

bool undoableCheckboxState(const PanelEvent& event, bool box, CInterface& host, CInterface::Callback* tool) {
    return undoableCheckboxState(event, box, !box, host, tool);
}

bool undoableCheckboxState(const PanelEvent& event, bool box, bool before, CInterface& host,
                           CInterface::Callback* tool) {
    switch (event.kind) {
    case PanelEvent::Kind::Edit:
        host.addUndo(new CheckboxChangeUndo(tool, event.label, before, box));
        return box;
    case PanelEvent::Kind::Undo:
        return replayedState.value_or(!box);
    case PanelEvent::Kind::Redo:
        return replayedState.value_or(box);
    }
    return box;
}

} // namespace kiv::mrl::addon
