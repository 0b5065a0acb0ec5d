#include "zozuzidurorerav/CZozuziduRorEravObject.h"

#include "zozuzidurorerav/CZozuziduRorErav.h"

#include "common/ModelPanel.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;

} // namespace

CZozuziduRorEravObject::CZozuziduRorEravObject(CreateParam* param)
    : CZodorazoRivObject(param, CZozuziduRorErav()) {}

int CZozuziduRorEravObject::init() {
    registerInputs(*host, cZodorazoRiv.pcInput, pInputProperty, CZozuziduRorErav::REGISTERED_INPUTS);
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
