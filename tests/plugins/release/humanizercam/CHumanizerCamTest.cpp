#include "humanizercam/CHumanizerCam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace kiv::mrl::addon::test {
namespace {

constexpr double step = 0.04;

// The shake rate's stages after one step with every draw passing, from a fresh model.
util::Vector3<double> rateAfterOneStep(CHumanizerCam& model, RandomSource random) {
    model.fnMoveCamOneStep(step, random);
    return model.vRotShakeAdder;
}

// A seed whose first draws include no multiple of 10000, so that no draw reaches |r| = 1.
std::uint32_t seedWithoutFullDraws(int draws) {
    for (std::uint32_t seed = 1;; ++seed) {
        RandomSource random(seed);
        bool full = false;
        for (int draw = 0; draw < draws && !full; ++draw) {
            full = random.next() % 10000 == 0;
        }
        if (!full) {
            return seed;
        }
    }
}

TEST(CHumanizerCamTest, AtTheHighestThresholdNoDrawButAFullOnePasses) {
    CHumanizerCam model;
    model.settings[CHumanizerCam::ShakerThreshold].value = 100;
    RandomSource random(seedWithoutFullDraws(300));
    for (int frame = 0; frame < 100; ++frame) {
        model.fnMoveCamOneStep(step, random);
        ASSERT_EQ(model.vRotShakeAdder, util::Vector3<double>(0, 0, 0)) << frame;
        ASSERT_EQ(model.qtShakeState.rotation.w, 1.0) << frame;
    }
}

// Irregularity 20 and threshold 10 %: a draw passes when |r|^20 ≥ 0.1, about one in nine. With a
// damping of 1 the first stage is the step's target, the sum of the passing draws' shakes along the
// camera's axes as the step before turned them; its part along an axis is 0 where that axis's draw
// did not pass, and at least amplitude × threshold × strength (0.1 × 0.1 × 100) where it did.
TEST(CHumanizerCamTest, TheDefaultIrregularityLetsAboutOneDrawInNinePass) {
    CHumanizerCam model;
    model.settings[CHumanizerCam::Irregularity].value = 20;
    model.settings[CHumanizerCam::ShakerThreshold].value = 10;
    model.settings[CHumanizerCam::DampingFactor].value = 1;
    RandomSource random(7);
    const int frames = 10000;
    int passing = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const util::Matrix<double> turned = model.qtShakeState.rotation.getTransform();
        model.fnMoveCamOneStep(step, random);
        for (int axis = 0; axis < 3; ++axis) {
            passing += std::fabs(model.vRotShakeAdderMem.dot(turned.getAxis(axis))) > 1e-6 ? 1 : 0;
        }
    }
    EXPECT_NEAR(static_cast<double>(passing) / (3 * frames), 0.1087, 0.005);
}

// A damping of 1 makes both stages the step's target at once; at 0.03 the stages lag it.
TEST(CHumanizerCamTest, DampingOneFollowsTheTargetAtOnce) {
    CHumanizerCam model;
    model.settings[CHumanizerCam::ShakerThreshold].value = 0;
    model.settings[CHumanizerCam::DampingFactor].value = 1;
    const util::Vector3<double> rate = rateAfterOneStep(model, RandomSource(3));
    EXPECT_EQ(model.vRotShakeAdderMem, rate);
    CHumanizerCam damped;
    damped.settings[CHumanizerCam::ShakerThreshold].value = 0;
    const util::Vector3<double> lagging = rateAfterOneStep(damped, RandomSource(3));
    EXPECT_LT(lagging.getLength(), 0.01 * rate.getLength());
}

struct AmplitudeCase {
    double input;
    double maximum;
    double amplitude;
};

// The amplitude is 0.01 × "Shake Multiplier" plus 0.01 × the filtered input: 0.1 at rest, 0.14 at
// full input with maximum 4. With threshold 0 and damping 1 a step's rate is the amplitude times
// the drawn shapes and strengths, so the rate scales with it.
TEST(CHumanizerCamTest, TheInputRaisesTheAmplitude) {
    const AmplitudeCase cases[] = {{0, 4, 0.1}, {1, 4, 0.14}, {0.5, 2, 0.11}};
    CHumanizerCam reference;
    reference.settings[CHumanizerCam::ShakerThreshold].value = 0;
    reference.settings[CHumanizerCam::DampingFactor].value = 1;
    reference.settings[CHumanizerCam::ShakeMultiplier].value = 100;
    const util::Vector3<double> unitRate = rateAfterOneStep(reference, RandomSource(11));
    for (const AmplitudeCase& c : cases) {
        CHumanizerCam model;
        model.settings[CHumanizerCam::ShakerThreshold].value = 0;
        model.settings[CHumanizerCam::DampingFactor].value = 1;
        model.cShakerAmplitude.dValue = c.input;
        model.cShakerAmplitude.dMaximum = c.maximum;
        model.fnFilterInputValues(step);
        const util::Vector3<double> rate = rateAfterOneStep(model, RandomSource(11));
        EXPECT_NEAR(rate.getLength(), c.amplitude * unitRate.getLength(), 1e-12) << c.input;
    }
}

// An input-driven spinner can move the irregularity below 0, which would make a zero draw infinite;
// the model uses it held to its range.
TEST(CHumanizerCamTest, SettingsBeyondTheirRangesKeepTheShakeFinite) {
    CHumanizerCam model;
    model.settings[CHumanizerCam::Irregularity].value = -3;
    model.settings[CHumanizerCam::DampingFactor].value = -1;
    model.settings[CHumanizerCam::ShakerThreshold].value = -50;
    RandomSource random(5);
    for (int frame = 0; frame < 200; ++frame) {
        model.fnMoveCamOneStep(step, random);
        ASSERT_TRUE(std::isfinite(model.vRotShakeAdder.getLength())) << frame;
        ASSERT_TRUE(std::isfinite(model.qtShakeState.rotation.w)) << frame;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
