/*
 * Supplies descriptor defaults and the creation path, on which _create records the descriptor in
 * the parameter before create runs, since CCamera's constructor copies it from there.
 */
#include "sdk/CCameraPlugin.h"

#include "sdk/Version.h"

namespace kiv::mrl {

std::string CCameraPlugin::getFilename() {
    return getName();
}

std::string CCameraPlugin::getAboutText() {
    return {};
}

std::string CCameraPlugin::getAuthor() {
    return {};
}

int CCameraPlugin::getVersion() {
    return kiv::mrl::getVersion();
}

void CCameraPlugin::destroyMe() {
    delete this;
}

CCamera* CCameraPlugin::_create(CCamera::CreateParam* param) {
    param->plugin = this;
    return create(param);
}

std::string CCameraPlugin::getVersionText() {
    const int version = getVersion();
    const int patchNumber = version % 100;
    const int rest = version - patchNumber;
    // For 8101 the patch is 1, the minor (8100 % 1000) / 100 = 1 and the major 8099 / 1000 = 8,
    // giving "8.1.1".
    const int minorNumber = (rest % 1000) / 100;
    const int majorNumber = (rest - minorNumber) / 1000;
    return std::to_string(majorNumber) + "." + std::to_string(minorNumber) + "." +
           std::to_string(patchNumber);
}

} // namespace kiv::mrl
