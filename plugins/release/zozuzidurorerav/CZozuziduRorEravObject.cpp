#include "zozuzidurorerav/CZozuziduRorEravObject.h"

#include "zozuzidurorerav/CZozuziduRorErav.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;

constexpr int axisTypes =
    unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE | unidevice::Control::TYPE_INFINITE;
constexpr double responseExponent = 1.3;

} // namespace

CZozuziduRorEravObject::CZozuziduRorEravObject(CreateParam* param)
    : CZodorazoRivObject(param, CZozuziduRorErav()) {}

int CZozuziduRorEravObject::init() {
    for (int index = 0; index < CZozuziduRorErav::REGISTERED_INPUTS; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        pInputProperty[slot] = host->registerProperty(cZodorazoRiv.pcInput[slot].name, axisTypes);
        if (pInputProperty[slot]) {
            pInputProperty[slot]->exponent = responseExponent;
        }
    }
    host->beginConfig();
    host->endConfig();
    return 0;
}

void CZozuziduRorEravObject::onStart(double t) {
    syncronizeScales(t);
    CZodorazoRivObject::onStart(t);
}

void CZozuziduRorEravObject::syncronizeScales(double t) {
    CNode* figure = cHumanoidNode.node;
    CNode* camera = cZodorazoRivNode.node;
    const Matrix figureWorld = host->getWorldTransform(figure, t);
    Matrix cameraWorld = host->getWorldTransform(camera, t);
    cameraWorld.setScale(figureWorld.getScaleVector());
    const double determinant = cameraWorld.det();
    if (!std::isfinite(determinant) || determinant == 0) {
        return;
    }
    const Matrix toCamera = cameraWorld.inverse();
    Matrix figureInCamera = toCamera * figureWorld;
    figureInCamera.setUnitScale();
    figureInCamera.setTranslation(toCamera * figureWorld.getTranslation());
    host->setWorldTransform(camera, t, cameraWorld);
    host->setTransform(figure, t, figureInCamera);
}

} // namespace kiv::mrl::addon
