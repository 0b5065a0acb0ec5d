/*
 * Checks the keys on a transform's nine channels against the path that MoverProbe::pose computes,
 * and reports in words. describePoseKeys builds one PoseKeys, which looks up the curves once, and
 * asks it for three lines that all measure from the same start time. The main check, frames(),
 * rebuilds a host matrix from the nine values at each key time and compares it with the expected
 * pose. The curves are only read.
 */
#include "PoseKeys.h"

#include "MoverProbe.h"

#include "adaptors/maya/UnitMatrices.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/TransformChannels.h"

#include <maya/MTransformationMatrix.h>

#include <array>
#include <cmath>
#include <sstream>

namespace kiv::mrl::adaptor::maya::test {

namespace {

// Counts as seconds where key times are compared, and as a fraction of a frame where the start
// frame is rounded down.
constexpr double timeTolerance = 1e-6;
constexpr double valueTolerance = 1e-6;
// In radians, as the rotation curves hold their values. At 97 degrees per second, keys 1/24 s
// apart differ by about 4 degrees, while a change to an equivalent Euler triple moves an axis by
// about 180, so this limit tells the two apart.
constexpr double quarterTurn = 1.5707963267948966;

// Values next to zero print as plain 0, so neither rounding noise nor a negative zero shows up in
// the lines that scripts read.
std::string number(double value) {
    std::ostringstream text;
    text << (std::fabs(value) < 1e-12 ? 0.0 : value);
    return text.str();
}

// The host matrix the nine channel values make.
MMatrix composed(const std::array<double, transformChannelCount>& values) {
    // The values follow the order of transformChannels: translation, rotation in radians, scale.
    // The rotation is taken in the default XYZ order.
    MTransformationMatrix transformation;
    transformation.setTranslation(MVector(values[0], values[1], values[2]), MSpace::kTransform);
    transformation.rotateTo(MEulerRotation(values[3], values[4], values[5]));
    const double scale[3] = {values[6], values[7], values[8]};
    transformation.setScale(scale, MSpace::kTransform);
    return transformation.asMatrix();
}

// Compares matrices and not channel values, since different Euler angles can make the same
// rotation. The allowed error grows with the entry: 1e-6 up to a magnitude of 1, but 2.5e-4 for an
// entry of 250.
bool holdsPose(const MMatrix& keyed, double time) {
    const MMatrix pose = toHostMatrix(defaultSystem() * MoverProbe::pose(time));
    for (unsigned int row = 0; row < 4; ++row) {
        for (unsigned int column = 0; column < 4; ++column) {
            const double expected = pose(row, column);
            if (std::fabs(keyed(row, column) - expected) >
                valueTolerance * std::max(1.0, std::fabs(expected))) {
                return false;
            }
        }
    }
    return true;
}

class PoseKeys {
public:
    PoseKeys(const MDagPath& transform, double from) : from(from) {
        const MFnDependencyNode node(transform.transform());
        for (std::size_t index = 0; index < transformChannels.size(); ++index) {
            MObject curve;
            // A channel that no curve drives leaves false here. Its entry in curves must then not
            // be read, so before() and shape() test the flag and frames() returns early.
            found[index] = drivingNode(node.findPlug(transformChannels[index].name), curve);
            curves[index].setObject(curve);
        }
    }

    std::string before() const {
        std::string listed;
        for (std::size_t index = 0; index < transformChannels.size(); ++index) {
            for (unsigned int key = 0; found[index] && key < curves[index].numKeys(); ++key) {
                const double time = seconds(index, key);
                // A key within the tolerance of the start belongs to the take and is not listed.
                if (time < from - timeTolerance) {
                    listed += std::string(listed.empty() ? "" : ", ") + transformChannels[index].name +
                              " at " + number(time) + " holds " + number(curves[index].value(key));
                }
            }
        }
        return "keys before " + number(from) + ": " + (listed.empty() ? "none" : listed);
    }

