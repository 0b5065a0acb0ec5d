#pragma once

#include "vivodivud/CVivodivudSaveData.h"

#include "common/SaveTable.h"

#include <vector>

// The gun's saved fields, each named once: the rows serve the save data's write and read, the
// values a new gun loads where older data lack a field, and the copy between the gun's own members
// and its save data.
namespace kiv::mrl::addon::vivodivudfields {

// How the load treats a child.
enum class Load {
    // The record must hold it.
    Required,
    // The record may lack it, which leaves the value.
    Kept,
    // Older records lack it: the value is then a new gun's.
    Fresh,
    // As Fresh; older records hold the number in one byte.
    Randomize,
    // Saved for the record's sake; the load keeps the value it had.
    NotRead,
};

using Row = savetable::Row<Load>;

// The press settings and count exist from this layout on.
constexpr int beforePressLayout = CVivodivudSaveData::FIRST_PRESS_LAYOUT - 1;

// Every child of the barrel record in the order the save writes them, placed in the settings and
// the firing state: both the save data, or the gun and its trigger logic.
template <typename Settings, typename Firing>
std::vector<Row> barrelRows(Settings& settings, Firing& firing) {
    return {
        {"initSpeed", 0, &settings.initSpeed, Load::Required},
        {"spreadAngle", 0, &settings.spreadAngle, Load::Required},
        {"gravity", 0, &settings.gravity, Load::Required},
        {"angularVelocity", 0, &settings.angularVelocity, Load::Required},
        {"fireTimer", 0, &firing.fireTimer, Load::Required},
        {"timeDelay", 0, &settings.timeDelay, Load::Fresh},
        {"timeDelayFire", 0, &firing.timeDelayFire, Load::NotRead},
        {"fireOffline", 0, &firing.fireOffline, Load::Fresh},
        {"fireNthTime", beforePressLayout, &settings.fireNthTime, Load::Kept},
        {"fireFirstNthTime", beforePressLayout, &settings.fireFirstNthTime, Load::Kept},
        {"pitchBullet", 0, &settings.pitchBullet, Load::Fresh},
        {"lifeTime", 0, &settings.lifeTime, Load::Required},
        {"airResistance", 0, &settings.airResistance, Load::Required},
        {"elasticity", 0, &settings.elasticity, Load::Required},
        {"response", 0, &settings.response, Load::Required},
        {"deltaValue", 0, &settings.deltaValue, Load::Required},
        {"length", 0, &settings.length, Load::Required},
        {"randomizeRotationSpeed", 0, &settings.randomizeRotationSpeed, Load::Randomize},
        {"randomizeRotationAxis", 0, &settings.randomizeRotationAxis, Load::Randomize},
        {"recoilBack", 0, &settings.recoilBack, Load::Required},
        {"recoilForward", 0, &settings.recoilForward, Load::Required},
        {"recoilDepth", 0, &settings.recoilDepth, Load::Required},
        {"recoil", 0, &firing.recoil, Load::Required},
        {"currentRecoil", 0, &firing.currentRecoil, Load::Required},
        {"timeDelayStart", 0, &firing.timeDelayStart, Load::Kept},
        {"timeDelayActivated", 0, &firing.timeDelayActivated, Load::Kept},
        {"nrFirePressed", beforePressLayout, &firing.nrFirePressed, Load::Kept},
        {"okToFire", 0, &firing.okToFire, Load::Required},
        {"rateOfFire", 0, &settings.rateOfFire, Load::Required},
        {"bunchOfBullets", 0, &settings.bunchOfBullets, Load::Required},
    };
}

// The four display flags, children of the root after the bullets.
template <typename Holder> std::vector<Row> displayRows(Holder& holder) {
    return {
        {"hideHelpers", 0, &holder.hideHelpers, Load::Required},
        {"hideHelpersDuringRecording", 0, &holder.hideHelpersDuringRecording, Load::Required},
        {"hideCamera", 0, &holder.hideCamera, Load::Required},
        {"hideCameraDuringRecording", 0, &holder.hideCameraDuringRecording, Load::Required},
    };
}

// The fields the gun and its save data both hold, in the same order for either.
template <typename Settings, typename Firing>
std::vector<Row> sharedRows(Settings& settings, Firing& firing) {
    std::vector<Row> rows = barrelRows(settings, firing);
    const std::vector<Row> display = displayRows(settings);
    rows.insert(rows.end(), display.begin(), display.end());
    return rows;
}

} // namespace kiv::mrl::addon::vivodivudfields
