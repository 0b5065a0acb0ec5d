/*
 * Runs three developer tools on the scripted host and checks the nodes, positions and log texts
 * they produce. The base fixture wraps each tool in a descriptor, registers it in a library of its
 * own and creates instances by tool name. Derived fixtures create one tool each and prepare its
 * scene, and the cases then call the tool's event methods directly instead of playing the host.
 * Times are in seconds at 25 frames per second, so one step is 0.04.
 */
#include "ProbeRegistry.h"
#include "WidgetApplication.h"

#include "config/Node.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/plugins/AdaptorComparison.h"
#include "runtime/plugins/Randomd.h"
#include "runtime/plugins/ShapeTestPlugin.h"
#include "runtime/plugins/TestPlugin.h"
#include "sdk/ExtensionCode.h"

#include "gui/ModalDriver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using plugins::AdaptorComparison;
using plugins::ShapeTestPlugin;
using plugins::TestPlugin;
using ModalDriver = gui::testkind::ModalDriver;

// The descriptor a test gives a developer's tool object, which has none of its own.
template <typename ToolObject> class DeveloperToolPlugin : public CCameraPlugin {
public:
    explicit DeveloperToolPlugin(const std::string& name) : name(name) {}

    // Hands a new tool object to the caller, which takes it over.
    CCamera* create(CCamera::CreateParam* param) override { return new ToolObject(param); }
    std::string getName() override { return name; }
    std::string getTooltips() override { return "Developer tool"; }
    std::string getCategory() override { return "Accessory"; }

private:
    std::string name;
};

util::Vector3<double> worldPosition(const ScriptedNode& node) {
    return node.getWorldTransform().getTranslation();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // Empty lines in the middle are kept, but a final line break adds none: "a", an empty line and
    // "b" with a break at the end give three entries.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&start](const std::string& line) { return line.compare(0, start.size(), start) == 0; });
    return found;
}

// The three developer tools under names of their own, each created through the core's registry
// on the scripted host, at 25 frames per second.
class DeveloperToolsTest : public CoreFixture {
protected:
    DeveloperToolsTest() : library(new Library(nullptr, "Developer")) {
        adaptor.fps = 25;
        add(new DeveloperToolPlugin<TestPlugin::Code>("Test Chain"));
        add(new DeveloperToolPlugin<ShapeTestPlugin::Code>("Shape Test"));
        add(new DeveloperToolPlugin<AdaptorComparison::Code>("Adaptor Comparison"));
    }
    ~DeveloperToolsTest() override {
        // The library goes before the descriptors that were registered in it.
        library->destroyMe();
        for (CCameraPlugin* descriptor : descriptors) {
            descriptor->destroyMe();
        }
    }

    // Creates an instance with no name given, so it gets the tool's name with a number, and
    // remembers it for checks on its panel. The cast is unchecked: ToolObject has to be the type
    // registered under toolName.
    template <typename ToolObject> ToolObject& create(const std::string& toolName) {
        InstanceReference* node = LibraryManager::instance()->getTool(toolName)->createInstance("");
        instance = node->getInstance();
        return *static_cast<ToolObject*>(instance->owner);
    }

    // The cast holds because the nodes come from the scripted host.
    ScriptedNode& scene(CNode* node) { return *static_cast<ScriptedNode*>(node); }

    Instance* instance = nullptr;

private:
    // Keeps the descriptor as well as registering it, because the fixture destroys it at the end.
    void add(CCameraPlugin* descriptor) {
        descriptors.push_back(descriptor);
        Plugin::instanciate(library, descriptor);
    }

    Library* library;
    std::vector<CCameraPlugin*> descriptors;
};

TEST_F(DeveloperToolsTest, TheChainToolMakesFiveNestedHelpersOneUnitApart) {
    TestPlugin::Code& tool = create<TestPlugin::Code>("Test Chain");

    ScriptedNode* parent = nullptr;
    for (int index = 0; index < TestPlugin::Code::nodeCount; ++index) {
        SCOPED_TRACE(index);
        ScriptedNode& node = scene(tool.nodes[index]);
        EXPECT_EQ(node.getObjectName(), "Test Chain_01_node_" + std::to_string(index));
        EXPECT_EQ(node.getKind(), ScriptedNode::Kind::Helper);
        // The first helper has no parent, and each later one hangs below the one before it.
        EXPECT_EQ(node.getParent(), parent);
        // One unit from parent to child adds up along the chain, so the world positions run from x
        // 1 to x 5.
        EXPECT_EQ(worldPosition(node), util::Vector3<double>(index + 1, 0, 0));
        EXPECT_EQ(node.mesh.vertexes.size(), 26u);
        EXPECT_DOUBLE_EQ(node.mesh.vertexes[0].x, 0.5);
        EXPECT_DOUBLE_EQ(node.mesh.vertexes[12].z, 0.5);
        parent = &node;
    }
    // No view of a node may still be on loan after the tool has built its meshes.
    EXPECT_EQ(adaptor.lentViews, 0);
    configadaptor::Node* panel = instance->getConfigRoot();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getChildCount(), 2);
    EXPECT_EQ(panel->getChild(0)->getLabel(), "create");
    EXPECT_EQ(panel->getChild(1)->getLabel(), "destroy");
}

