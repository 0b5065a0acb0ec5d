/*
 * Turns the labels of tool events into edits of the rig: adding or removing a gear, fitting the
 * step count or the gap to the loop, and laying or taking away the chain. Gears move between two
 * lists, and the chain is attached or detached by its pointer and flag, so an undo record can
 * reverse an edit without building or freeing a gear or chain. The records hold plain pointers and
 * references into the tool, which keeps the ownership. Both gear edits refuse to run while a chain
 * exists.
 */
#include "utility/viduvaziziv/CViduvaZizivObject.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

using GearList = std::vector<CViduvaZizivObject::CGear*>;

// A gear that is not in the list leaves it unchanged. addGear relies on this, as its new gear was
// never in removedGears.
void eraseFirst(GearList& list, CViduvaZizivObject::CGear* gear) {
    const auto found = std::find(list.begin(), list.end(), gear);
    if (found != list.end()) {
        list.erase(found);
    }
}

// Moves the gear to the end of one list and out of the other.
void moveGear(GearList& to, GearList& from, CViduvaZizivObject::CGear* gear) {
    to.push_back(gear);
    eraseFirst(from, gear);
}

} // namespace

void CViduvaZizivObject::onEvent(const std::string& text) {
    if (!recording) {
        UtilityTool::onEvent(text);
    }
}

void CViduvaZizivObject::onToolEvent(const std::string& label) {
    if (label == "Add Gear") {
        addGear();
    } else if (label == "Remove Gear") {
        removeGear();
    } else if (label == "Calculate Number of Steps") {
        calculateNumberOfSteps();
    } else if (label == "Calculate Gap") {
        calculateGapEvent();
    } else if (label == "Create Chain") {
        createChainEvent();
    } else if (label == "Remove Chain") {
        removeChain();
    } else if (label == "+") {
        changeStepCount(1);
    } else if (label == "-") {
        changeStepCount(-1);
    } else if (label == "Select All Steps in Chain") {
        selectAllSteps();
    }
}

void CViduvaZizivObject::addGear() {
    if (chainExist) {
        host->messageBox("Remove Chain before adding more gears.", "Add Gear", 0);
        return;
    }
    // The drive gear counts too, so the first gear added beside it is "gear1". The name matters
    // beyond display: saved steps find their gears by it.
    const std::string name = "gear" + std::to_string(gears.size());
    CGear* gear = new CGear(this, name, newGearRadius, innerGear, 0.0);
    // The record takes the list the gear enters first and the one it leaves second; removeGear
    // passes them the other way round, so one class serves both edits.
    CUndo* record = new GearUndo(gears, removedGears, gear);
    moveGear(gears, removedGears, gear);
    host->addUndo(record);
    calculateNumberOfSteps();
}

void CViduvaZizivObject::removeGear() {
    if (chainExist) {
        host->messageBox("The chain must be removed before any gears can be removed.", "Remove Gear", 0);
        return;
    }
    // Gears leave from the end of the list, so the drive gear at its front comes up only when no
    // other is left.
    CGear* gear = gears.back();
    if (gear == driveGear) {
        host->messageBox("Cannot remove the driveGear.", "Remove Gear", 0);
        return;
    }
    if (gear->node) {
        host->destroy(gear->node, nullptr);
        CUndo* record = new GearUndo(removedGears, gears, gear);
        moveGear(removedGears, gears, gear);
        host->addUndo(record);
    }
    calculateNumberOfSteps();
}

void CViduvaZizivObject::calculateNumberOfSteps() {
    // Aligning can move gears and so change the loop, which is why it comes before the count is
    // taken.
    alignGears(host->getTime());
    nrSteps = calculateNrSteps(host->getTime());
    host->updateFrame();
    host->updateConfigDlg();
}

void CViduvaZizivObject::calculateGapEvent() {
    alignGears(host->getTime());
    stepGap = calculateGap(host->getTime());
    host->updateConfigDlg();
}

void CViduvaZizivObject::createChainEvent() {
    if (chainExist) {
        const int answer = host->messageBox(
            "Chain already created. Do you want to remove current Chain and create a new one?",
            "Create new chain", 1);
        // removeChain clears chainExist, so the second call passes the question and lays the new
        // chain; the recursion goes one level deep. Other answers keep the present chain.
        if (answer == 2) {
            removeChain();
            createChainEvent();
        }
        return;
    }
    const double t = host->getTime();
    alignGears(t);
    chain = createChain(t);
    chainExist = true;
    host->addUndo(new ChainCreationUndo(this));
}

// A flag without a chain has nothing to take away; it is cleared so that a new chain can be laid.
void CViduvaZizivObject::removeChain() {
    if (!chainExist || !chain) {
        chainExist = false;
        return;
    }
    chain->removeCNodes();
    host->addUndo(new ChainRemovalUndo(this, chain));
    chain = nullptr;
    chainExist = false;
    host->updateFrame();
}

void CViduvaZizivObject::changeStepCount(int change) {
    // With the old chain gone first, createChainEvent asks nothing. From 13 steps, "+" lays a new
    // chain of 14; without a chain it still lays one.
    removeChain();
    nrSteps += change;
    host->updateConfigDlg();
    createChainEvent();
}

void CViduvaZizivObject::selectAllSteps() {
    if (!chain || !chainExist || chain->steps.empty()) {
        return;
    }
    CNode* first = chain->steps.front()->node;
    if (!first) {
        return;
    }
    first->select();
    // The group is opened and closed through the first step's node, so nothing is selected when
    // that node is missing, while later steps without a node are just passed over.
    first->execute(ExtensionCode::BeginGroupSelection, nullptr);
    for (const std::unique_ptr<CChain::Step>& step : chain->steps) {
        if (step->node) {
            step->node->select();
        }
    }
    first->execute(ExtensionCode::EndGroupSelection, nullptr);
}

void CViduvaZizivObject::ChainCreationUndo::undo(bool first) {
    // The undone flag keeps a repeated undo from overwriting held with the null just put into the
    // owner, which would lose the chain for redo.
    if (first && !undone) {
        held = owner->chain;
        owner->chain = nullptr;
        owner->chainExist = false;
        undone = true;
    }
}

void CViduvaZizivObject::ChainCreationUndo::redo() {
    if (undone) {
        owner->chain = held;
        owner->chainExist = true;
        undone = false;
    }
}

void CViduvaZizivObject::ChainRemovalUndo::undo(bool first) {
    if (first && !undone) {
        owner->chain = held;
        owner->chainExist = true;
        undone = true;
    }
}

// The host's redo of the removal's step destroys the step nodes again itself; destroying them here
// as well would destroy each twice.
void CViduvaZizivObject::ChainRemovalUndo::redo() {
    if (undone) {
        undone = false;
        held = owner->chain;
        owner->chain = nullptr;
        owner->chainExist = false;
    }
}

void CViduvaZizivObject::GearUndo::undo(bool first) {
    if (!first) {
        return;
    }
    // The gear returns at the end of its old list. With gears a, b, c, removing c and undoing it
    // gives a, b, c again, and the loop follows that order.
    eraseFirst(target, gear);
    source.push_back(gear);
    undone = true;
}

void CViduvaZizivObject::GearUndo::redo() {
    if (undone) {
        moveGear(target, source, gear);
        undone = false;
    }
}

} // namespace kiv::mrl::addon
