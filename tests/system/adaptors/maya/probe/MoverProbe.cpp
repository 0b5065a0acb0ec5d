/*
 * Keeps the helper on its known path: the start and each frame run the take probe's own step
 * first, then place the helper for that time.
 */
#include "MoverProbe.h"

#include "sdk/CSnapshot.h"

namespace kiv::mrl::adaptor::maya::test {

util::Matrix<double> MoverProbe::pose(double t) {
    util::Matrix<double> world;
    world.rotate(turnRate * t, 0, 1, 0);
    world.setTranslation(util::Vector3<double>(t, 0, 0));
    return world;
}

void MoverProbe::onStart(double t) {
    TakeProbe::onStart(t);
    place(t);
}

void MoverProbe::onFrame(double t) {
    TakeProbe::onFrame(t);
    place(t);
}

void MoverProbe::place(double t) {
    // Without a snapshot for this time the helper is left alone.
    if (CSnapshot* snapshot = host->acquire(marker, t)) {
        snapshot->setWorldTransform(pose(t));
        host->release(snapshot);
    }
}

} // namespace kiv::mrl::adaptor::maya::test
