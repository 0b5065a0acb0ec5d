/*
 * Gives the host the camera tool's name, file name, tooltip, category, about text and author, and
 * creates its objects; the factory at the end makes the plugin itself.
 */
#include "utility/zozudovoz/CZozuDoVozPlugin.h"

#include "utility/zozudovoz/CZozuDoVozObject.h"

namespace kiv::mrl::addon {

CCamera* CZozuDoVozPlugin::create(CCamera::CreateParam* param) {
    // Each call makes a separate object. Its destructor is protected, so outside code cannot
    // delete it through a CZozuDoVozObject pointer.
    return new CZozuDoVozObject(param);
}

std::string CZozuDoVozPlugin::getName() {
    return "ZozuDoVoz";
}

std::string CZozuDoVozPlugin::getFilename() {
    return "utility/zozudovoz";
}

std::string CZozuDoVozPlugin::getTooltips() {
    return "Vexlo ZozuDoVoz";
}

std::string CZozuDoVozPlugin::getCategory() {
    return "Camera";
}

std::string CZozuDoVozPlugin::getAboutText() {
    return "Vexlo ZozuDoVoz works exactly as an ordinary camera with a target. It also has its target "
           "distance set to the distance to the target.";
}

std::string CZozuDoVozPlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CZozuDoVozFactory::create() {
    return new CZozuDoVozPlugin();
}

} // namespace kiv::mrl::addon
