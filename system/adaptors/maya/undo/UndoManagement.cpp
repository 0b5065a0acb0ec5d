/*
 * Keeps the units in one list split by position: those below it are applied, those from it upward
 * are undone. Begin opens a numbered bracket, Put appends units stamped with its number, and
 * Accept has the host record one command for them; Undo and Redo then move position over the
 * neighbouring units of one number. The flags recording and running shut out calls that come at
 * the wrong time, so a unit that acts while it is undone adds nothing. Units held in the lists are
 * destroyed through destroyAll, which first stops key edits from going into the newest key unit.
 */
#include "adaptors/maya/undo/UndoManagement.h"

#include "adaptors/maya/undo/CAnimCurveRestoreObj.h"

#include <maya/MAnimCurveChange.h>
#include <maya/MGlobal.h>

#include <algorithm>

namespace kiv::mrl::adaptor::maya {

UndoManagement::~UndoManagement() {
    // The lists go first: closeKeyUnit inside destroyAll exchanges a keyChange that belongs to a
    // stacked unit for a fresh one, so the delete below does not free a unit's change.
    destroyAll(units);
    destroyAll(branchedUnits);
    delete keyChange;
}

void UndoManagement::destroyAll(std::vector<UndoUnit*>& list) {
    closeKeyUnit();
    // Emptied first: a unit's end may call back into the stack.
    std::vector<UndoUnit*> taken;
    taken.swap(list);
    for (UndoUnit* unit : taken) {
        destroy(unit);
    }
}

void UndoManagement::Begin(const std::string& name) {
    if (running || recording) {
        return;
    }
    ++currentId;
    bracketName = name;
    bracketEmpty = true;
    // A skipId set beforehand survives only if it names this bracket: with skipId 5, bracket 5
    // gets no host entry, and beginning bracket 6 clears it.
    if (currentId != skipId) {
        skipId = noBracket;
    }
    recording = true;
}

bool UndoManagement::Put(UndoUnit* unit) {
    if (running || !recording) {
        destroy(unit);
        return false;
    }
    unit->bracketId = currentId;
    unit->bracketLabel = bracketName;
    if (keyDepth > 0) {
        // The key edits made so far come before this unit; later ones collect in a fresh change.
        // Those of a continued unit are in it already.
        const int depth = keyDepth;
        // With the depth at zero the nested Put below does not enter this block again.
        keyDepth = 0;
        MAnimCurveChange* edits = keyChange;
        keyChange = new MAnimCurveChange;
        if (keyChangeStacked) {
            keyChangeStacked = false;
        } else {
            Put(new CAnimCurveRestoreObj(edits));
        }
        keyDepth = depth;
    }
    running = true;
    // Undone units are set aside, not destroyed; deleteUndos, Reset or the destructor frees them.
    while (units.size() > position) {
        branchedUnits.push_back(units.back());
        units.pop_back();
    }
    running = false;
    units.push_back(unit);
    ++position;
    bracketEmpty = false;
    return true;
}

void UndoManagement::Accept(const std::string&) {
    if (running) {
        return;
    }
    recording = false;
    // An empty bracket must leave no host entry, since undoing that entry would take back the
    // bracket below it.
    if (skipId == noBracket && !bracketEmpty && hostEntries) {
        issueHostEntry();
    }
}

void UndoManagement::issueHostEntry() {
    // Set only while the command runs, so isIssuing tells this command from one typed later. The
    // last argument makes the host put the command on its undo queue.
    issuingId = currentId;
    MGlobal::executeCommand(MString("VexloUndoWrapperII -id ") + currentId, true, true);
    issuingId = noBracket;
}

void UndoManagement::Cancel() {
    if (running || !recording) {
        return;
    }
    closeKeyUnit();
    recording = false;
    if (bracketEmpty) {
        return;
    }
    // Units that act while they are taken back must record nothing.
    running = true;
    while (position > 0 && units[position - 1]->bracketId == currentId) {
        units[position - 1]->undo(true);
        --position;
    }
    running = false;
}

void UndoManagement::Settle() {
    if (running || !recording) {
        return;
    }
    recording = false;
    std::vector<UndoUnit*> settled;
    // Put cuts off the undone units before it appends, so the units of the open bracket are the
    // last in the list.
    while (position > 0 && units[position - 1]->bracketId == currentId) {
        settled.push_back(units[position - 1]);
        units.erase(units.begin() + static_cast<std::ptrdiff_t>(position - 1));
        --position;
    }
    destroyAll(settled);
}

void UndoManagement::beginTake() {
    takeRunning = true;
    refusalTold = false;
}

bool UndoManagement::refusesUndo() {
    if (!takeRunning) {
        return false;
    }
    if (!refusalTold) {
        MGlobal::displayWarning("Undo and redo wait until the take or re-simulation has ended.");
    }
    refusalTold = true;
    return true;
}

void UndoManagement::Undo() {
    if (recording || running || position == 0) {
        return;
    }
    closeKeyUnit();
    running = true;
    const int id = units[position - 1]->bracketId;
    // With ids 1, 2, 2 and position 3, one call undoes both units of bracket 2, newest first, and
    // leaves position at 1.
    do {
        units[position - 1]->undo(true);
        --position;
    } while (position > 0 && units[position - 1]->bracketId == id);
    running = false;
}

void UndoManagement::Redo() {
    if (recording || running || position >= units.size()) {
        return;
    }
    closeKeyUnit();
    running = true;
    const int id = units[position]->bracketId;
    while (position < units.size() && units[position]->bracketId == id) {
        units[position]->redo();
        ++position;
    }
    running = false;
}

void UndoManagement::deleteUndos(int id) {
    // The host forgets its redo entries when it records a new command; the cut-off units were theirs.
    destroyAll(branchedUnits);
    if (units.empty()) {
        return;
    }
    // With ids 1, 2, 3 and position 2, id 1 is applied and is cropped from the bottom, while id 3
    // is undone and only its own units go.
    if (idBeforePtr(id)) {
        cropUndoStack(id);
    } else {
        deleteAndBranch(id);
    }
}

bool UndoManagement::idBeforePtr(int id) const {
    return std::any_of(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(position),
                       [id](const UndoUnit* unit) { return unit->bracketId == id; });
}

void UndoManagement::cropUndoStack(int id) {
    std::size_t dropped = 0;
    // Ids never fall towards the top, so this also takes older brackets below id. position shrinks
    // with each unit, so it still counts the applied ones that remain.
    while (dropped < units.size() && units[dropped]->bracketId <= id && position > 0) {
        ++dropped;
        --position;
    }
    std::vector<UndoUnit*> gone(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(dropped));
    units.erase(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(dropped));
    destroyAll(gone);
}

void UndoManagement::deleteAndBranch(int id) {
    // position is not adjusted here, which is right only while no applied unit carries the id;
    // deleteUndos checks that first.
    std::vector<UndoUnit*> gone;
    std::vector<UndoUnit*> kept;
    std::size_t index = 0;
    for (; index < units.size() && units[index]->bracketId <= id; ++index) {
        (units[index]->bracketId == id ? gone : kept).push_back(units[index]);
    }
    kept.insert(kept.end(), units.begin() + static_cast<std::ptrdiff_t>(index), units.end());
    units.swap(kept);
    destroyAll(gone);
}

void UndoManagement::Reset() {
    destroyAll(units);
    destroyAll(branchedUnits);
    recording = false;
    running = false;
    position = 0;
    skipId = noBracket;
    // The next Begin numbers its bracket 0.
    currentId = noBracket;
    bracketEmpty = true;
}

int UndoManagement::beginKeyModification() {
    if (keyDepth == 0) {
        delete keyChange;
        keyChangeStacked = continuesKeyUnit();
        keyChange = keyChangeStacked ? latestKeyChange : new MAnimCurveChange;
    }
    return ++keyDepth;
}

void UndoManagement::endKeyModification() {
    if (--keyDepth > 0 || !keyChange) {
        return;
    }
    MAnimCurveChange* edits = keyChange;
    keyChange = nullptr;
    if (keyChangeStacked) {
        keyChangeStacked = false;
        return;
    }
    auto* unit = new CAnimCurveRestoreObj(edits);
    // A refused Put has destroyed the unit, so it must not be remembered.
    if (Put(unit)) {
        latestKeyUnit = unit;
        latestKeyChange = edits;
    }
}

bool UndoManagement::continuesKeyUnit() const {
    return latestKeyUnit && recording && !running && position == units.size() && !units.empty() &&
           units.back() == latestKeyUnit && latestKeyUnit->bracketId == currentId;
}

void UndoManagement::closeKeyUnit() {
    latestKeyUnit = nullptr;
    latestKeyChange = nullptr;
    // An open key bracket is still adding to the unit's change. It gets a change of its own, which
    // endKeyModification then puts as a new unit.
    if (keyChangeStacked) {
        keyChange = new MAnimCurveChange;
        keyChangeStacked = false;
    }
}

} // namespace kiv::mrl::adaptor::maya
