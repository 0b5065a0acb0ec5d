#include "common/CameraMatrix.h"

namespace kiv::mrl::addon {

util::Matrix<double> cameraMatrix(const util::QTransform<double>& pose, double scale) {
    util::Matrix<double> transform = pose.rotation.getTransform();
    for (int axis = 0; axis < 3; ++axis) {
        transform.setAxis(axis, transform.getAxis(axis) * scale);
    }
    transform.setTranslation(pose.translation);
    return transform;
}

util::Matrix<double> withAxesOfLength(util::Matrix<double> transform, double scale) {
    for (int axis = 0; axis < 3; ++axis) {
        const double length = transform.getAxis(axis).getLength();
        transform.setAxis(axis, transform.getAxis(axis) * (length == 0 ? scale : scale / length));
    }
    return transform;
}

void rescaleCamera(CInterface& host, CNode* camera, double scale) {
    const double t = host.getTime();
    host.setTransform(camera, t, withAxesOfLength(host.getTransform(camera, t), scale));
    host.updateFrame();
}

} // namespace kiv::mrl::addon
