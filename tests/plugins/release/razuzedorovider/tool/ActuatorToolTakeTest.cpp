#include "ActuatorToolFixture.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

constexpr double step = 1.0 / 25;

using Curve = std::vector<std::pair<double, double>>;

template <typename T> Curve curveOf(const util::AVar<T>& curve) {
    Curve keys;
    for (const auto& key : curve.getKeys()) {
        keys.emplace_back(key.time, static_cast<double>(key.value));
    }
    return keys;
}

// Everything a take writes: the five curves of every channel and the actuator's keyed transform,
// element by element.
std::vector<Curve> written(const CActuatorObject& tool, const ScriptedNode& actuator) {
    std::vector<Curve> curves;
    for (std::size_t index = 0; index < tool.cDIL.pcInput.size(); ++index) {
        curves.push_back(curveOf(tool.ancDILpcInput[index]));
        curves.push_back(curveOf(tool.ancDILpcInputPrevLimitedInpValue[index]));
        curves.push_back(curveOf(tool.ancDILpcInputFilterMem[index]));
        curves.push_back(curveOf(tool.ancDILpcInputfIntegratedInpValue[index]));
        curves.push_back(curveOf(tool.ancDILpcInputiTrinaryState[index]));
    }
    std::vector<std::pair<double, util::Matrix<double>>> keys = actuator.keys;
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int element = 0; element < 16; ++element) {
        Curve curve;
        for (const auto& [time, transform] : keys) {
            curve.emplace_back(time, transform.m[element]);
        }
        curves.push_back(curve);
    }
    return curves;
}

