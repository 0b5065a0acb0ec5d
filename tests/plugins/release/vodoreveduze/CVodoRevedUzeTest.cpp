/*
 * Tests how the focal and zoom inputs turn raw values into filtered ones and how their states are
 * recorded and restored. In one filter step a raw value may first be replaced by a held state,
 * then becomes a working value by a speed limit or by integration, and is finally scaled and
 * smoothed in two stages. The zoom's filtered value gives the field of view, with a clamp that has
 * to run before the filter step. The states are keyed after each step, so a later restore or cut
 * can resume from them.
 */
#include "vodoreveduze/CVodoRevedUze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using CInput = CVodoRevedUze::CInput;

// One step lasts 0.04 seconds; the expected numbers below build on it.
constexpr double frame = 1.0 / 25;

// An input that passes its working value straight through both stages.
CInput unfilteredInput() {
    // The focal input does not integrate by default, so its working value follows the raw one. A
    // response factor of 0 takes away the lag and a change limit of 0 the speed limit, which
    // leaves the step under test alone.
    CInput input = CVodoRevedUze().cDILpcInput[CVodoRevedUze::FOCAL_POSITION];
    input.fResponseFactor = 0;
    input.fChangeLimit = 0;
    return input;
}

// held[step] is the state expected after raw[step] was filtered, so both lists need the same
// length.
struct HoldCase {
    std::string name;
    std::vector<double> raw;
    std::vector<int> held;
};