    std::string frames(std::optional<double> to) const {
        for (std::size_t index = 0; index < transformChannels.size(); ++index) {
            if (!found[index]) {
                return std::string(transformChannels[index].name) + " has no curve";
            }
        }
        const unsigned int first = firstFrom(0);
        // firstFrom returns at most the number of keys, so this does not wrap below zero.
        const unsigned int count = curves[0].numKeys() - first;
        const double step = MayaAdaptorInterface::instance()->getStepLength();
        for (std::size_t index = 1; index < transformChannels.size(); ++index) {
            // Equal counts also keep the index firstFrom(index) + frame within each curve in the
            // loop below.
            if (curves[index].numKeys() - firstFrom(index) != count) {
                return std::string(transformChannels[index].name) + " has another number of keys than tx";
            }
        }
        // The take's start, then the frames of the host after it.
        const double startFrame = std::floor(from / step + timeTolerance);
        for (unsigned int frame = 0; frame < count; ++frame) {
            const double time = seconds(0, first + frame);
            // The start need not lie on a frame. With 1/24 s steps and a start at 0.1, the start
            // frame is floor(2.4) = 2, so the keys are expected at 0.1, then 3/24 = 0.125, then
            // 4/24. The tolerance in the floor keeps a start at 0.125 on frame 3 when the division
            // comes out just below it.
            const double expected = frame == 0 ? from : (startFrame + frame) * step;
            if (std::fabs(time - expected) > timeTolerance) {
                return "the key at " + number(time) + " is not frame " + std::to_string(frame) +
                       " of the take";
            }
            std::array<double, transformChannelCount> values{};
            for (std::size_t index = 0; index < transformChannels.size(); ++index) {
                const unsigned int key = firstFrom(index) + frame;
                if (std::fabs(seconds(index, key) - time) > timeTolerance) {
                    return std::string(transformChannels[index].name) + " has no key at " + number(time);
                }
                values[index] = curves[index].value(key);
            }
            if (!holdsPose(composed(values), time)) {
                return "the keys at " + number(time) + " do not hold the pose";
            }
        }
        // Without keys from the start on, the start stands in for the last key, so an end later
        // than that is still reported as missed.
        const double last = count > 0 ? seconds(0, first + count - 1) : from;
        if (to && std::fabs(last - *to) > timeTolerance) {
            return "the last key lies at " + number(last) + ", not at " + number(*to);
        }
        const std::string span = "from " + number(from) + (to ? " to " + number(*to) : std::string());
        return span + ": " +
               (to ? std::to_string(count) + " frames hold" : std::string("every frame holds")) + " the pose";
    }

    std::string shape() const {
        for (std::size_t index = 0; index < transformChannels.size(); ++index) {
            const unsigned int first = found[index] ? firstFrom(index) : 0;
            for (unsigned int key = first; found[index] && key < curves[index].numKeys(); ++key) {
                if (curves[index].inTangentType(key) != MFnAnimCurve::kTangentLinear ||
                    curves[index].outTangentType(key) != MFnAnimCurve::kTangentLinear) {
                    return std::string(transformChannels[index].name) + " at " + number(seconds(index, key)) +
                           " is not linear";
                }
                // Channels 3 to 5 are the rotations. The take's first key is not compared with the
                // one before it, which lies outside the take.
                if (index >= 3 && index < 6 && key > first &&
                    std::fabs(curves[index].value(key) - curves[index].value(key - 1)) >= quarterTurn) {
                    return std::string(transformChannels[index].name) + " jumps at " +
                           number(seconds(index, key));
                }
            }
        }
        return "linear keys, rotations without jumps";
    }

private:
    double seconds(std::size_t index, unsigned int key) const {
        return curves[index].time(key).as(MTime::kSeconds);
    }

    // The index of the first key at or after the start, or the number of keys when all lie
    // earlier. The count relies on the keys being in time order, as an animation curve keeps them.
    unsigned int firstFrom(std::size_t index) const {
        unsigned int key = 0;
        while (key < curves[index].numKeys() && seconds(index, key) < from - timeTolerance) {
            ++key;
        }
        return key;
    }

    double from;
    std::array<MFnAnimCurve, transformChannelCount> curves;
    std::array<bool, transformChannelCount> found{};
};

} // namespace

std::vector<std::string> describePoseKeys(const MDagPath& transform, double from, std::optional<double> to) {
    const PoseKeys keys(transform, from);
    return {keys.before(), keys.frames(to), keys.shape()};
}

} // namespace kiv::mrl::adaptor::maya::test
