/*
 * Constructs the tool object, giving each fixed node its owner and scene name; setNumberOfWheels
 * adds the wheel nodes later.
 */
#include "4wheelerfree/CCarCamFreeObject.h"

namespace kiv::mrl::addon {

CCarCamFreeObject::CCarCamFreeObject(CCamera::CreateParam* param)
    : CCamera(param), cCarBodyNode(this, "CarBodyMesh"), cGravityDirectionNode(this, "GravityDirectionMesh"),
      cBaseMeshNode(this, "CarBodyBaseMesh"), cFollowCamNode(this, "FollowCam"),
      cDriverCamNode(this, "DriverCam"), cTopViewCamNode(this, "TopViewCam") {}

} // namespace kiv::mrl::addon