// The held value replaces the raw one, so it is what the filtered value shows.
TEST(CVodoRevedUzeTest, AHeldInputTogglesOnANewPressBeyondOneHalf) {
    // A press is a value beyond 0.5 in either direction, and it counts as new only if the step
    // before was no press. In -0.7, 0, -0.9 the first press sets -1, the 0 releases without
    // changing the state, and the second press returns it to 0. Going from 0.8 to -0.8 has no
    // release in between, so nothing toggles.
    const std::vector<HoldCase> cases = {
        {"rising from 0.3 to 0.6 toggles to +1", {0.3, 0.6}, {0, 1}},
        {"staying at 0.6 keeps it", {0.6, 0.6, 0.6}, {1, 1, 1}},
        {"0.4 and then 0.7 toggle back to 0", {0.6, 0.4, 0.7}, {1, 1, 0}},
        {"+0.8 straight to -0.8 does not toggle", {0.8, -0.8, -0.8}, {1, 1, 1}},
        {"a press below -0.5 toggles to -1", {-0.7, 0, -0.9}, {-1, -1, 0}},
        {"exactly 0.5 is no press", {0.5, -0.5}, {0, 0}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The held state and the previous press carry over from step to step, so each case needs a
        // new input.
        CInput input = unfilteredInput();
        input.bIsTrinaryStateValue = true;
        for (std::size_t step = 0; step < c.raw.size(); ++step) {
            input.fInpValue = c.raw[step];
            input.fnFilter(frame);
            EXPECT_EQ(input.iTrinaryState, c.held[step]) << "step " << step;
            EXPECT_EQ(input.fFilteredInpValue, c.held[step]) << "step " << step;
        }
    }
}

struct LimitCase {
    std::string name;
    double speed;
    std::vector<double> raw;
    std::vector<double> working;
};

TEST(CVodoRevedUzeTest, TheSpeedLimitsHowFarTheWorkingValueMovesPerFrame) {
    // 20 * 0.04 allows 0.8 per frame. Towards 1 the value goes from 0 to 0.8 and then needs just
    // 0.2 more; towards -1 it passes 0.2 and -0.6 and covers the last 0.4 in one step.
    const std::vector<LimitCase> cases = {
        {"Speed 20 at 25 fps: 0.8 per frame", 20, {1, 1, -1, -1, -1}, {0.8, 1.0, 0.2, -0.6, -1.0}},
        {"Speed 0: no limit", 0, {1, -1, 0.25}, {1, -1, 0.25}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CInput input = unfilteredInput();
        input.fChangeLimit = c.speed;
        double previous = 0;
        for (std::size_t step = 0; step < c.raw.size(); ++step) {
            // The raw value is set anew before each step because a limited step overwrites it.
            input.fInpValue = c.raw[step];
            input.fnFilter(frame);
            EXPECT_NEAR(input.fIntegratedInpValue, c.working[step], 1e-12) << "step " << step;
            if (c.speed != 0) {
                EXPECT_LE(std::abs(input.fIntegratedInpValue - previous), c.speed * frame + 1e-12)
                    << "step " << step;
            }
            // Exact equality holds because the multiplier is 1 and neither stage lags.
            EXPECT_EQ(input.fFilteredInpValue, input.fIntegratedInpValue) << "step " << step;
            previous = input.fIntegratedInpValue;
        }
        // A limit writes the limited value back as the raw one; no limit leaves the raw value.
        EXPECT_EQ(input.fInpValue, c.speed == 0 ? c.raw.back() : input.fIntegratedInpValue);
    }
}

TEST(CVodoRevedUzeTest, AnIntegratingInputAddsSpeedTimesValuePerSecond) {
    CInput input = unfilteredInput();
    input.bIsIntegratedValue = true;
    input.fChangeLimit = 0.3;
    input.fIntegratedInpValue = 1;
    input.fInpValue = -1;
    input.fnFilter(frame);
    EXPECT_DOUBLE_EQ(input.fIntegratedInpValue, 1 - 0.3 * frame);
    // This is the working value from before the step, not the new one of 0.988.
    EXPECT_EQ(input.fPrevLimitedInpValue, 1);
    input.fInpValue = 2;
    // The raw value is set once and stays 2, since an integrating input does not write a limited
    // value back. 25 steps of 0.3 * 0.04 * 2 = 0.024 add up to 0.6.
    for (int step = 0; step < 25; ++step) {
        input.fnFilter(frame);
    }
    EXPECT_NEAR(input.fIntegratedInpValue, 1 - 0.3 * frame + 0.6, 1e-12);
}

// A response factor of 0 passes the working value times the multiplier through both stages; any
// other lags behind it.
TEST(CVodoRevedUzeTest, AResponseFactorOfZeroPassesTheScaledWorkingValueThrough) {
    for (const double response : {0.0, 0.2}) {
        SCOPED_TRACE(response);
        CInput input = unfilteredInput();
        input.fResponseFactor = response;
        input.fMaxValue = 2.5;
        input.fInpValue = 0.4;
        input.fnFilter(frame);
        // The multiplier acts after the working value, which therefore stays 0.4 while the stages
        // receive 0.4 * 2.5 = 1.
        EXPECT_EQ(input.fIntegratedInpValue, 0.4);
        if (response == 0) {
            EXPECT_EQ(input.fFilterMem, 1.0);
            EXPECT_EQ(input.fFilteredInpValue, 1.0);
        } else {
            // fFilterMem is the first stage and feeds the second, so after one step it is closer
            // to the target of 1 than the filtered value.
            EXPECT_GT(input.fFilterMem, input.fFilteredInpValue);
            EXPECT_GT(input.fFilteredInpValue, 0);
            EXPECT_LT(input.fFilterMem, 1.0);
        }
    }
}

TEST(CVodoRevedUzeTest, BothInputsFilterInOneStepAndOnlyTheirFilteredValuesReset) {
    CVodoRevedUze dynamics;
    for (CInput& input : dynamics.cDILpcInput) {
        input.fInpValue = 1;
    }
    dynamics.fnFilterInputValues(frame);
    // These are references into dynamics, so the checks after the reset see its new values.
    const CInput& focal = dynamics.cDILpcInput[CVodoRevedUze::FOCAL_POSITION];
    const CInput& zoom = dynamics.cDILpcInput[CVodoRevedUze::ZOOM];
    EXPECT_NEAR(focal.fIntegratedInpValue, 0.8, 1e-12);
    // The zoom integrates by default: 0.3 * 0.04 = 0.012 after one frame, against the focal
    // input's limited 0.8.
    EXPECT_NEAR(zoom.fIntegratedInpValue, 0.3 * frame, 1e-12);
    EXPECT_GT(focal.fFilteredInpValue, 0);
    EXPECT_GT(zoom.fFilteredInpValue, 0);

    dynamics.fnResetFilteredInputValues();
    EXPECT_EQ(focal.fFilteredInpValue, 0);
    EXPECT_EQ(zoom.fFilteredInpValue, 0);
    // The first stage and the working value survive the reset, so the next filter step carries on
    // from them and not from 0.
    EXPECT_GT(focal.fFilterMem, 0);
    EXPECT_NEAR(zoom.fIntegratedInpValue, 0.3 * frame, 1e-12);
}

TEST(CVodoRevedUzeTest, TheInputsStartWithTheirDefaults) {
    const CVodoRevedUze dynamics;
    const CInput& focal = dynamics.cDILpcInput[CVodoRevedUze::FOCAL_POSITION];
    const CInput& zoom = dynamics.cDILpcInput[CVodoRevedUze::ZOOM];
    EXPECT_EQ(focal.name, "Focal Position");
    EXPECT_EQ(zoom.name, "Zoom");
    for (const CInput* input : {&focal, &zoom}) {
        EXPECT_FALSE(input->bAllowBinary);
        EXPECT_FALSE(input->bIsTrinaryStateValue);
        EXPECT_EQ(input->fMaxValue, 1.0);
        EXPECT_EQ(input->fInpValue, 0);
        EXPECT_EQ(input->iTrinaryState, 0);
    }
    EXPECT_EQ(focal.fResponseFactor, 0.2);
    EXPECT_EQ(focal.fChangeLimit, 20.0);
    EXPECT_FALSE(focal.bIsIntegratedValue);
    EXPECT_EQ(zoom.fResponseFactor, 0.7);
    EXPECT_EQ(zoom.fChangeLimit, 0.3);
    EXPECT_TRUE(zoom.bIsIntegratedValue);
    EXPECT_TRUE(dynamics.ancDILpcInputiTrinaryState[1].getKeys().empty());
}

struct LawCase {
    std::string name;
    bool integrating;
    double filtered;
    double exponent;
    double fieldOfView;
};

TEST(CVodoRevedUzeTest, TheZoomLawIsAPowerWhileIntegratingAndABlendOtherwise) {
    // While integrating, the result is the filtered value to the power of the exponent: 2^5 = 32.
    // Otherwise it is 140 + f * (0.01 - 140), which is not held to the range: f = -1 gives 140 +
    // 139.99 = 279.99.
    const std::vector<LawCase> cases = {
        {"u^e", true, 2, 5, 32},
        {"exponent 0 gives 1 degree", true, 2.5, 0, 1},
        {"f = 0 gives the maximum", false, 0, 5, 140},
        {"f = 1 gives the minimum", false, 1, 5, 0.01},
        {"f = -1 lies beyond the maximum", false, -1, 5, 279.99},
    };
    for (const LawCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVodoRevedUze dynamics;
        CInput& zoom = dynamics.cDILpcInput[CVodoRevedUze::ZOOM];
        zoom.bIsIntegratedValue = c.integrating;
        // The law reads the filtered value, so it can be set directly without a filter step.
        zoom.fFilteredInpValue = c.filtered;
        EXPECT_DOUBLE_EQ(dynamics.fnZoomFieldOfView(c.exponent, 0.01, 140), c.fieldOfView);
    }
}

struct ClampCase {
    std::string name;
    double working;
    double raw;
    double minimum;
    double maximum;
    // The working value the integration lands on; NAN for no clamp.
    double landing;
};

// The clamp moves the working value so that the filter's integration lands on the bound's root.
TEST(CVodoRevedUzeTest, TheClampLandsTheIntegrationOnTheBoundItWouldReach) {
    // The bounds are fields of view, while the working value is their fifth root for an exponent
    // of 5: about 0.398 for 0.01 and 2.687 for 140.
    const double low = std::pow(0.01, 0.2);
    const double high = std::pow(140, 0.2);
    // A raw value of 1 moves the zoom by 0.3 * 0.04 = 0.012. From low + 0.005 a step down would
    // end at low - 0.007, so the clamp first puts the working value at low + 0.012. In the case
    // below zero, 0.001 - 0.012 is negative and is taken as 0, which is still under the minimum.
    // With bounds of 100 and 60 the maximum wins.
    const std::vector<ClampCase> cases = {
        {"inside the range: nothing", 1.5, 1, 0.01, 140, NAN},
        {"past the minimum", low + 0.005, -1, 0.01, 140, low},
        {"past the maximum", high - 0.005, 1, 0.01, 140, high},
        {"below zero counts as zero", 0.001, -1, 0.01, 140, low},
        {"minimum above maximum: the maximum", 1.5, 0, 100, 60, std::pow(60, 0.2)},
        {"a minimum of 0 lands on 0", 0.005, -1, 0, 140, 0},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        CVodoRevedUze dynamics;
        CInput& zoom = dynamics.cDILpcInput[CVodoRevedUze::ZOOM];
        zoom.fIntegratedInpValue = c.working;
        zoom.fInpValue = c.raw;
        // The clamp has to come before the filter, because it looks ahead to the step the filter
        // is about to add.
        dynamics.fnClampZoom(frame, 5, c.minimum, c.maximum);
        zoom.fnFilter(frame);
        EXPECT_NEAR(zoom.fIntegratedInpValue,
                    std::isnan(c.landing) ? c.working + 0.3 * frame * c.raw : c.landing, 1e-12);
    }
}

// With an exponent of 0 the bound's root is infinite; the clamp leaves the working value alone
// instead of making it infinite (and the filters' states NaN).
TEST(CVodoRevedUzeTest, AnExponentOfZeroClampsNothingAndSeedsNothing) {
    CVodoRevedUze dynamics;
    CInput& zoom = dynamics.cDILpcInput[CVodoRevedUze::ZOOM];
    // This drives the working value steadily down to about -1.2 in 100 steps, which no clamp
    // stops. The field of view is still 1, since any number to the power of 0 is 1.
    zoom.fInpValue = -1;
    for (int step = 0; step < 100; ++step) {
        dynamics.fnClampZoom(frame, 0, 0.01, 140);
        dynamics.fnFilterInputValues(frame);
        ASSERT_TRUE(std::isfinite(zoom.fIntegratedInpValue)) << step;
        ASSERT_TRUE(std::isfinite(zoom.fFilteredInpValue)) << step;
        ASSERT_EQ(dynamics.fnZoomFieldOfView(0, 0.01, 140), 1) << step;
    }
    CVodoRevedUze fresh;
    fresh.fnSeedZoom(60, 0);
    EXPECT_EQ(fresh.cDILpcInput[CVodoRevedUze::ZOOM].fFilteredInpValue, 0);
}

TEST(CVodoRevedUzeTest, AnIntegratingZoomWithNothingRestoredIsSeededFromTheLens) {
    CVodoRevedUze dynamics;
    dynamics.fnSeedZoom(60, 5);
    const CInput& zoom = dynamics.cDILpcInput[CVodoRevedUze::ZOOM];
    // All three states get the fifth root of 60, so the filter starts at rest and the zoom does
    // not drift in from 0. Raising it to the power of 5 gives the lens's 60 again.
    EXPECT_EQ(zoom.fIntegratedInpValue, std::pow(60, 0.2));
    EXPECT_EQ(zoom.fFilterMem, std::pow(60, 0.2));
    EXPECT_EQ(zoom.fFilteredInpValue, std::pow(60, 0.2));
    EXPECT_NEAR(dynamics.fnZoomFieldOfView(5, 0.01, 140), 60, 1e-12);

    // The states already hold a value, so this second seed changes nothing.
    dynamics.fnSeedZoom(30, 5);
    EXPECT_EQ(zoom.fFilteredInpValue, std::pow(60, 0.2)) << "a restored zoom is kept";

    CVodoRevedUze blending;
    // Without integration the filtered value is a blend factor and not a root, so the lens value
    // has no place in it and it stays 0.
    blending.cDILpcInput[CVodoRevedUze::ZOOM].bIsIntegratedValue = false;
    blending.fnSeedZoom(60, 5);
    EXPECT_EQ(blending.cDILpcInput[CVodoRevedUze::ZOOM].fFilteredInpValue, 0);
}

// The states of every frame of a take that started at 0.
CVodoRevedUze recordedFromZero() {
    CVodoRevedUze dynamics;
    CInput& focal = dynamics.cDILpcInput[CVodoRevedUze::FOCAL_POSITION];
    focal.bIsTrinaryStateValue = true;
    focal.fInpValue = 1;
    dynamics.cDILpcInput[CVodoRevedUze::ZOOM].fInpValue = 1;
    // The keys lie at 0.04 to 0.4, one after each filter step, and there is none at 0.
    for (int index = 1; index <= 10; ++index) {
        dynamics.fnFilterInputValues(frame);
        dynamics.fnKeyStates(index * frame);
        // The filter overwrites the focal raw value, so it is pressed again here. As the press is
        // never released, the held state stays 1 after the first frame. The zoom integrates and
        // keeps its raw value.
        focal.fInpValue = 1;
    }
    return dynamics;
}

TEST(CVodoRevedUzeTest, RestoringTakesTheStatesAtTheTimeAndThePressFromTheLimitedValue) {
    CVodoRevedUze dynamics = recordedFromZero();
    const CVodoRevedUze recorded = dynamics;
    for (CInput& input : dynamics.cDILpcInput) {
        // The states are filled with 9, which the recording does not contain, so one that the
        // restore skipped would show.
        input = CInput{input.name, false, 9, 9, 9, 9, 9, 0.2, 1, 20, true, 9, 9, false};
    }

    // 0.18 lies halfway between the keys at 0.16 and 0.20, so the linear histories have to
    // interpolate.
    dynamics.fnRestoreStates(4.5 * frame);

    for (std::size_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const CInput& input = dynamics.cDILpcInput[index];
        EXPECT_EQ(input.fFilteredInpValue, recorded.ancDILpcInput[index](4.5 * frame));
        EXPECT_EQ(input.fPrevLimitedInpValue, recorded.ancDILpcInputPrevLimitedInpValue[index](4.5 * frame));
        EXPECT_EQ(input.fFilterMem, recorded.ancDILpcInputFilterMem[index](4.5 * frame));
        EXPECT_EQ(input.fIntegratedInpValue, recorded.ancDILpcInputfIntegratedInpValue[index](4.5 * frame));
        // The focal input was held at 1 and the zoom does not hold, which gives 1 for index 0 and
        // 0 for index 1.
        EXPECT_EQ(input.iTrinaryState, 1 - static_cast<int>(index));
        EXPECT_EQ(input.fInpValue, 9) << "raw values stay";
        EXPECT_EQ(input.fResponseFactor, 0.2) << "settings stay";
    }
    // The held focal input has reached 1, the integrating zoom has not passed 0.5.
    EXPECT_EQ(dynamics.cDILpcInput[0].iPrevTrinaryState, 1);
    // The zoom's raw value was 1 throughout the take, which would count as a press. Its limited
    // value is only about 0.05 here, and that is what decides.
    EXPECT_EQ(dynamics.cDILpcInput[1].iPrevTrinaryState, 0);
}

// A take keys from its first frame on: at its own start it has no key yet, and a restore there
// starts afresh rather than from its first frame.
TEST(CVodoRevedUzeTest, AHistoryThatStartsAfterTheTimeRestoresTheFreshState) {
    // All three times lie before the first key at 0.04. The object still carries the end states of
    // its take, so the zeros below must come from the restore.
    for (const double start : {0.0, frame / 2, -1.0}) {
        SCOPED_TRACE(start);
        CVodoRevedUze dynamics = recordedFromZero();
        dynamics.fnRestoreStates(start);
        for (const CInput& input : dynamics.cDILpcInput) {
            EXPECT_EQ(input.fFilteredInpValue, 0);
            EXPECT_EQ(input.fPrevLimitedInpValue, 0);
            EXPECT_EQ(input.fFilterMem, 0);
            EXPECT_EQ(input.fIntegratedInpValue, 0);
            EXPECT_EQ(input.iTrinaryState, 0);
            EXPECT_EQ(input.iPrevTrinaryState, 0);
        }
    }
}

// The value at the cut stays as a key, so a take started there is re-simulated from that very
// state; a history that starts later is cut whole.
TEST(CVodoRevedUzeTest, TruncatingCutsAllTenHistoriesAndKeepsTheirValueAtTheCut) {
    // A cut at 4 * frame falls on the fourth key and keeps four. A cut at 4.5 * frame keeps the
    // same four and adds a key at the cut itself, which makes five.
    for (const auto& [cut, kept] : {std::pair{4 * frame, 4u}, std::pair{4.5 * frame, 5u}}) {
        SCOPED_TRACE(cut);
        CVodoRevedUze dynamics = recordedFromZero();
        // The copy keeps its full histories, as the expected value at the cut can't be taken from
        // the truncated ones.
        CVodoRevedUze recorded = dynamics;
        dynamics.fnTruncateStates(cut);
        for (std::size_t index = 0; index < 2; ++index) {
            const std::array<util::AVar_Linear<double>*, 4> histories = dynamics.linearStates(index);
            const std::array<util::AVar_Linear<double>*, 4> before = recorded.linearStates(index);
            for (std::size_t which = 0; which < histories.size(); ++which) {
                const auto& keys = histories[which]->getKeys();
                ASSERT_EQ(keys.size(), kept);
                EXPECT_EQ(keys.back().time, cut);
                EXPECT_EQ(keys.back().value, (*before[which])(cut));
            }
            // The trinary state is not among the four linear histories, so it is checked apart;
            // five histories for each of two inputs make the ten.
            const auto& held = dynamics.ancDILpcInputiTrinaryState[index].getKeys();
            ASSERT_EQ(held.size(), kept);
            EXPECT_EQ(held.back().time, cut);
            EXPECT_EQ(held.back().value, recorded.ancDILpcInputiTrinaryState[index](cut));
        }
    }
    CVodoRevedUze dynamics = recordedFromZero();
    // The cut lies before the first key, so there is no value to keep and no key is added.
    dynamics.fnTruncateStates(0);
    EXPECT_TRUE(dynamics.ancDILpcInput[0].getKeys().empty());
    EXPECT_TRUE(dynamics.ancDILpcInputiTrinaryState[1].getKeys().empty());
    // linearStates hands out pointers to the object's own histories in a fixed order, the filtered
    // value first and the working value last, so changes made through them reach the object.
    EXPECT_EQ(dynamics.linearStates(1)[0], &dynamics.ancDILpcInput[1]);
    EXPECT_EQ(dynamics.linearStates(1)[3], &dynamics.ancDILpcInputfIntegratedInpValue[1]);
}

} // namespace
} // namespace kiv::mrl::addon::test
