#include "4wheelerfree/CCarCamFreeObject.h"

namespace kiv::mrl::addon {

CCarCamFreeObject::CCarCamFreeObject(CCamera::CreateParam* param) : CCamera(param) {}

} // namespace kiv::mrl::addon
