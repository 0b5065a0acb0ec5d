#pragma once

#include "SceneFixture.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"

#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

#include <maya/MTypes.h>

#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {

// The adaptor attached to the core for the whole program, with the probe tools registered (the
// nodeless "Loner" among them) and the storage node types known to the host, under a home of its
// own; the host's undo queue reaches the adaptor's stack through the wrapper command.
class AttachedAdaptor : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// Each test starts and ends with an empty scene, no tools, no nodes and empty undo stacks. The
// wrapper commands the host records are counted.
class AdaptorFixture : public SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static MayaAdaptorInterface& adaptor() { return *MayaAdaptorInterface::instance(); }
    // A new probe tool, whose camera "body" carries a helper "marker"; its name.
    std::string createProbe();
    // The registered node with the tool's name for it, of the tool with that name.
    CMayaNode* nodeOf(const std::string& tool, const std::string& name) const;
    // Runs the line and expects it to succeed.
    void runOk(const std::string& line);
    // A take through the core from the host's current time, for the ticked tools; its frames are
    // the test's own writes, as no events run.
    void startTake();
    void stopTake();

    std::vector<std::string> hostEntries;

private:
    MCallbackId entryCallback = 0;
};

// The probe tool's camera "body" at the scene's root, with the helper "marker" below it.
class ProbeNodesFixture : public AdaptorFixture {
protected:
    void SetUp() override;

    // The host's name of the transform of the tool's node.
    std::string transformOf(const std::string& node) const { return tool + "_" + node + "Transform"; }
    // The host's current time in seconds.
    static double now();

    std::string tool;
    CMayaNode* body = nullptr;
    CMayaNode* marker = nullptr;
};

// A mesh of the vertices and the face indices, three a triangle.
util::CMesh meshOf(std::vector<util::Vector3<double>> vertexes, std::vector<std::int32_t> faces);

// Records the node events of its nodes by their names.
class NodeEventLog : public CInterface::Callback {
public:
    void onNodeCreate(CNode* node) override { events.push_back("create " + nameOf(node)); }
    void onNodeDelete(CNode* node) override { events.push_back("delete " + nameOf(node)); }

    std::vector<std::string> events;

private:
    static std::string nameOf(CNode* node) { return static_cast<CMayaNode*>(node)->getNodeName(); }
};

// Whether the matrices agree element by element within the tolerance; the message names the first
// element that does not.
testing::AssertionResult matricesNear(const util::Matrix<double>& actual,
                                      const util::Matrix<double>& expected, double tolerance);

// The core's transform turned by the angle about the axis and moved to the point.
util::Matrix<double> placement(double degrees, const util::Vector3<double>& axis,
                               const util::Vector3<double>& point);

} // namespace kiv::mrl::adaptor::maya::test
