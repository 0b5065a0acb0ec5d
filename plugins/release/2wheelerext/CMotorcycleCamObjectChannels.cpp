// The recorded state of the two-wheeler: what a take keys every frame, cuts back at its start,
// keeps for undo, and reads back when a later take continues from the middle of it.
#include "2wheelerext/CMotorcycleCamObject.h"

#include "sdk/CVariableModUndo.h"

#include <algorithm>
#include <type_traits>

namespace kiv::mrl::addon {

template <typename Visit> void CMotorcycleCamObject::visitChannels(std::size_t wheels, Visit visit) {
    constexpr ChannelRule continued{true, false, Resume::WhenContinued};
    constexpr ChannelRule readAlways{true, false, Resume::Always};
    constexpr ChannelRule followFilter{true, true, Resume::WhenContinued};
    // Read back only in autonomous mode, by the start's own seeding.
    constexpr ChannelRule followMemory{false, true, Resume::Never};
    CMotorcycleCam& bike = cMotorcycleCam;
    CMotorcycleCam::CMotorcycleBody& body = bike.cMotorcycleBody;
    const auto filtered = [&bike](CMotorcycleCam::Input input) { return &bike.pcInput[input].dFiltered; };

    visit(ancMotorcycleCamcMotorcycleBodyfRelYPos, &body.fRelYPos, continued);
    visit(ancMotorcycleCamcMotorcycleBodyfRelZPos, &body.fRelZPos, continued);
    visit(ancMotorcycleCamcMotorcycleBodyfRelXAng, &body.fRelXAng, continued);
    visit(ancMotorcycleCamcMotorcycleBodyfRelYVel, &body.fRelYVel, continued);
    visit(ancMotorcycleCamcMotorcycleBodyfRelZVel, &body.fRelZVel, continued);
    visit(ancMotorcycleCamcMotorcycleBodyfRelXAngVel, &body.fRelXAngVel, continued);
    visit(cMotorcycleCamfTiltAngle, &bike.fTiltAngle, continued);
    visit(anFollowCamFilterMem, &cFollowCamNode.qTransFilterMem, continued);
    visit(ancMotorcycleCampcInput_STEERING_WHEEL, filtered(CMotorcycleCam::STEERING_WHEEL), continued);
    visit(ancMotorcycleCampcInput_GAS_PEDAL, filtered(CMotorcycleCam::GAS_PEDAL), continued);
    visit(ancMotorcycleCampcInput_BOOSTER, filtered(CMotorcycleCam::BOOSTER), continued);
    for (std::size_t i = 0; i < std::min<std::size_t>(wheels, CMotorcycleCam::WHEEL_COUNT); ++i) {
        CMotorcycleCam::CWheel& wheel = bike.pcWheel[i];
        CWheelNode* node = i < vecWheelNode.size() ? &vecWheelNode[i] : nullptr;
        visit(ancMotorcycleCampcWheelfSuspZeroDiff[i], &wheel.fSuspZeroDiff, continued);
        visit(ancMotorcycleCampcWheelpfTotalPitch[i], &wheel.pfTotalPitch, continued);
        visit(ancWheelNodeCurrDelta[i], node ? &node->CurrDelta : nullptr, continued);
    }
    visit(ancMotorcycleCamqTransMotorcycleBaseAbsIncr, &bike.qTransMotorcycleBaseAbsIncr, continued);
    visit(ancMotorcycleCampcInput_SKIDDING, filtered(CMotorcycleCam::SKIDDING), continued);
    visit(ancMotorcycleCampcInput_BURNOUT, filtered(CMotorcycleCam::BURNOUT), continued);
    visit(ancMotorcycleCambSkiddingOn, &bike.bSkiddingOn, continued);
    visit(ancMotorcycleCamfSkidWantedGasPedalValue, &bike.fSkidWantedGasPedalValue, readAlways);
    visit(cMotorcycleCamdWantedSkiddingValue, &bike.dWantedSkiddingValue, continued);
    visit(anvAcceleration, &bike.vAcceleration, continued);
    visit(cMotorcycleCamdInputFilterMem, &bike.dInputFilterMem, followFilter);
    visit(cMotorcycleCamdGasPedalInputFilterMem, &bike.dGasPedalInputFilterMem, followFilter);
    visit(ancMotorcycleCamfMotorcycleLocalYawIncr, &bike.fMotorcycleLocalYawIncr, continued);
    visit(andFollowAccMem, &dFollowAccMem, followMemory);
    visit(andAutoSteeringValueMem, &dAutoSteeringValueMem, followMemory);
}

std::size_t CMotorcycleCamObject::recordedWheels() const {
    return std::min<std::size_t>(vecWheelNode.size(), CMotorcycleCam::WHEEL_COUNT);
}

// Made for both wheels whether or not their nodes exist, so that an undo gives back every key.
void CMotorcycleCamObject::addChannelUndoRecords() {
    visitChannels(CMotorcycleCam::WHEEL_COUNT, [this](auto& channel, auto*, ChannelRule rule) {
        if (rule.undoneAndCut) {
            host->addUndo(new CVariableModUndo<std::remove_reference_t<decltype(channel)>>(channel));
        }
    });
}

// Frame times reached by different sums of steps differ in their last bits, so the cut lies half a
// step from t. A first start cuts the keys at t too, so that it reads none an earlier take left; a
// continuing start keeps them, since it has just read them and a start repeated at t reads them
// again, while this take's frames all come after t.
void CMotorcycleCamObject::truncateChannels(double t, bool keepTheStart) {
    const double half = host->getStepLength() / 2;
    const double cut = keepTheStart ? t + half : t - half;
    visitChannels(recordedWheels(), [cut](auto& channel, auto*, ChannelRule rule) {
        if (rule.undoneAndCut) {
            channel.truncate(cut);
        }
    });
}

void CMotorcycleCamObject::keyChannels(double t) {
    const bool autonomous = cMotorcycleCam.bAutonomousMode;
    visitChannels(recordedWheels(), [autonomous, t](auto& channel, auto* value, ChannelRule rule) {
        if (value && (autonomous || !rule.autonomousOnly)) {
            channel.set(t, *value);
        }
    });
}

void CMotorcycleCamObject::restoreChannels(double t, bool continued) {
    visitChannels(recordedWheels(), [continued, t](auto& channel, auto* value, ChannelRule rule) {
        const bool read = rule.resume == Resume::Always || (continued && rule.resume == Resume::WhenContinued);
        if (value && read) {
            *value = channel(t);
        }
    });
}

} // namespace kiv::mrl::addon