// A straight curve of length 10 at x 2 with the shape tool's object below it.
class ShapeToolTest : public DeveloperToolsTest {
protected:
    // The tool is declared before the curve and so is created first; its object is hung below the
    // curve only in the body.
    ShapeToolTest() : tool(create<ShapeTestPlugin::Code>("Shape Test")) {
        curve->length = 10;
        curve->transform.setTranslation({2, 0, 0});
        scene(tool.object).setParent(curve);
        tool.offset = 0.5;
    }

    // Reads the length from the panel, where it is the parameter at index 1.
    double shownLength() { return instance->getConfigRoot()->getParameter(1); }

    ShapeTestPlugin::Code& tool;
    ScriptedNode* curve = new ScriptedNode(adaptor, ScriptedNode::Kind::Curve, nullptr, "path", nullptr);
};

TEST_F(ShapeToolTest, TheObjectSitsAtTheOffsetOfItsCurveAndTheLengthFollowsTheCurvesScale) {
    ScriptedNode& object = scene(tool.object);
    EXPECT_EQ(object.mesh.vertexes.size(), 28u);
    EXPECT_DOUBLE_EQ(object.mesh.vertexes[0].x, 2.0);

    tool.onFrame(0);
    // The curve starts at x 2, and half of its length of 10 adds 5, which gives 7.
    EXPECT_EQ(worldPosition(object), util::Vector3<double>(7, 0, 0));
    EXPECT_DOUBLE_EQ(shownLength(), 10);

    // Doubles the curve's scale along x. The length becomes 20, and the object moves to 2 + 0.5 *
    // 20 = 12.
    curve->transform.m[0] = 2;
    tool.onFrame(0.04);
    EXPECT_EQ(worldPosition(object), util::Vector3<double>(12, 0, 0));
    EXPECT_DOUBLE_EQ(shownLength(), 20);
    EXPECT_EQ(adaptor.lentViews, 0);

    // Without a parent there is no curve to follow: the object stays put and the panel keeps the
    // last length of 20.
    object.setParent(nullptr);
    const util::Matrix<double> before = object.transform;
    tool.onFrame(0.08);
    EXPECT_EQ(object.transform, before);
    EXPECT_DOUBLE_EQ(shownLength(), 20);
}

TEST_F(ShapeToolTest, AParentThatIsNoCurveChangesNothing) {
    ScriptedNode& object = scene(tool.object);
    auto* plain = new ScriptedNode(adaptor, ScriptedNode::Kind::Transform, nullptr, "plain", nullptr);
    object.setParent(plain);
    const util::Matrix<double> before = object.transform;

    tool.onFrame(0);

    EXPECT_EQ(object.transform, before);
    // No frame has met a curve yet, so the length is still 0.
    EXPECT_DOUBLE_EQ(shownLength(), 0);
    EXPECT_EQ(adaptor.lentViews, 0);
}

TEST_F(ShapeToolTest, TheSelectionCodesSelectTheObjectOrAnAnchorOnlyWhenThereIsOne) {
    EXPECT_EQ(tool.getExtensions(),
              (std::vector<int>{ExtensionCode::SelectObjectNode, ExtensionCode::SelectAnchorNode}));
    // Drops what the creation recorded, so that the list holds only calls made by the codes below.
    adaptor.calls.clear();

    // There is no anchor, so nothing is selected. The result is 0 here and also after a successful
    // selection, which is why the recorded calls decide.
    EXPECT_EQ(tool.execute(ExtensionCode::SelectAnchorNode, nullptr), 0);
    EXPECT_EQ(tool.execute(ExtensionCode::AfterCreate, nullptr), 0);
    EXPECT_TRUE(adaptor.calls.empty());

    EXPECT_EQ(tool.execute(ExtensionCode::SelectObjectNode, nullptr), 0);
    EXPECT_EQ(adaptor.calls, std::vector<std::string>{"select Shape Test_01_object"});
}

