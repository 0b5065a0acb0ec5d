// World reads inside a tools' frame: a read may be answered from an earlier read of the same node at
// the same time, so every change that can move the node must make the next read work it out again.

#include "AdaptorFixture.h"

#include <maya/MFnAnimCurve.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <ostream>
#include <string>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using Matrix = util::Matrix<double>;
using core::CoreNode;

// The time every case reads at: after the start of a take at 1 s, where no key stands yet.
constexpr double readTime = 1.5;

Matrix world(CoreNode* node, double time) {
    CSnapshot* view = node->acquire(time);
    const Matrix matrix = view->getWorldTransform();
    node->release(static_cast<CoreNode::Snapshot*>(view));
    return matrix;
}

void setWorld(CoreNode* node, double time, const Matrix& matrix) {
    CSnapshot* view = node->acquire(time);
    view->setWorldTransform(matrix);
    node->release(static_cast<CoreNode::Snapshot*>(view));
}

// A tools' frame as the core opens it, closed at the latest when the case ends.
class ToolFrame {
public:
    ToolFrame() { AdaptorFixture::adaptor().beginToolFrame(); }
    ~ToolFrame() { close(); }
    ToolFrame(const ToolFrame&) = delete;
    ToolFrame& operator=(const ToolFrame&) = delete;

    void close() {
        if (open) {
            AdaptorFixture::adaptor().endToolFrame();
            open = false;
        }
    }

private:
    bool open = true;
};

// The probe's body, turned and moved at the scene's root, with its marker below it; a second probe
// tool beside them.
class ToolFrameReadTest : public ProbeNodesFixture {
protected:
    void SetUp() override {
        ProbeNodesFixture::SetUp();
        runOk("currentTime 1");
        runOk("setAttr " + transformOf("body") + ".r 0 0.5 0; setAttr " + transformOf("body") + ".t 50 20 0");
        runOk("setAttr " + transformOf("marker") + ".t 10 0 5");
        other = nodeOf(createProbe(), "body");
    }

public:
    // A change of a transform the adaptor does not see: no adaptor call and no event of the host.
    static void moveUnseen(const std::string& transform, double x) {
        MFnDependencyNode(objectNamed(transform)).findPlug("tx").setValue(x);
    }
    CMayaNode* bodyNode() const { return body; }
    CMayaNode* markerNode() const { return marker; }
    CMayaNode* otherBody() const { return other; }
    std::string bodyTransform() const { return transformOf("body"); }

protected:
    CMayaNode* other = nullptr;
};

struct ChangeCase {
    std::string name;
    bool duringTake;
    // Run before the frame opens.
    std::function<void(ToolFrameReadTest&)> prepare;
    // The one change inside the frame, between the two reads of the marker.
    std::function<void(ToolFrameReadTest&)> change;
};

