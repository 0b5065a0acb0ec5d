// Another file merged into the scene: its transforms keep their names and come back as nodes, the
// whole merge is one undo step, and a name the scene holds already refuses the file.
#include "StorageFixture.h"

#include "adaptors/maya/UtilityCallbacks.h"
#include "adaptors/maya/nodes/CMayaNode.h"

#include <maya/MSceneMessage.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

// The host's after-import message reaches the adaptor's load, as in the plug-in.
class MergeFromFileTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // Registered after the base set-up, and the identifier is kept because the callback
        // outlives the test unless it is removed.
        afterImport = MSceneMessage::addCallback(MSceneMessage::kAfterImport, MayaAfterLoadCallback);
    }

    void TearDown() override {
        // The callback goes first, so that no import message can reach the adaptor while the nodes
        // and the fixture are being taken down.
        MMessage::removeCallback(afterImport);
        for (core::CoreNode* node : merged) {
            if (node) {
                node->destroyMe();
            }
        }
        StorageFixture::TearDown();
    }

    void merge(const std::string& path) {
        adaptor().mergeFromFile(path, util::ReturnValue<std::vector<core::CoreNode*>>(merged));
    }

    std::vector<std::string> mergedPaths() const {
        std::vector<std::string> paths;
        for (const core::CoreNode* node : merged) {
            paths.emplace_back(node ? static_cast<const CMayaNode*>(node)->getPath().fullPathName().asChar()
                                    : "-");
        }
        return paths;
    }

    // Filled by merge and owned by the test: TearDown destroys every entry that is not null.
    std::vector<core::CoreNode*> merged;
    MCallbackId afterImport = 0;
};

TEST_F(MergeFromFileTest, AFileWithoutClashesKeepsItsNamesAndIsOneUndoStep) {
    // The selected node lets the test see that a merge leaves the user's selection as it was.
    runOk("createNode transform -n kept; select kept");

    merge(fixture("merge_crates.json"));

    // Only transforms come back as nodes: crateShape is in the scene listing below but not here. A
    // parent precedes its child, as barrel does lid.
    EXPECT_EQ(mergedPaths(), (std::vector<std::string>{"|crate", "|barrel", "|barrel|lid"}));
    EXPECT_EQ(resultOf("ls"), "kept crate crateShape barrel lid");
    EXPECT_EQ(resultOf("ls -selection"), "kept");
    EXPECT_EQ(toolTree(), "");
    EXPECT_TRUE(taggedNodes().empty());
    EXPECT_EQ(hostEntries.size(), 1u);
    runOk("undo");
    EXPECT_EQ(resultOf("ls"), "kept");
    runOk("redo");
    EXPECT_EQ(resultOf("ls -long -type transform"), "|kept |crate |barrel |barrel|lid");
}

TEST_F(MergeFromFileTest, ANameTheSceneHoldsRefusesTheWholeFile) {
    runOk("createNode transform -n barrel; select barrel");
    // A marker value: if the refused merge cleared or filled the result, the single null would be
    // gone. TearDown skips it.
    merged = {nullptr};

    merge(fixture("merge_crates.json"));

    // The file's crate would not clash, yet it is missing as well: one taken name, barrel, keeps
    // everything out and leaves no undo entry. The earlier selection of barrel does not survive
    // the refusal.
    EXPECT_EQ(merged, std::vector<core::CoreNode*>{nullptr});
    EXPECT_EQ(resultOf("ls"), "barrel");
    EXPECT_EQ(resultOf("ls -selection"), "");
    EXPECT_TRUE(hostEntries.empty());
}

TEST_F(MergeFromFileTest, APathWithBackslashesMergesLikeTheSamePathWithSlashes) {
    std::string path = fixture("merge_crates.json");
    std::replace(path.begin(), path.end(), '/', '\\');

    merge(path);

    EXPECT_EQ(mergedPaths(), (std::vector<std::string>{"|crate", "|barrel", "|barrel|lid"}));
}

TEST_F(MergeFromFileTest, AFileWithoutTransformsGivesNoNodesAndAnUndoStepThatDeletesNothing) {
    merge(fixture("merge_sets_only.json"));

    EXPECT_TRUE(merged.empty());
    EXPECT_EQ(resultOf("ls"), "crates");
    // The merge still records its one undo step, but undoing it leaves the set "crates" in place,
    // since there are no transforms to delete.
    EXPECT_EQ(hostEntries.size(), 1u);
    runOk("undo");
    EXPECT_EQ(resultOf("ls"), "crates");
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
