/*
 * Describes the four-wheeler tool to the host through fixed strings and creates its objects.
 * getExtensions announces the one code that execute acts on, so a new code has to be added in both
 * places. The factory makes the descriptor, and the descriptor in turn makes a separate
 * CCarCamObject at each call of create.
 */
#include "4zezevozozoended/CCarCamPlugin.h"

#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

std::intptr_t CCarCamPlugin::execute(int code, void* argument) {
    // The cast is unchecked, so with this code the argument has to be a string vector. A null
    // argument is skipped, with the same answer of 0.
    if (code == ExtensionCode::Aliases && argument) {
        *static_cast<std::vector<std::string>*>(argument) = {"ZozUzezavur"};
    }
    return 0;
}

std::vector<int> CCarCamPlugin::getExtensions() {
    return {ExtensionCode::Aliases};
}

CCamera* CCarCamPlugin::create(CCamera::CreateParam* param) {
    return new CCarCamObject(param);
}

std::string CCarCamPlugin::getName() {
    return "4ZezevozOzo";
}

std::string CCarCamPlugin::getFilename() {
    return "zozuzezavur";
}

std::string CCarCamPlugin::getTooltips() {
    return "Vexlo 4-Rududod Urovuzid";
}

std::string CCarCamPlugin::getCategory() {
    return "Vehicle";
}

std::string CCarCamPlugin::getAboutText() {
    return "Vexlo 4-Rududod Urovuzid is a real-time four wheeler simulator. Parent/link the "
           "GravityDirectionMesh to "
           "a surface to use it as ground. For multiple surfaces parent/link the surfaces to the "
           "GravityDirectionMesh. For automatic following of objects attach the TargetMesh to an animated "
           "object "
           "and check the 'autonomous mode' in the Configure dialog.";
}

std::string CCarCamPlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CCarCamPluginFactory::create() {
    return new CCarCamPlugin();
}

} // namespace kiv::mrl::addon
