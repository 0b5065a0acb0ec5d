/*
 * Carries a camera's field of view and target distance between its lens and a panel. A read makes
 * the shown and the written copy of each value equal, so a write after it does nothing until a
 * shown copy changes, as the spinners change it in place.
 */
#include "common/LensSettings.h"

#include "sdk/CSnapshot_Lens.h"

namespace kiv::mrl::addon {

void LensSettings::read(CInterface& host, CNode* camera, double t) {
    CSnapshot_Lens* lens = host.acquireLens(camera, t);
    if (!lens) {
        return;
    }
    dFieldOfView = dFieldOfViewWritten = lens->getFov();
    dTargetDistance = dTargetDistanceWritten = lens->getTargetDistance();
    host.release(lens);
}

void LensSettings::write(CInterface& host, CNode* camera, double t) {
    if (dFieldOfView == dFieldOfViewWritten && dTargetDistance == dTargetDistanceWritten) {
        return;
    }
    if (CSnapshot_Lens* lens = host.acquireLens(camera, t)) {
        // Each value is tested by itself: a change from 45 to 60 degrees sets the field of view
        // and leaves the lens's target distance alone.
        if (dFieldOfView != dFieldOfViewWritten) {
            lens->setFov(dFieldOfView);
        }
        if (dTargetDistance != dTargetDistanceWritten) {
            lens->setTargetDistance(dTargetDistance);
        }
        host.release(lens);
    }
    dFieldOfViewWritten = dFieldOfView;
    dTargetDistanceWritten = dTargetDistance;
}

void LensSettings::addSpinners(CInterface& panel) {
    panel.addSpinner("Field Of View", "Field Of View", &dFieldOfView, 0, 180, 0.01, 1, true, nullptr,
                     nullptr);
    panel.addSpinner("Target Distance", "Target Distance", &dTargetDistance, 0, 1e16, 0.01, 1, true, nullptr,
                     nullptr);
}

} // namespace kiv::mrl::addon
