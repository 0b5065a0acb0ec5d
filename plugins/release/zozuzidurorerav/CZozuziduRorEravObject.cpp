#include "zozuzidurorerav/CZozuziduRorEravObject.h"

#include "zozuzidurorerav/CZozuziduRorErav.h"

#include "common/ModelPanel.h"

#include "sdk/CSnapshot.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;

// The figure stands at unit scale below the camera, as a synchronisation leaves it.
bool figureInStep(CInterface& host, CNode* figure, double t) {
    CSnapshot* snapshot = host.acquire(figure, t);
    if (!snapshot) {
        return false;
    }
    const util::Vector3<double> scale = snapshot->getTransform().getScaleVector();
    host.release(snapshot);
    return std::abs(scale.x - 1) <= 1e-12 && std::abs(scale.y - 1) <= 1e-12 && std::abs(scale.z - 1) <= 1e-12;
}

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
    // Nodes already in step are keyed as they stand. Synchronised again they would move by rounding,
    // or, with the figure turned against an unevenly scaled camera, take a new shear at every start;
    // a take resumed on an earlier take's keys would then start from other poses than its
    // re-simulation, which reads the resumed take's keys.
    if (figureInStep(*host, figure, t)) {
        for (CNode* node : {camera, figure}) {
            host->setTransform(node, t, host->getTransform(node, t));
        }
        return;
    }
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
