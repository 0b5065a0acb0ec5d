#pragma once

#include "actuator/CActuatorFamily.h"

#include "kiv/util/AVar_Latest.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/DataChunk.h"

#include <cstdint>
#include <vector>

namespace kiv::mrl::addon {

// What an actuator tool keeps with the scene: its flags, each channel's settings and its five
// recorded filter states, as the save tree holds them. The tree's root is named by the family's
// prefix and the version; its nine children are the settings record and eight groups of one leaf
// per channel, in channel order, read by position.
struct CActuatorSaveData {
    struct Channel {
        double fResponseFactor = 0;
        double fMaximum = 0;
        // The scaler's only.
        double fMinimum = 0;
        double fChangeLimit = 0;
        util::AVar_Linear<double> ancDILpcInput;
        util::AVar_Linear<double> ancDILpcInputPrevLimitedInpValue;
        util::AVar_Linear<double> ancDILpcInputFilterMem;
        util::AVar_Linear<double> ancDILpcInputfIntegratedInpValue;
        util::AVar_Latest<int> ancDILpcInputiTrinaryState;
        bool bIsIntegratedValue = false;
        bool bIsTrinaryStateValue = false;
    };

    // How reading a tree ended.
    enum class Reading {
        // Everything read and checked.
        Read,
        // A version below 100 of a tool that reads versions: nothing is to load, and that is no
        // failure.
        TooOld,
        // A damaged or foreign tree: nothing is to change.
        Refused,
    };

    bool bHideHelpersDuringRecording = false;
    bool bHideHelpers = false;
    bool bHideCamera = false;
    std::vector<Channel> channels;

    // The settings record: flags, reserved bytes (0), response factors, maxima, the scaler's minima.
    std::vector<std::uint8_t> record(const ActuatorFamilyMember& member) const;
    util::DataChunk write(const ActuatorFamilyMember& member, int version) const;
    // Fills this from the tree only when the whole tree is sound: a record of the family's size,
    // every group there with one leaf per channel, change limits of 8 bytes, flags of 1, curves
    // that parse whole, every number finite, and a version that fits an int.
    Reading read(const util::DataChunk& tree, const ActuatorFamilyMember& member);
};

} // namespace kiv::mrl::addon
