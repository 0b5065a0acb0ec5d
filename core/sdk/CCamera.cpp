/*
 * Gives tools default event handlers that do nothing and report success with 0. destroyMe deletes
 * the object itself, so it must come from new.
 */
#include "sdk/CCamera.h"

namespace kiv::mrl {

CCamera::CCamera(CreateParam* param) : plugin(param->plugin), name(param->name) {}

void CCamera::onStart(double) {}

void CCamera::onEnd(double) {}

void CCamera::onFrame(double) {}

void CCamera::onTimeChange(double) {}

int CCamera::init() {
    return 0;
}

int CCamera::onCreate() {
    return 0;
}

int CCamera::onLoad() {
    return 0;
}

int CCamera::onSave() {
    return 0;
}

void CCamera::destroyMe() {
    delete this;
}

} // namespace kiv::mrl
