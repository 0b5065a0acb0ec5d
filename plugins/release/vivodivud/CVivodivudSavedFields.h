#pragma once

#include "vivodivud/CVivodivudSaveData.h"

#include "common/SaveTable.h"

#include <cstddef>
#include <variant>
#include <vector>

// The gun's saved fields, each named once: the rows serve the save data's write and read, the
// values a new gun loads where older data lack a field, the copy between the gun's own members
// and its save data, and the settings older data write back once the instance is complete.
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

// What the after-create step of data older than the press settings writes back from the values
// they loaded with.
enum class Restore {
    No,
    Value,
    // 1 for a value that is not 0, else 0.
    AsFlag,
};

// A row's load rule and its share in that write-back.
struct Rule {
    Load load = Load::Required;
    Restore restore = Restore::No;
};

using Row = savetable::Row<Rule>;

// The press settings and count exist from this layout on.
constexpr int beforePressLayout = CVivodivudSaveData::FIRST_PRESS_LAYOUT - 1;

// Every child of the barrel record in the order the save writes them, placed in the settings and
// the firing state: both the save data, or the gun and its trigger logic.
template <typename Settings, typename Firing>
std::vector<Row> barrelRows(Settings& settings, Firing& firing) {
    return {
        {"initSpeed", 0, &settings.initSpeed, {Load::Required}},
        {"spreadAngle", 0, &settings.spreadAngle, {Load::Required}},
        {"gravity", 0, &settings.gravity, {Load::Required, Restore::Value}},
        {"angularVelocity", 0, &settings.angularVelocity, {Load::Required, Restore::Value}},
        {"fireTimer", 0, &firing.fireTimer, {Load::Required}},
        {"timeDelay", 0, &settings.timeDelay, {Load::Fresh}},
        {"timeDelayFire", 0, &firing.timeDelayFire, {Load::NotRead}},
        {"fireOffline", 0, &firing.fireOffline, {Load::Fresh}},
        {"fireNthTime", beforePressLayout, &settings.fireNthTime, {Load::Kept, Restore::Value}},
        {"fireFirstNthTime", beforePressLayout, &settings.fireFirstNthTime, {Load::Kept, Restore::Value}},
        {"pitchBullet", 0, &settings.pitchBullet, {Load::Fresh, Restore::Value}},
        {"lifeTime", 0, &settings.lifeTime, {Load::Required}},
        {"airResistance", 0, &settings.airResistance, {Load::Required, Restore::Value}},
        {"elasticity", 0, &settings.elasticity, {Load::Required, Restore::Value}},
        {"response", 0, &settings.response, {Load::Required, Restore::Value}},
        {"deltaValue", 0, &settings.deltaValue, {Load::Required, Restore::Value}},
        {"length", 0, &settings.length, {Load::Required}},
        {"randomizeRotationSpeed", 0, &settings.randomizeRotationSpeed, {Load::Randomize, Restore::AsFlag}},
        {"randomizeRotationAxis", 0, &settings.randomizeRotationAxis, {Load::Randomize, Restore::AsFlag}},
        {"recoilBack", 0, &settings.recoilBack, {Load::Required, Restore::Value}},
        {"recoilForward", 0, &settings.recoilForward, {Load::Required, Restore::Value}},
        {"recoilDepth", 0, &settings.recoilDepth, {Load::Required, Restore::Value}},
        {"recoil", 0, &firing.recoil, {Load::Required}},
        {"currentRecoil", 0, &firing.currentRecoil, {Load::Required}},
        {"timeDelayStart", 0, &firing.timeDelayStart, {Load::Kept}},
        {"timeDelayActivated", 0, &firing.timeDelayActivated, {Load::Kept}},
        {"nrFirePressed", beforePressLayout, &firing.nrFirePressed, {Load::Kept}},
        {"okToFire", 0, &firing.okToFire, {Load::Required}},
        {"rateOfFire", 0, &settings.rateOfFire, {Load::Required}},
        {"bunchOfBullets", 0, &settings.bunchOfBullets, {Load::Required}},
    };
}

// The four display flags, children of the root after the bullets.
template <typename Holder> std::vector<Row> displayRows(Holder& holder) {
    return {
        {"hideHelpers", 0, &holder.hideHelpers, {Load::Required}},
        {"hideHelpersDuringRecording", 0, &holder.hideHelpersDuringRecording, {Load::Required}},
        {"hideCamera", 0, &holder.hideCamera, {Load::Required}},
        {"hideCameraDuringRecording", 0, &holder.hideCameraDuringRecording, {Load::Required}},
    };
}

// The children of one "bullet" record in the order the save writes them, placed in the bullet and
// its flight: both the save data's bullet, or the gun's bullet and its flight model. The gun's
// bullet always has an axis and the data only when one was saved, so the copy between the two
// leaves that row to the bullet.
template <typename Named, typename Flight> std::vector<Row> bulletRows(Named& named, Flight& flight) {
    return {
        {"name", 0, &named.name, {Load::Required}},
        {"velocity", 0, &flight.velocity, {Load::Required}},
        {"angularVelocity", 0, &flight.angularVelocity, {Load::Required}},
        {"creationTime", 0, &flight.creationTime, {Load::Required}},
        {"rotateBullet", 0, &flight.rotateBullet, {Load::Required}},
        // Absent when the bullet had no axis yet.
        {"rotationAxis", 0, &flight.rotationAxis, {Load::Kept}},
    };
}

// Writes the values older data loaded with back into the same rows of the other table, each as
// its row's Restore says.
inline void restoreLoaded(const std::vector<Row>& loaded, const std::vector<Row>& to) {
    for (std::size_t index = 0; index < loaded.size() && index < to.size(); ++index) {
        switch (loaded[index].rule.restore) {
        case Restore::Value:
            savetable::copyValue(loaded[index].payload, to[index].payload);
            break;
        case Restore::AsFlag:
            *std::get<double*>(to[index].payload) =
                *std::get<double*>(loaded[index].payload) != 0 ? 1.0 : 0.0;
            break;
        case Restore::No:
            break;
        }
    }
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
