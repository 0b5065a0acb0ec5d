#pragma once

#include "CarToolFixture.h"
#include "RigPoses.h"

#include "kiv/unidevice/Control.h"

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace kiv::mrl::addon::test {

// One recorded value of the tool: its keys' times and values, each value as its numbers.
struct ChannelKeys {
    std::vector<double> times;
    std::vector<std::vector<double>> values;

    friend bool operator==(const ChannelKeys& a, const ChannelKeys& b) {
        return a.times == b.times && a.values == b.values;
    }
    friend bool operator!=(const ChannelKeys& a, const ChannelKeys& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const ChannelKeys& keys) {
        return out << keys.times.size() << " keys";
    }
};

// Every recorded value of the car, per-wheel ones wheel by wheel.
std::vector<ChannelKeys> recordedState(const CCarCamObject& car);
// The keys every scene object of the car was given, object by object.
std::vector<std::vector<std::pair<double, Matrix>>> sceneKeys(const CCarCamObject& car);

// A car whose rig keeps its pose at every time a take has not written, as animated objects do, and
// whose nine inputs the test holds through controls of its own (no dead zone, exponent 1). Takes
// run through the core's recording steps, frame by frame, without the timer.
class CarTakeTest : public CarToolTest {
protected:
    CarTakeTest();

    // The input's raw value from now on.
    void hold(CCarCam::InputIndex input, double value) { controls[input]->setValue(value); }
    // A flat ground of the given size in two triangles at its place, with the gravity arrow below it
    // so that it is the car's ground.
    ScriptedNode& groundPlane(const Matrix& placement, double size = 200);
    // A take from the host time `from` over that many frames, as one host undo step; afterFrame runs
    // after each frame with its number (1 for the first).
    void record(double from, int frames, const std::function<void(int)>& afterFrame = {});
    // The core's re-simulation of the span, run to its end.
    void resimulate(double from, double to);
    double step() const { return 1.0 / adaptor().fps; }

    CCarCamObject& car;
    std::array<std::unique_ptr<unidevice::Control>, CCarCam::INPUT_COUNT> controls;
};

} // namespace kiv::mrl::addon::test
