/*
 * Closes a take, keeps the velocity gauges current and applies wireframe mode and visibility to
 * the helper nodes. bRunning decides who feeds the gauges: the recorded gas while the user scrubs,
 * onFrame during a take.
 */
#include "crawler/CCrawlerObject.h"

#include "common/VehicleMath.h"

#include <cmath>
#include <initializer_list>

namespace kiv::mrl::addon {

CCrawlerObject::CCrawlerObject(CCamera::CreateParam* param)
    : CCamera(param), nRandomSeed(RandomSource::freshSeed()) {}

void CCrawlerObject::onEnd(double) {
    if (cCrawler.fnEndBoost()) {
        myUpdateConfigDlg();
    }
    bRunning = false;
    // Helpers hidden just for the recording come back, unless the user has hidden them anyway.
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CCrawlerObject::onTimeChange(double t) {
    if (!bRunning) {
        const double gas = ancCrawlerpcInput_GAS_PEDAL(t);
        showVelocity(gas, gas);
    }
    myUpdateConfigDlg();
}

void CCrawlerObject::showVelocity(double recordedGas, double currentGas) {
    const double relative = recordedGas * dVelocityConversionMult;
    // A recorded gas of 0.5 at the default factor 3.6 and length 4 shows 7.2. Tiny values show as
    // 0, and the test comes before the length so it does not depend on the vehicle's size.
    dCurrentVelocity = std::fabs(relative) < 0.0001 ? 0 : relative * cCrawler.dCrawlerLength;
    const double percent =
        100 * currentGas / heldAwayFromZero(cCrawler.pcInput[CCrawler::GAS_PEDAL].dMaximum);
    dCurrentVelocityPercent = std::fabs(percent) < 0.01 ? 0 : percent;
}

namespace {

template <typename Action> void forEachHelper(CCrawlerObject& tool, Action action) {
    for (CCrawlerObject::SceneNode* node : std::initializer_list<CCrawlerObject::SceneNode*>{
             &tool.cGravityDirectionNode, &tool.cCrawlerBodyNode, &tool.cChassisRelocatorNode,
             &tool.cTargetNode, &tool.cExternalForceNode}) {
        action(*node);
    }
    // One index serves all three vectors, so they must hold equally many nodes.
    for (std::size_t wheel = 0; wheel < tool.vecWheelNode.size(); ++wheel) {
        action(tool.vecWheelNode[wheel]);
        action(tool.vecWheelCenterNode[wheel]);
        action(tool.vecWheelRelocatorNode[wheel]);
    }
}

} // namespace

void CCrawlerObject::setWireframeMode(bool on) {
    forEachHelper(*this, [on](SceneNode& helper) { helper.setWireframeMode(on); });
}

void CCrawlerObject::hideAllHelpers() {
    forEachHelper(*this, [](SceneNode& helper) { helper.hide(); });
}

void CCrawlerObject::showAllHelpers() {
    forEachHelper(*this, [](SceneNode& helper) { helper.show(); });
}

void CCrawlerObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

} // namespace kiv::mrl::addon
