// A re-simulation's runs of frames hold back the keys of a helper made during the take and put them
// into its curves at once. Whatever reaches the curves first must find them as keying frame by
// frame leaves them, to the bit, and so must undo and redo of the take.

#include "AdaptorFixture.h"
#include "ProbeHost.h"

#include "kiv/util/CMesh.h"

#include <maya/MAnimControl.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnTransform.h>

#include <cstring>
#include <ios>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using Matrix = util::Matrix<double>;
using core::CoreNode;

const char* const channels[] = {"tx", "ty", "tz", "rx", "ry", "rz", "sx", "sy", "sz"};

// What reaches the helper's curves while the take still writes it.
enum class Way { ReadBetweenKeys, LentNodeWrites, Truncation, Deletion, HostsTurn, LongRun, TakeEnd };

struct HeldKeysCase {
    std::string name;
    Way way;
};

void PrintTo(const HeldKeysCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

// The helper's curves as the host sees them, and its reads, at each point of a take.
struct Outcome {
    std::string afterTheWay;
    std::string read;
    std::string ended;
    std::string undone;
    std::string redone;
};

class HeldKeysTest : public ProbeNodesFixture, public testing::WithParamInterface<HeldKeysCase> {
protected:
    // The take with the helper's writes, in runs of re-simulated frames or not, undone at the end.
    Outcome take(bool inRuns) {
        Outcome outcome;
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        startTake();
        running = inRuns;
        if (running) {
            adaptor().beginResimulationRun();
        }
        helper =
            static_cast<CMayaNode*>(adaptor().createHelper(&toolless, "late", body, util::CMesh(), nullptr));
        keepCurves();
        // A round's first keys: its launch, a lead-in a millisecond before, the launch again.
        write(helper, 0.1, 10);
        write(helper, 0.099, 5);
        write(helper, 0.1, 12);
        write(helper, 0.2, 20);
        write(helper, 0.3, 30);
        const bool writesOn = reachTheCurves(outcome);
        outcome.afterTheWay = keys();
        if ((GetParam().way == Way::HostsTurn || GetParam().way == Way::LongRun) && inRuns) {
            adaptor().beginResimulationRun();
            running = true;
        }
        if (writesOn) {
            write(helper, 0.4, 40);
            write(helper, 0.5, 50);
        }
        endRun();
        if (adaptor().isRecording()) {
            stopTake();
        }
        outcome.ended = keys();
        runOk("undo");
        outcome.undone = keys();
        runOk("redo");
        outcome.redone = keys();
        runOk("undo");
        return outcome;
    }

    // Whether the take goes on writing the helper.
    bool reachTheCurves(Outcome& outcome) {
        switch (GetParam().way) {
        case Way::ReadBetweenKeys:
            outcome.read = text(helper->getTransformation(0.25));
            return true;
        case Way::LentNodeWrites:
            writeThroughALentNode(0.3, 70);
            return true;
        case Way::Truncation:
            helper->truncateAnimation(0.2);
            return true;
        case Way::Deletion:
            helper->deleteMe(true);
            return false;
        case Way::HostsTurn:
            endRun();
            return true;
        case Way::LongRun:
            // More keys than a node holds room for at first, then a run that starts in that room.
            for (int frame = 1; frame <= 150; ++frame) {
                write(helper, 0.3 + frame * 0.0006, 30 + frame * 0.1);
            }
            endRun();
            return true;
        case Way::TakeEnd:
            stopTake();
            return false;
        }
        return false;
    }

    void endRun() {
        if (running) {
            adaptor().endResimulationRun();
            running = false;
        }
    }

    void write(CoreNode* node, double time, double degrees) {
        CSnapshot* view = node->acquire(time);
        view->setWorldTransform(placement(degrees, {1, 2, 3}, {degrees / 10, 1, -degrees / 20}));
        node->release(static_cast<CoreNode::Snapshot*>(view));
    }

    void writeThroughALentNode(double time, double degrees) {
        for (int index = 0;; ++index) {
            CNode* child = body->acquireChild(index);
            ASSERT_NE(child, nullptr);
            if (static_cast<CMayaNode*>(child)->getPath().transform() == helper->getPath().transform()) {
                write(static_cast<CoreNode*>(child), time, degrees);
                body->release(child);
                return;
            }
            body->release(child);
        }
    }

    // The curves of the helper's channels, kept: they outlive the helper's deletion and its undo.
    void keepCurves() {
        curves.clear();
        const MFnTransform transform(helper->getPath().transform());
        for (const char* channel : channels) {
            curves.push_back(MFnAnimCurve(transform.findPlug(channel)).object());
        }
    }

    // Every key of the kept curves: time, value and tangent types, the numbers in hexadecimal.
    std::string keys() const {
        std::ostringstream out;
        out << std::hexfloat;
        for (std::size_t index = 0; index < curves.size(); ++index) {
            const MFnAnimCurve curve(curves[index]);
            out << channels[index] << ":";
            for (unsigned int key = 0; key < curve.numKeys(); ++key) {
                out << " " << curve.time(key).as(MTime::kSeconds) << "=" << curve.value(key) << "/"
                    << curve.inTangentType(key) << curve.outTangentType(key);
            }
            out << "\n";
        }
        return out.str();
    }

    static std::string text(const Matrix& matrix) {
        std::ostringstream out;
        out << std::hexfloat;
        for (const double element : matrix.m) {
            out << element << " ";
        }
        return out.str();
    }

    kiv::mrl::test::ProbeHost toolless;
    CMayaNode* helper = nullptr;
    std::vector<MObject> curves;
    bool running = false;
};

TEST_P(HeldKeysTest, TheCurvesAreReachedAsKeyingFrameByFrameLeavesThem) {
    const Outcome keyed = take(false);
    const Outcome held = take(true);

    EXPECT_EQ(held.afterTheWay, keyed.afterTheWay);
    EXPECT_EQ(held.read, keyed.read);
    EXPECT_EQ(held.ended, keyed.ended);
    EXPECT_EQ(held.undone, keyed.undone);
    EXPECT_EQ(held.redone, keyed.redone);
    // The keys the helper was written with are in the curves, not only in what was held.
    EXPECT_NE(keyed.ended, keyed.undone);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldKeysTest,
                         testing::Values(HeldKeysCase{"ReadBetweenKeys", Way::ReadBetweenKeys},
                                         HeldKeysCase{"LentNodeWrites", Way::LentNodeWrites},
                                         HeldKeysCase{"Truncation", Way::Truncation},
                                         HeldKeysCase{"Deletion", Way::Deletion},
                                         HeldKeysCase{"HostsTurn", Way::HostsTurn},
                                         HeldKeysCase{"LongRun", Way::LongRun},
                                         HeldKeysCase{"TakeEnd", Way::TakeEnd}),
                         [](const testing::TestParamInfo<HeldKeysCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
