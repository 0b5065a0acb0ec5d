#pragma once

#include "TakeProbe.h"

#include "kiv/util/Matrix.h"

namespace kiv::mrl::adaptor::maya::test {

// A take tool whose helper ("marker") follows a known path in the world, in metres with Y up: at
// take time t it stands at (t, 0, 0), turned about Y by turnRate degrees per second, so a take
// of a few seconds turns it past half a turn. It places the helper when the take starts and on each
// frame, and logs like the take probe.
class MoverProbe : public core::test::TakeProbe {
public:
    static constexpr double turnRate = 97.0;

    MoverProbe(CreateParam* param, core::test::TakeProbePlugin& descriptor) : TakeProbe(param, descriptor) {}

    // The helper's world transform at take time t.
    static util::Matrix<double> pose(double t);

    void onStart(double t) override;
    void onFrame(double t) override;

private:
    void place(double t);
};

class MoverProbePlugin : public core::test::TakeProbePlugin {
public:
    using TakeProbePlugin::TakeProbePlugin;

    CCamera* create(CCamera::CreateParam* param) override { return new MoverProbe(param, *this); }
};

} // namespace kiv::mrl::adaptor::maya::test
