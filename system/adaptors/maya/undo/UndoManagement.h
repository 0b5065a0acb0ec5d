#pragma once

#include "sdk/CUndo.h"

#include "kiv/util/Singleton.h"

#include <cstddef>
#include <string>
#include <vector>

class MAnimCurveChange;

namespace kiv::mrl::adaptor::maya {

// The adaptor's undo stack, bridged to the host's undo queue. Units are put inside numbered
// brackets; each accepted bracket that put anything becomes one host undo entry, the command
// "VexloUndoWrapperII -id N", whose undo and redo step the stack by one bracket and whose end frees
// the bracket's units. Stack and host queue are in the same order, so the host's newest entry is
// always the stack's top bracket.
class UndoManagement : public util::Singleton<UndoManagement> {
public:
    // An entry of the stack; it knows the bracket that put it.
    class UndoUnit : public CUndo {
    public:
        // A label for diagnostics.
        virtual std::string Name() const = 0;

        int bracketId = -1;
        // The name the bracket was begun with.
        std::string bracketLabel;

    protected:
        ~UndoUnit() override = default;
    };

    UndoManagement() = default;
    UndoManagement(const UndoManagement&) = delete;
    UndoManagement& operator=(const UndoManagement&) = delete;
    ~UndoManagement();

    // Opens a bracket with the next identifier; ignored while a bracket is open or units run.
    void Begin(const std::string& name);
    // Closes the bracket; one host entry when it put units and no skip applies.
    void Accept(const std::string& name);
    // Closes the bracket and undoes the units it put, without a host entry.
    void Cancel();
    // Closes the bracket and forgets the units it put: its changes stay, as no step of the host's
    // undo queue, so no undo can take them back.
    void Settle();
    // Takes the unit into the open bracket, cutting off the undone units; destroys it and answers
    // false when no bracket is open or units run.
    bool Put(UndoUnit* unit);
    // One bracket back or forward: the newest applied, or the oldest undone.
    void Undo();
    void Redo();

    // The host forgot the entry of that bracket.
    void deleteUndos(int id);
    // Whether an applied unit carries the id.
    bool idBeforePtr(int id) const;
    // The host dropped its oldest entries up to that bracket: their applied units go.
    void cropUndoStack(int id);
    // The host forgot a redo entry: the undone units of that bracket go.
    void deleteAndBranch(int id);
    // Empties the stack and starts the identifiers anew.
    void Reset();

    bool Recording() const { return recording; }
    bool Running() const { return running; }

    // From the adaptor's preparation of a take or re-simulation to its stop: the host's undo and redo
    // must wait meanwhile, since the stack takes nothing back while the take's bracket is open.
    void beginTake();
    void endTake() { takeRunning = false; }
    bool isTakeRunning() const { return takeRunning; }
    // Whether undo and redo of any kind must wait now, for a take or re-simulation runs; the first
    // refusal of a take tells the user why.
    bool refusesUndo();

    // Key edits between the outermost begin and its end become one unit; inside, the edits go to
    // keyChange. An outermost begin right after the end of another in the same bracket, with no unit
    // put, undone or dropped between, adds to that one's unit: a take keys each transform in a key
    // bracket of its own, frame after frame. Returns the new depth.
    int beginKeyModification();
    void endKeyModification();
    MAnimCurveChange* getKeyChange() const { return keyChange; }

    // Whether the host entry of that bracket is being made right now: only such an entry belongs to
    // the stack, any other wrapper command (typed by a user) must change nothing.
    bool isIssuing(int id) const { return issuingId == id && id != noBracket; }
    // No further host entries: the stack is about to be dropped with the plug-in.
    void stopHostEntries() { hostEntries = false; }
    // The plug-in is loaded again into a library the host kept mapped: host entries are made again.
    void startHostEntries() { hostEntries = true; }
    // The label of the bracket a redo would bring back; empty when nothing is undone.
    std::string nextRedoLabel() const {
        return position < units.size() ? units[position]->bracketLabel : std::string();
    }
    // The units in stack order, applied ones first.
    const std::vector<UndoUnit*>& getUnits() const { return units; }
    // The units held, applied, undone and cut off.
    std::size_t unitCount() const { return units.size() + branchedUnits.size(); }

    // The bracket that must get no host entry of its own (its units ride on a host command), or -1.
    int skipId = noBracket;
    // The newest bracket's identifier; -1 before the first.
    int currentId = noBracket;

private:
    static constexpr int noBracket = -1;

    static void destroy(UndoUnit* unit) { unit->destroyMe(); }
    void destroyAll(std::vector<UndoUnit*>& list);
    void issueHostEntry();

    bool bracketEmpty = true;
    std::vector<UndoUnit*> units;
    std::vector<UndoUnit*> branchedUnits;
    // The number of applied units, at the bottom of units.
    std::size_t position = 0;
    std::string bracketName;
    bool recording = false;
    bool running = false;
    // Whether an outermost key bracket may add to the newest key unit.
    bool continuesKeyUnit() const;
    // Units are undone, redone or dropped: the newest key unit takes no more edits.
    void closeKeyUnit();

    int keyDepth = 0;
    MAnimCurveChange* keyChange = nullptr;
    // The newest unit of key edits; it takes more while it stands applied at the top of the open
    // bracket. Null once units are undone, redone or dropped.
    UndoUnit* latestKeyUnit = nullptr;
    MAnimCurveChange* latestKeyChange = nullptr;
    // Whether keyChange belongs to latestKeyUnit, the edits adding to it.
    bool keyChangeStacked = false;
    int issuingId = noBracket;
    bool hostEntries = true;
    bool takeRunning = false;
    bool refusalTold = false;
};

} // namespace kiv::mrl::adaptor::maya
