// Tools gathered from the tags of scene files written by hand: duplicated nodes, saved places,
// nesting, and tags or records that cannot be read, which are told by the tool's name.
#include "StorageFixture.h"

#include "adaptors/maya/nodes/CMayaNode.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

// Compared character for character with the text of the message box, so the space before the first
// line break and the two closing ones matter.
const std::string unclaimedWarning = "Some nodes were found belonging to Vexlo Marlune, but they were never "
                                     "claimed. \n The following nodes were left out:\n\n";

struct GatherCase {
    const char* fixture;
    // Siblings are parted by commas and children stand in brackets: "Outer_01(Inner_01(Leaf_01))"
    // is one top tool with a child and a grandchild.
    std::string tools;
    // One line per registered node in the form "tool node-name full-path". Tools without nodes,
    // such as Outer_01 and Leaf_01 in the nested row, add no line.
    std::vector<std::string> bindings;
    // The nodes the warning names, one a line; empty when no warning is shown.
    std::string unclaimed;
    // Empty in every row: the load takes the tags off all nodes, even those the warning lists as
    // unclaimed.
    std::vector<std::string> stillTagged;
    // The tools whose records could not be read, told by name before the warning.
    std::vector<std::string> unreadable = {};
};

// In the duplicate row two nodes carry the body tag of Dup_01. The tool binds bodyB, and bodyA is
// left over for the warning. In the cycle row both Ring tools count as unreadable, so their four
// nodes are listed while Free_01 still loads.
const GatherCase gatherCases[] = {
    {"tags_duplicate.json", "Dup_01", {"Dup_01 body |bodyB", "Dup_01 marker |marker"}, "bodyA (tool Dup_01)\n", {}},
    {"tags_order.json",
     "Front_01,Early_01,Late_01",
     {"Front_01 body |Front_01_body", "Front_01 marker |Front_01_marker", "Early_01 body |Early_01_body",
      "Early_01 marker |Early_01_marker", "Late_01 body |Late_01_body", "Late_01 marker |Late_01_marker"},
     "",
     {}},
    {"tags_nested.json",
     "Outer_01(Inner_01(Leaf_01))",
     {"Inner_01 body |Inner_01_body", "Inner_01 marker |Inner_01_marker"},
     "",
     {}},
    {"tags_unparsed.json",
     "Kept_01",
     {"Kept_01 body |Kept_01_body", "Kept_01 marker |Kept_01_marker"},
     "garbled (tool Lost_01)\n",
     {},
     {"Lost_01"}},
    {"tags_unexpanded.json",
     "Fine_01",
     {"Fine_01 body |Fine_01_body", "Fine_01 marker |Fine_01_marker"},
     "Bad_01_body (tool Bad_01)\nBad_01_marker (tool Bad_01)\nHuge_01_body (tool Huge_01)\nHuge_01_marker (tool "
     "Huge_01)\n",
     {},
     {"Bad_01", "Huge_01"}},
    {"tags_cycle.json",
     "Free_01",
     {"Free_01 body |Free_01_body", "Free_01 marker |Free_01_marker"},
     "Ring_01_body (tool Ring_01)\nRing_01_marker (tool Ring_01)\nRing_02_body (tool Ring_02)\nRing_02_marker (tool "
     "Ring_02)\n",
     {},
     {"Ring_01", "Ring_02"}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GatherCase. Failures then show the fixture's name instead of the raw bytes of the row.
void PrintTo(const GatherCase& row, std::ostream* stream) {
    *stream << row.fixture;
}

class GatheringTest : public StorageFixture, public testing::WithParamInterface<GatherCase> {};

TEST_P(GatheringTest, TagsBecomeToolsOnTheirNodesAndLeaveTheScene) {
    const GatherCase& row = GetParam();

    openAndLoad(fixture(row.fixture));

    EXPECT_EQ(toolTree(), row.tools);
    EXPECT_EQ(bindings(), row.bindings);
    // The order is part of the check: one message per unreadable tool, then at most one for the
    // unclaimed nodes. The cycle row therefore expects three, for Ring_01, Ring_02 and the four
    // nodes left out.
    std::vector<std::string> expectedWarnings;
    for (const std::string& tool : row.unreadable) {
        expectedWarnings.push_back(
            "The saved data of the tool \"" + tool +
            "\" could not be read, so the tool was not restored. Its scene nodes stay in "
            "the scene.");
    }
    if (!row.unclaimed.empty()) {
        expectedWarnings.push_back(unclaimedWarning + row.unclaimed);
    }
    EXPECT_EQ(warnings, expectedWarnings);
    EXPECT_EQ(taggedNodes(), row.stillTagged);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GatheringTest, testing::ValuesIn(gatherCases),
                         [](const testing::TestParamInfo<GatherCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "tags_duplicate.json" is cut at the dot and becomes
                             // "tagsduplicate". The names must also be unique, so two fixtures may
                             // not differ in underscores or extension alone.
                             std::string name = info.param.fixture;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

using NodeAcquisitionTest = StorageFixture;

// Outside a gathering the scene's tags are read directly, and entries without a tagged node fall back
// on their full path.
TEST_F(NodeAcquisitionTest, SavedNodesAreFoundByTagThenByFullPath) {
    // Opened without the load step, which would have turned the tags into tools and removed them.
    ASSERT_TRUE(MFileIO::open(MString(fixture("tags_order.json").c_str()), nullptr, true));
    runOk("createNode transform -n holder; createNode transform -n spare -p holder");
    // Each entry takes another way. The marker has no path and is found by its tag; spare has no
    // tag and is found by its path, despite the blanks around it; body has a path to Late_01_body,
    // but the tag of Early_01 wins; gone matches neither.
    const util::xml::Element nodeInformation(
        "<nodeinfo><node name=\"marker\"/><node name=\"spare\"><UID> |holder|spare  </UID></node>"
        "<node name=\"body\"><UID>|Late_01_body</UID></node><node name=\"gone\"><UID>|nowhere</UID></node>"
        "</nodeinfo>");
    std::vector<core::CoreNode*> found;

    adaptor().acquireNodes("Early_01", nodeInformation,
                           util::ReturnValue<std::vector<core::CoreNode*>>(found));

    std::vector<std::string> paths;
    for (core::CoreNode* node : found) {
        // An entry that was not found keeps its place as a null pointer, so the results still line
        // up with the entries asked for.
        paths.emplace_back(node ? static_cast<CMayaNode*>(node)->getPath().fullPathName().asChar() : "-");
        EXPECT_TRUE(!node || node->isSnapshot());
        // The acquired nodes are snapshots that no tool takes over, so the test has to destroy
        // them itself.
        if (node) {
            node->destroyMe();
        }
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"|Early_01_marker", "|holder|spare", "|Early_01_body", "-"}));
    EXPECT_TRUE(adaptor().getRegisteredNodes().empty());
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
