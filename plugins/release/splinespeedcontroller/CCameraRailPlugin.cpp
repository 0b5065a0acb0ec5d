/*
 * Describes the tool to the core and creates its objects: the factory returns a new descriptor,
 * whose create method returns a new tool object built from the caller's parameters and handed out
 * as its base type.
 */
#include "splinespeedcontroller/CCameraRailPlugin.h"

#include "splinespeedcontroller/CCameraRailObject.h"

namespace kiv::mrl::addon {

CCameraRailPlugin::CCameraRailPlugin()
    : ToolPlugin(
          "Accessory",
          {"Spline Speed-Controller", "splinespeedcontroller", "Vexlo Spline Speed-Controller",
           "Vexlo Spline Speed-Controller is a simulator which enables you to control the speed of an "
           "object on a spline with high precision.Link/parent the CarriageNode to a spline, create and "
           "place out waypoints along the spline with specified speeds and press Record."}) {}

CCamera* CCameraRailPlugin::create(CCamera::CreateParam* param) {
    return new CCameraRailObject(param);
}

CCameraPlugin* CCameraRailPluginFactory::create() {
    return new CCameraRailPlugin();
}

} // namespace kiv::mrl::addon