// The same keys at the same frames, every value to the bit.
::testing::AssertionResult sameCurves(const std::vector<Curve>& actual, const std::vector<Curve>& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " curves, expected " << expected.size();
    }
    for (std::size_t index = 0; index < expected.size(); ++index) {
        if (actual[index].size() != expected[index].size()) {
            return ::testing::AssertionFailure() << "curve " << index << ": " << actual[index].size()
                                                 << " keys, expected " << expected[index].size();
        }
        for (std::size_t key = 0; key < expected[index].size(); ++key) {
            const auto& [time, value] = actual[index][key];
            if (std::abs(time - expected[index][key].first) > 1e-9 ||
                std::memcmp(&value, &expected[index][key].second, sizeof value) != 0) {
                return ::testing::AssertionFailure()
                       << "curve " << index << " key " << key << " at " << time << ": " << value
                       << ", expected " << expected[index][key].second;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A tool with one channel on the pad, held pressed, change-limited and integrating where it can.
struct TakeCase {
    std::string name;
    std::string type;
    std::string channel;
    // Where a take started inside another cuts the integrated and held states.
    double statesCutBefore;
};

void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.name;
}

class ActuatorTakeTest : public ActuatorToolTest, public testing::WithParamInterface<TakeCase> {
protected:
    ActuatorTakeTest() : tool(createActuator(GetParam().type)) {
        bindPad(tool, GetParam().channel);
        for (CInputChannel& input : tool.cDIL.pcInput) {
            input.bIsTrinaryStateValue = input.sInputName != GetParam().channel;
            input.bIsIntegratedValue = true;
            input.fChangeLimit = 3;
        }
        pad.axis.setValue(0.8);
    }

    std::vector<Curve> curves() const { return written(tool, actuatorOf(tool)); }
    // The tool's own curves, without the actuator's keys, which the host keeps.
    std::vector<Curve> channelCurves() const {
        const std::vector<Curve> all = curves();
        return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(5 * tool.cDIL.pcInput.size())};
    }

    void frames(int from, int to) {
        for (int index = from; index <= to; ++index) {
            frame(index * step);
        }
    }

    CActuatorObject& tool;
};

// The second take picks up the first one's state at its start; its filtered values are keyed from
// the next frame on, and with the same input it keys what the first one keyed.
TEST_P(ActuatorTakeTest, ATakeStartedInsideAnotherContinuesFromItsState) {
    start(tool, 0);
    frames(1, 20);
    end(20 * step);
    const std::vector<Curve> first = curves();
    const double inside = 10 * step;
    for (CInputChannel& input : tool.cDIL.pcInput) {
        input.fFilteredInpValue = input.FilterMem = input.fIntegratedInpValue = input.PrevLimitedInpValue = 7;
        input.iTrinaryState = -1;
    }

    start(tool, inside);

    const CInputChannel& input = tool.cDIL.pcInput[0];
    EXPECT_EQ(input.fFilteredInpValue, first[0][9].second);
    EXPECT_EQ(input.PrevLimitedInpValue, first[1][9].second);
    EXPECT_EQ(input.FilterMem, first[2][9].second);
    EXPECT_EQ(input.fIntegratedInpValue, first[3][9].second);
    for (std::size_t curve = 0; curve < 3; ++curve) {
        ASSERT_FALSE(tool.ancDILpcInput[0].getKeys().empty());
        EXPECT_EQ(curves()[curve].back().first, inside) << curve;
    }
    const double cut = GetParam().statesCutBefore;
    EXPECT_LT(tool.ancDILpcInputfIntegratedInpValue[0].getKeys().back().time, cut);
    EXPECT_GE(tool.ancDILpcInputfIntegratedInpValue[0].getKeys().back().time, cut - step - 1e-9);
    EXPECT_LT(tool.ancDILpcInputiTrinaryState[0].getKeys().back().time, cut);

    frames(11, 20);
    end(20 * step);
    const std::vector<Curve> second = curves();
    EXPECT_TRUE(sameCurves({second.begin(), second.begin() + 3}, {first.begin(), first.begin() + 3}));
}

TEST_P(ActuatorTakeTest, TwoTakesUndoneInTurnGiveEveryCurveBack) {
    recordTake(tool, 8);
    const std::vector<Curve> first = channelCurves();
    pad.axis.setValue(-0.6);
    recordTake(tool, 12);
    ASSERT_NE(channelCurves(), first);

    adaptor().undo();
    EXPECT_TRUE(sameCurves(channelCurves(), first));
    adaptor().undo();
    for (const Curve& curve : channelCurves()) {
        EXPECT_TRUE(curve.empty());
    }
}

TEST_P(ActuatorTakeTest, ReSimulatingATakeGivesItsKeysBackBitForBit) {
    const double last = recordTake(tool, 15);
    const std::vector<Curve> live = curves();
    ASSERT_GE(live[0].size(), 15u);
    ASSERT_NE(live[0].back().second, 0);

    resimulate(0, last);
    EXPECT_TRUE(sameCurves(curves(), live));
}

// The core records and replays what the unbound input gives, its offset; the live take reads it
// too instead of keeping the value the earlier take left.
TEST_P(ActuatorTakeTest, ReSimulatingAfterTheChannelWasUnboundGivesTheSameKeys) {
    recordTake(tool, 10);
    instanceOf(tool).getProperty(GetParam().channel)->bindControl(nullptr);
    const double last = recordTake(tool, 12);
    const std::vector<Curve> live = curves();

    resimulate(0, last);
    EXPECT_TRUE(sameCurves(curves(), live));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ActuatorTakeTest,
    testing::Values(TakeCase{"RazuzeDorovIder", "RazuzeDorovIder", "Forw/Backw Transl", 10 * step},
                    TakeCase{"Positioner", "1DPositioner", "Forw/Backw Transl", 9 * step},
                    TakeCase{"Rotator", "1DRotator", "Roll (Right/Left)", 9 * step},
                    TakeCase{"DezuzoVodiva", "DezuzoVodiva", "Up/Down Scale", 9 * step}),
    CaseName());

using ActuatorScalerTakeTest = ActuatorToolTest;

// At rest every axis settles at its minimum, never at 0; a maximum below the minimum is raised to
// it when a take starts.
TEST_F(ActuatorScalerTakeTest, AtRestTheAxesScaleToTheirMinimaAndTheStartRaisesALowerMaximum) {
    CActuatorObject& scaler = createActuator("DezuzoVodiva");
    scaler.cDIL.pcInput[1].fMinimum = 2;
    scaler.cDIL.pcInput[1].fMaximum = 1;
    actuatorOf(scaler).keyed = true;
    start(scaler, 0);
    EXPECT_EQ(scaler.cDIL.pcInput[1].fMaximum, 2);
    EXPECT_EQ(scaler.cDIL.pcInput[0].fMaximum, 1);
    frame(step);
    end(step);
    ASSERT_EQ(actuatorOf(scaler).keys.size(), 1u);
    const util::Matrix<double>& written = actuatorOf(scaler).keys[0].second;
    EXPECT_EQ(written.m[0], 2);
    EXPECT_EQ(written.m[5], 1e-6);
    EXPECT_EQ(written.m[10], 1e-6);
    EXPECT_EQ(written.getTranslation(), util::Vector3<double>());
}

// The user's hand-made pose is the one a take starts from; the first frame replaces it.
TEST_F(ActuatorScalerTakeTest, ATakeStartsFromWhereTheUserPutTheActuator) {
    CActuatorObject& link = createActuator("RazuzeDorovIder");
    util::Matrix<double> moved;
    moved.setTranslation(util::Vector3<double>(4, 5, 6));
    actuatorOf(link).transform = moved;
    start(link, 0);
    EXPECT_EQ(link.cDIL.currentPose().translation, util::Vector3<double>(4, 5, 6));
    frame(step);
    end(step);
    EXPECT_EQ(actuatorOf(link).transform, util::Matrix<double>());
}

} // namespace
} // namespace kiv::mrl::addon::test
