// Cameras and helpers made for tools: their host objects, names, settings and undo records.

#include "AdaptorFixture.h"
#include "ProbeHost.h"

#include "kiv/util/CMesh.h"

#include <standin/Node.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

const std::vector<util::Vector3<double>> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};

struct HelperMeshCase {
    std::string name;
    util::CMesh mesh;
    int faces;
    int vertices;
};

void PrintTo(const HelperMeshCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class HelperMeshTest : public AdaptorFixture, public testing::WithParamInterface<HelperMeshCase> {};

TEST_P(HelperMeshTest, TheHostGetsBuildableFacesAllHard) {
    kiv::mrl::test::ProbeHost toolless;
    auto* helper = static_cast<CMayaNode*>(
        adaptor().createHelper(&toolless, "marker", nullptr, GetParam().mesh, nullptr));
    ASSERT_TRUE(helper->getPath().isValid());
    const standin::MeshData& mesh = helper->getPath().standinNode()->mesh();
    EXPECT_EQ(mesh.numPolygons(), GetParam().faces);
    EXPECT_EQ(mesh.numVertices(), GetParam().vertices);
    EXPECT_EQ(mesh.hardFaces(), std::vector<int>(static_cast<std::size_t>(GetParam().faces), 1));
    EXPECT_FALSE(wrote(standin::Output::Channel::Error, ""));
    EXPECT_FALSE(wrote(standin::Output::Channel::Warning, ""));
    EXPECT_EQ(resultOf("sets -query lambert1SG"), "_marker");
    helper->destroyMe();
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, HelperMeshTest,
    testing::Values(HelperMeshCase{"Empty", util::CMesh(), 1, 3},
                    HelperMeshCase{"VerticesWithoutFaces", meshOf(corners, {}), 1, 3},
                    HelperMeshCase{"NoCompleteTriangle", meshOf(corners, {0, 1}), 1, 3},
                    HelperMeshCase{"AnIndexPastTheVertices", meshOf(corners, {0, 1, 2, 1, 3, 4}), 1, 3},
                    HelperMeshCase{"ANegativeIndex", meshOf(corners, {0, -1, 2}), 1, 3},
                    HelperMeshCase{"ATrailingIncompleteGroup", meshOf(corners, {0, 1, 2, 3, 1}), 1, 4},
                    HelperMeshCase{"TwoTriangles", meshOf(corners, {0, 1, 2, 1, 3, 2}), 2, 4}),
    [](const testing::TestParamInfo<HelperMeshCase>& info) { return info.param.name; });

using NodeCreationTest = AdaptorFixture;

TEST_F(NodeCreationTest, ADegenerateHelperSitsAtItsTransformsOrigin) {
    kiv::mrl::test::ProbeHost toolless;
    auto* helper = static_cast<CMayaNode*>(
        adaptor().createHelper(&toolless, "marker", nullptr, meshOf(corners, {0, 7, 1}), nullptr));
    for (const standin::Point3& point : helper->getPath().standinNode()->mesh().points()) {
        EXPECT_EQ(point, (standin::Point3{0, 0, 0}));
    }
    helper->destroyMe();
}

TEST_F(NodeCreationTest, ABuildableHelperKeepsEveryPointAndItsCompleteTriangles) {
    kiv::mrl::test::ProbeHost toolless;
    auto* helper = static_cast<CMayaNode*>(
        adaptor().createHelper(&toolless, "marker", nullptr, meshOf(corners, {0, 1, 2, 1, 3, 2, 0}), nullptr));
    const standin::MeshData& mesh = helper->getPath().standinNode()->mesh();
    std::vector<standin::Point3> points;
    for (const util::Vector3<double>& corner : corners) {
        points.push_back({corner.x, corner.y, corner.z});
    }
    EXPECT_EQ(mesh.points(), points);
    EXPECT_EQ(mesh.faceCounts(), (std::vector<int>{3, 3}));
    EXPECT_EQ(mesh.faceConnects(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    helper->destroyMe();
}

TEST_F(NodeCreationTest, ACameraGetsATenthOfTheNearPlaneAndItsTransformRoi) {
    kiv::mrl::test::ProbeHost toolless;
    auto* eye = static_cast<CMayaNode*>(adaptor().createCamera(&toolless, "eye", nullptr, nullptr));
    runOk("createNode camera -n fresh");
    EXPECT_DOUBLE_EQ(std::stod(resultOf("getAttr _eye.nearClipPlane")) * 10,
                     std::stod(resultOf("getAttr freshShape.nearClipPlane")));
    EXPECT_EQ(resultOf("getAttr _eyeTransform.roi"), "2");
    EXPECT_EQ(resultOf("getAttr freshShape.v"), resultOf("getAttr _eye.v"));
    eye->destroyMe();
}

TEST_F(NodeCreationTest, ANodeWithAParentGoesBelowItsTransform) {
    kiv::mrl::test::ProbeHost toolless;
    auto* eye = static_cast<CMayaNode*>(adaptor().createCamera(&toolless, "eye", nullptr, nullptr));
    auto* lens = static_cast<CMayaNode*>(adaptor().createCamera(&toolless, "lens", eye, nullptr));
    auto* mark =
        static_cast<CMayaNode*>(adaptor().createHelper(&toolless, "mark", lens, util::CMesh(), nullptr));
    EXPECT_EQ(resultOf("ls -long -type transform"),
              "|_eyeTransform |_eyeTransform|_lensTransform |_eyeTransform|_lensTransform|_markTransform");
    EXPECT_EQ(mark->getParent(), lens);
    EXPECT_EQ(lens->getParent(), eye);
    mark->destroyMe();
    lens->destroyMe();
    eye->destroyMe();
}

TEST_F(NodeCreationTest, ACreationIsOneHostEntryThatUndoesAndRedoesTheToolsView) {
    kiv::mrl::test::ProbeHost toolless;
    NodeEventLog log;
    adaptor().beginUndo("Creating instance");
    CNode* eye = adaptor().createCamera(&toolless, "eye", nullptr, &log);
    CNode* mark = adaptor().createHelper(&toolless, "mark", eye, util::CMesh(), &log);
    adaptor().acceptUndo();
    EXPECT_EQ(hostEntries.size(), 1u);
    EXPECT_EQ(log.events, (std::vector<std::string>{"create eye", "create mark"}));
    const std::map<MCallbackId, MDagPath> watched = adaptor().getParentCallbacks();

    runOk("undo");
    EXPECT_EQ(resultOf("ls -type transform"), "");
    EXPECT_EQ(resultOf("ls -type shadingEngine"), "");
    EXPECT_EQ(resultOf("ls -type lambert"), "lambert1");
    EXPECT_TRUE(adaptor().getRegisteredNodes().empty());
    EXPECT_TRUE(adaptor().getParentCallbacks().empty());
    EXPECT_EQ(log.events.back(), "delete eye");

    runOk("redo");
    EXPECT_EQ(resultOf("ls -long -type transform"), "|_eyeTransform |_eyeTransform|_markTransform");
    EXPECT_EQ(resultOf("sets -query lambert1SG"), "_mark");
    EXPECT_EQ(resultOf("getAttr _mark.primaryVisibility"), "0");
    EXPECT_EQ(adaptor().getRegisteredNodes(),
              (std::vector<CMayaNode*>{static_cast<CMayaNode*>(eye), static_cast<CMayaNode*>(mark)}));
    EXPECT_EQ(adaptor().getParentCallbacks(), watched);
    EXPECT_EQ(watched.size(), 2u);
    EXPECT_EQ(log.events, (std::vector<std::string>{"create eye", "create mark", "delete mark", "delete eye",
                                                    "create eye", "create mark"}));
    static_cast<CMayaNode*>(mark)->destroyMe();
    static_cast<CMayaNode*>(eye)->destroyMe();
}

TEST_F(NodeCreationTest, AHelpersRenderFlagsAreOff) {
    kiv::mrl::test::ProbeHost toolless;
    auto* mark =
        static_cast<CMayaNode*>(adaptor().createHelper(&toolless, "mark", nullptr, util::CMesh(), nullptr));
    for (const char* flag :
         {"castsShadows", "receiveShadows", "motionBlur", "primaryVisibility", "smoothShading",
          "visibleInReflections", "visibleInRefractions", "doubleSided"}) {
        EXPECT_EQ(resultOf(std::string("getAttr _mark.") + flag), "0") << flag;
    }
    EXPECT_EQ(adaptor().createMesh(&toolless, "mesh", nullptr, util::CMesh()), nullptr);
    mark->destroyMe();
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
