// The crawler's recorded state: what a take keys every frame, cuts back at its start and keeps for
// undo, so that a later take can continue from any recorded frame.
#include "crawler/CCrawlerObject.h"

#include "sdk/CVariableModUndo.h"

#include <algorithm>
#include <type_traits>

namespace kiv::mrl::addon {

namespace {

using Object = CCrawlerObject;

// Every recorded value, in the order the undo records take them: all four wheels and all side rays,
// so that an undo gives back every key whatever the rig holds now.
template <typename Visit> void visitRecordedState(Object& crawler, Visit&& visit) {
    // Undo and truncation both walk this list, while keyTheRecordedState names its members
    // separately. A new recorded value has to be added in both places: if it were missing here,
    // its old keys after the start would survive the cut and mix with the new take's.
    visit(crawler.ancCrawlercCrawlerBodyfRelYPos);
    visit(crawler.ancCrawlercCrawlerBodyfRelXAng);
    visit(crawler.ancCrawlercCrawlerBodyfRelZAng);
    visit(crawler.ancCrawlercCrawlerBodyfRelYVel);
    visit(crawler.ancCrawlercCrawlerBodyfRelXAngVel);
    visit(crawler.ancCrawlercCrawlerBodyfRelZAngVel);
    visit(crawler.anFollowCamFilterMem);
    visit(crawler.ancCrawlerpcInput_STEERING_WHEEL);
    visit(crawler.ancCrawlerpcInput_GAS_PEDAL);
    visit(crawler.ancCrawlerpcInput_BOOSTER);
    for (int wheel = 0; wheel < CCrawler::WHEEL_COUNT; ++wheel) {
        visit(crawler.ancCrawlerpcWheelfSuspZeroDiff[wheel]);
        visit(crawler.ancCrawlerpcWheelfSuspZeroDiff_prev[wheel]);
        visit(crawler.ancCrawlerpcWheelpfTotalPitch[wheel]);
        visit(crawler.ancWheelNodeCurrDelta[wheel]);
    }
    // Walks the whole array, although keying writes only the rays in use. After a take with 3 rays
    // per side, a take with 1 keys entries 0 and 1, yet entries 2 to 5 are cut as well.
    for (auto& ray : crawler.ancCrawlerpcSideRayfSuspZeroDiff_prev) {
        visit(ray);
    }
    visit(crawler.ancCrawlerqTransCrawlerAbsIncr);
    visit(crawler.ancCrawlerpcInput_SKIDDING);
    visit(crawler.ancCrawlerbSkiddingOn);
    visit(crawler.ancCrawlerfSkidWantedGasPedalValue);
    visit(crawler.cCrawlerdWantedSkiddingValue);
    visit(crawler.cCrawlerdInputFilterMem);
    visit(crawler.cCrawlerdGasPedalInputFilterMem);
    visit(crawler.andFollowAccMem);
    visit(crawler.andAutoSteeringValueMem);
    visit(crawler.anvAcceleration);
    visit(crawler.ancCrawlerfCrawlerLocalYawIncr);
    visit(crawler.anqTransCrawlerAbs);
}

} // namespace

// Has to run before the recorded state is truncated or keyed, while the earlier take's keys are
// still there; onStart keeps that order. Each record is typed after its member, hence the stripped
// reference.
void CCrawlerObject::addStateUndoRecords() {
    visitRecordedState(*this, [this](auto& value) {
        host->addUndo(new CVariableModUndo<std::remove_reference_t<decltype(value)>>(value));
    });
}

// onStart passes the start time itself for a first take, but half a step later for a resumed one.
// Resuming at 2.0 with a step of 0.04 cuts from 2.02, so the key at 2.0 stays to be resumed from
// again.
void CCrawlerObject::truncateTheRecordedState(double t) {
    visitRecordedState(*this, [t](auto& value) { value.truncate(t); });
}

void CCrawlerObject::keyTheRecordedState(double t) {
    const CCrawler& model = cCrawler;
    const CCrawler::CCrawlerBody& body = model.cCrawlerBody;
    // Keys the filtered input, not the raw device value, because a resumed take puts it straight
    // back into dFilteredValue.
    const auto filtered = [&model](CCrawler::Input input) { return model.pcInput[input].dFilteredValue; };
    ancCrawlercCrawlerBodyfRelYPos.set(t, body.fRelYPos);
    ancCrawlercCrawlerBodyfRelXAng.set(t, body.fRelXAng);
    ancCrawlercCrawlerBodyfRelZAng.set(t, body.fRelZAng);
    ancCrawlercCrawlerBodyfRelYVel.set(t, body.fRelYVel);
    anvAcceleration.set(t, model.vAcceleration);
    ancCrawlercCrawlerBodyfRelXAngVel.set(t, body.fRelXAngVel);
    ancCrawlercCrawlerBodyfRelZAngVel.set(t, body.fRelZAngVel);
    anFollowCamFilterMem.set(t,
                             util::QTransform<double>(cFollowCamNode.vFilterPos, cFollowCamNode.qFilterRot));
    ancCrawlerpcInput_STEERING_WHEEL.set(t, filtered(CCrawler::STEERING_WHEEL));
    ancCrawlerpcInput_GAS_PEDAL.set(t, filtered(CCrawler::GAS_PEDAL));
    ancCrawlerpcInput_BOOSTER.set(t, filtered(CCrawler::BOOSTER));
    // The key arrays have room for WHEEL_COUNT wheels, while the node list may be shorter or
    // longer, so the smaller count bounds both.
    for (std::size_t j = 0; j < std::min<std::size_t>(vecWheelNode.size(), CCrawler::WHEEL_COUNT); ++j) {
        const CCrawler::CWheel& wheel = model.pcWheel[j];
        // resumeTheRecordedState reads this curve twice, at the start and one inner step earlier,
        // to restore both the current and the previous value.
        ancCrawlerpcWheelfSuspZeroDiff[j].set(t, wheel.fSuspZeroDiff);
        ancCrawlerpcWheelfSuspZeroDiff_prev[j].set(t, wheel.fSuspZeroDiff_prev);
        ancCrawlerpcWheelpfTotalPitch[j].set(t, wheel.pfTotalPitch);
        ancWheelNodeCurrDelta[j].set(t, vecWheelNode[j].CurrDelta);
    }
    for (int ray = 0; ray < 2 * model.usedSideRays(); ++ray) {
        // Despite the member's name, the current value is keyed; on resuming, the previous one is
        // read from the same curve just before the start.
        ancCrawlerpcSideRayfSuspZeroDiff_prev[ray].set(t, model.pcSideRay[ray].fSuspZeroDiff);
    }
    ancCrawlerqTransCrawlerAbsIncr.set(t, model.qTransCrawlerAbsIncr);
    ancCrawlerpcInput_SKIDDING.set(t, filtered(CCrawler::SKIDDING));
    ancCrawlerbSkiddingOn.set(t, model.bSkiddingOn);
    ancCrawlerfSkidWantedGasPedalValue.set(t, model.fSkidWantedGasPedalValue);
    cCrawlerdWantedSkiddingValue.set(t, model.dWantedSkiddingValue);
    if (model.bAutonomousMode) {
        cCrawlerdInputFilterMem.set(t, model.dInputFilterMem);
        cCrawlerdGasPedalInputFilterMem.set(t, model.dGasPedalInputFilterMem);
        andFollowAccMem.set(t, dFollowAccMem);
        andAutoSteeringValueMem.set(t, dAutoSteeringValueMem);
    }
    ancCrawlerfCrawlerLocalYawIncr.set(t, model.fCrawlerLocalYawIncr);
    anqTransCrawlerAbs.set(t, model.qTransCrawlerAbs);
}

} // namespace kiv::mrl::addon
