#include "utility/viduvaziziv/CViduvaZizivObject.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

using GearList = std::vector<CViduvaZizivObject::CGear*>;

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
    }
}

void CViduvaZizivObject::addGear() {
    const std::string name = "gear" + std::to_string(gears.size());
    CGear* gear = new CGear(this, name, 2.0, innerGear, 0.0);
    CUndo* record = new GearUndo(this, gears, removedGears, gear);
    moveGear(gears, removedGears, gear);
    host->addUndo(record);
    calculateNumberOfSteps();
}

void CViduvaZizivObject::removeGear() {
    CGear* gear = gears.back();
    if (gear == driveGear) {
        host->messageBox("Cannot remove the driveGear.", "Remove Gear", 0);
        return;
    }
    if (gear->node) {
        host->destroy(gear->node, nullptr);
        CUndo* record = new GearUndo(this, removedGears, gears, gear);
        moveGear(removedGears, gears, gear);
        host->addUndo(record);
    }
    calculateNumberOfSteps();
}

void CViduvaZizivObject::calculateNumberOfSteps() {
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

void CViduvaZizivObject::GearUndo::undo(bool first) {
    if (!first) {
        return;
    }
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