// The comparison tool with a displacement of one along x, its nodes keyed like animated ones.
class ComparisonToolTest : public DeveloperToolsTest {
protected:
    ComparisonToolTest() : tool(create<AdaptorComparison::Code>("Adaptor Comparison")) {
        tool.displacement = {1, 0, 0};
        // Both nodes are marked as keyed, so that positions can be set and read per time.
        first().keyed = true;
        second().keyed = true;
    }

    ScriptedNode& first() { return scene(tool.object1); }
    ScriptedNode& second() { return scene(tool.object2); }

    AdaptorComparison::Code& tool;
};

TEST_F(ComparisonToolTest, NodesAreMadeWhereTheyBelong) {
    EXPECT_EQ(worldPosition(first()), util::Vector3<double>(3, 3, 3));
    EXPECT_EQ(worldPosition(second()), util::Vector3<double>(3, 3, 0));
    EXPECT_EQ(first().mesh.vertexes.size(), 28u);
    EXPECT_EQ(second().mesh.vertexes.size(), 12u);
    EXPECT_EQ(second().mesh.faces.size(), 60u);
}

TEST_F(ComparisonToolTest, Object1MovesOnFromOneStepEarlierAndObject2FromItsOwnTime) {
    util::Matrix<double> earlier;
    earlier.setTranslation({10, 0, 0});
    util::Matrix<double> now;
    now.setTranslation({20, 0, 0});
    // One step before 0.4 is 0.36. Object1 has 10 there and moves on to 11, while object2 starts
    // from 20 at 0.4 itself and moves on to 21.
    first().keys = {{0.36, earlier}, {0.4, now}};
    second().keys = {{0.4, now}};

    tool.onFrame(0.4);

    // The new position is stored at 0.4 and takes the place of the key of 20 that object1 had
    // there.
    EXPECT_EQ(first().getWorldTransform(0.4).getTranslation(), util::Vector3<double>(11, 0, 0));
    EXPECT_EQ(second().getWorldTransform(0.4).getTranslation(), util::Vector3<double>(21, 0, 0));
    const std::vector<std::string> lines = linesOf(tool.getLogText());
    EXPECT_EQ(linesStartingWith(lines, "previous position: "),
              (std::vector<std::string>{"previous position: 10,0,0", "previous position: 20,0,0"}));
    EXPECT_EQ(linesStartingWith(lines, "new position: "),
              (std::vector<std::string>{"new position: 11,0,0", "new position: 21,0,0"}));
    EXPECT_EQ(adaptor.lentViews, 0);
}

TEST_F(ComparisonToolTest, ATakeLogsEveryFrameAndObject1AdvancesFrameByFrame) {
    tool.onStart(0);
    for (int frame = 1; frame <= 3; ++frame) {
        tool.onFrame(0.04 * frame);
    }
    tool.onEnd(0.12);

    // Object1 builds on the result of the previous frame, so three frames take it from 3 to 6.
    // Object2 starts from its own time in each frame and ends one displacement from its start, at
    // 4.
    EXPECT_EQ(first().getWorldTransform(0.12).getTranslation(), util::Vector3<double>(6, 3, 3));
    EXPECT_EQ(second().getWorldTransform(0.12).getTranslation(), util::Vector3<double>(4, 3, 0));
    const std::vector<std::string> lines = linesOf(tool.getLogText());
    ASSERT_GE(lines.size(), 4u);
    // The first reading lies three steps before the current time: 3 * 0.04 = 0.12.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"---------START----------", "Time: 0", "",
                                        "Reading position from object1 with offset:-0.12"}));
    EXPECT_EQ(lines[4], "\tgetTransform: 3,3,3");
    EXPECT_EQ(lines[5], "\tgetWorldTransform: 3,3,3");
    EXPECT_EQ(linesStartingWith(lines, "Reading position from object2").back(),
              "Reading position from object2 with offset:0.16");
    EXPECT_EQ(linesStartingWith(lines, "Time: "),
              (std::vector<std::string>{"Time: 0", "Time: 0.04", "Time: 0.08", "Time: 0.12"}));
    // Offsets from -0.12 to 0.16 in steps of 0.04 make eight readings per object and sixteen for
    // both. The start and three frames make four such rounds.
    EXPECT_EQ(linesStartingWith(lines, "Reading position from ").size(), 4 * 16u);
    EXPECT_EQ(linesStartingWith(lines, "\tgetWorldTransform: ").size(), 4 * 16u);
    // The end writes its own heading and time and adds no readings.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"", "---------END----------", "EndTime: 0.12"}));
}