void PrintTo(const ChangeCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class FrameChangeTest : public ToolFrameReadTest, public testing::WithParamInterface<ChangeCase> {};

// The read after the change equals a read outside any frame, which the frame's memory never answers.
TEST_P(FrameChangeTest, TheReadAfterTheChangeIsWorkedOutAgain) {
    if (GetParam().prepare) {
        GetParam().prepare(*this);
    }
    if (GetParam().duringTake) {
        startTake();
    }
    ToolFrame frame;
    const Matrix before = world(marker, readTime);
    GetParam().change(*this);
    const Matrix after = world(marker, readTime);
    frame.close();
    const Matrix uncached = world(marker, readTime);
    EXPECT_FALSE(matricesNear(uncached, before, 1e-6)) << "the change moves the marker";
    EXPECT_TRUE(matricesNear(after, uncached, 0));
    if (GetParam().duringTake) {
        stopTake();
    }
}

const Matrix elsewhere = placement(30, {0, 1, 0}, {2, 0.5, -1});

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChangeTest,
    testing::Values(
        ChangeCase{"AWriteToTheNode", false, nullptr,
                   [](ToolFrameReadTest& test) { setWorld(test.markerNode(), readTime, elsewhere); }},
        ChangeCase{"AWriteToTheParent", false, nullptr,
                   [](ToolFrameReadTest& test) { setWorld(test.bodyNode(), readTime, elsewhere); }},
        ChangeCase{"ACacheKeyOfTheNode", true, nullptr,
                   [](ToolFrameReadTest& test) { setWorld(test.markerNode(), readTime, elsewhere); }},
        ChangeCase{"ACacheKeyOfTheParent", true, nullptr,
                   [](ToolFrameReadTest& test) { setWorld(test.bodyNode(), readTime, elsewhere); }},
        ChangeCase{"TheParentsLaterKeysTruncated", false,
                   [](ToolFrameReadTest& test) {
                       test.runOk("setKeyframe -t 0 -v 0 " + test.bodyTransform() +
                                  ".tx; setKeyframe -t 2 -v 400 " + test.bodyTransform() + ".tx");
                   },
                   [](ToolFrameReadTest& test) { test.bodyNode()->truncateAnimation(0.5); }},
        ChangeCase{"AnUndoOfAWrite", false,
                   [](ToolFrameReadTest& test) {
                       ToolFrameReadTest::adaptor().beginUndo("move");
                       setWorld(test.markerNode(), readTime, elsewhere);
                       ToolFrameReadTest::adaptor().acceptUndo();
                   },
                   [](ToolFrameReadTest&) { ToolFrameReadTest::adaptor().undo(); }},
        ChangeCase{"AScriptTheHostsEventsRun", false, nullptr,
                   [](ToolFrameReadTest& test) {
                       const std::string line = "setAttr " + test.bodyTransform() + ".tx 300";
                       QTimer::singleShot(0, [line] { MGlobal::executeCommand(MString(line.c_str())); });
                       QCoreApplication::processEvents();
                   }},
        ChangeCase{"AHostSetAttrBetweenTwoFramesAtOneTime", false, nullptr,
                   [](ToolFrameReadTest& test) {
                       ToolFrameReadTest::adaptor().endToolFrame();
                       const std::string line = "setAttr " + test.bodyTransform() + ".tx 0";
                       MGlobal::executeCommand(MString(line.c_str()));
                       ToolFrameReadTest::adaptor().beginToolFrame();
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

struct KeptCase {
    std::string name;
    bool duringTake;
    // Anything the adaptor sees inside the frame that leaves the node's chain alone.
    std::function<void(ToolFrameReadTest&)> between;
};

void PrintTo(const KeptCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class FrameKeptTest : public ToolFrameReadTest, public testing::WithParamInterface<KeptCase> {};

// The body stands below a plain host transform, which is read from the host even during a take, so
// that an edit the adaptor cannot see shows whether a read was answered from the frame's memory.
TEST_P(FrameKeptTest, ASecondReadAtTheTimeIsTheFirstOnes) {
    runOk("createNode transform -n rig; setAttr rig.t 0 100 0; parent " + transformOf("body") + " rig");
    if (GetParam().duringTake) {
        startTake();
    }
    ToolFrame frame;
    const Matrix first = world(body, readTime);
    if (GetParam().between) {
        GetParam().between(*this);
    }
    moveUnseen("rig", 700);
    EXPECT_TRUE(matricesNear(world(body, readTime), first, 0));
    frame.close();
    EXPECT_FALSE(matricesNear(world(body, readTime), first, 1e-6)) << "no frame keeps the first read";
    if (GetParam().duringTake) {
        stopTake();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, FrameKeptTest,
    testing::Values(
        KeptCase{"NothingBetween", false, nullptr},
        KeptCase{"ACacheKeyBelowTheNode", true,
                 [](ToolFrameReadTest& test) { setWorld(test.markerNode(), readTime, elsewhere); }},
        KeptCase{"AReadAtAStepBefore", true,
                 [](ToolFrameReadTest& test) { world(test.bodyNode(), readTime - 0.04); }},
        KeptCase{"ACacheKeyOfAnotherTool", true,
                 [](ToolFrameReadTest& test) { setWorld(test.otherBody(), readTime, elsewhere); }}),
    [](const testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