TEST_F(ComparisonToolTest, AFrameWithoutSnapshotsStillLogsItsHeadingsAndMovesNothing) {
    // With no snapshots to read, the tool has neither a transform to log nor a position to start
    // from.
    first().lendsSnapshots = false;
    second().lendsSnapshots = false;

    tool.onFrame(0.04);

    const std::vector<std::string> expectedStart{"", "", "---------FRAME----------", "Time: 0.04", ""};
    const std::vector<std::string> lines = linesOf(tool.getLogText());
    ASSERT_GE(lines.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), expectedStart);
    EXPECT_EQ(linesStartingWith(lines, "Reading position from ").size(), 16u);
    EXPECT_EQ(linesStartingWith(lines, "Updating position for "),
              (std::vector<std::string>{"Updating position for object1", "Updating position for object2"}));
    // Results are indented by a tab, so a log without such lines holds headings only.
    EXPECT_TRUE(linesStartingWith(lines, "\t").empty());
    EXPECT_TRUE(linesStartingWith(lines, "previous position").empty());
    // No key means that nothing was written to the node, not even its old position.
    EXPECT_TRUE(first().keys.empty());
    EXPECT_TRUE(second().keys.empty());
}

// A widget application for the save dialog.
class ComparisonLogFileTest : public ComparisonToolTest {
protected:
    // As a member of the derived fixture, it is built after the tool and destroyed before it.
    WidgetApplication application;
};

TEST_F(ComparisonLogFileTest, SavingWritesTheWholeLogToTheChosenFileAndKeepsIt) {
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("comparison.txt");
    tool.onStart(0);
    tool.onFrame(0.04);
    QStringList filters;
    // Has to be in place before the event is sent, because a modal dialog holds up the call until
    // it is closed.
    ModalDriver driver(ModalDriver::Target::Modal, [&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        // Another kind of widget is turned down by returning false, so only the file dialog gets
        // the path.
        if (dialog == nullptr) {
            return false;
        }
        filters = dialog->nameFilters();
        return gui::testkind::chooseFile(*dialog, path);
    });

    tool.onEvent("save log file");

    EXPECT_TRUE(driver.isDone());
    EXPECT_EQ(filters, QStringList{"text files (*.txt)"});
    std::ifstream file(path.toStdString());
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Compared with the log as it is after saving, so the text must be complete in the file and
    // still held by the tool.
    EXPECT_EQ(saved, tool.getLogText());
    EXPECT_NE(saved.find("---------FRAME----------"), std::string::npos);
}

TEST_F(ComparisonLogFileTest, OtherLabelsOpenNoDialog) {
    bool shown = false;
    // Closes whatever appears, so that an unexpected dialog ends in a failed check instead of
    // blocking the run.
    ModalDriver driver(ModalDriver::Target::Modal, [&shown](QWidget* widget) {
        shown = true;
        widget->close();
        return true;
    });

    // This is only the beginning of the label that saves, so a comparison by prefix would be
    // noticed.
    tool.onEvent("save log");
    tool.onEvent("");

    EXPECT_FALSE(shown);
}

TEST(RandomdTest, GivesTheSharedGeneratorsValueOverTheFixedDivisor) {
    for (const unsigned int seed : {1u, 7u, 12345u, 4000000000u}) {
        // Draws a sequence directly, then seeds again with the same value so that the function
        // meets the same numbers. A call that drew more than one number would fall out of step
        // with the list.
        std::srand(seed);
        std::vector<int> drawn;
        for (int index = 0; index < 1000; ++index) {
            drawn.push_back(std::rand());
        }
        std::srand(seed);
        for (const int value : drawn) {
            const double random = plugins::randomd();
            // Exact equality is fair here, since both sides divide the same integer by the same
            // constant.
            ASSERT_EQ(random, value / 2147483646.0) << seed;
            ASSERT_GE(random, 0.0);
            // The divisor is one less than 2147483647, so a draw of that value gives a result
            // slightly above 1. Callers cannot count on a value below 1.
            ASSERT_LE(random, 2147483647 / 2147483646.0);
        }
    }
}

} // namespace
} // namespace kiv::mrl::core::test
