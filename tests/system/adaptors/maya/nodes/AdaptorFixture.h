#pragma once

#include "SceneFixture.h"

#include "adaptors/maya/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"

#include <maya/MTypes.h>

#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {

// The adaptor attached to the core for the whole program, with the probe tools registered, under a
// home of its own; the host's undo queue reaches the adaptor's stack through the wrapper command.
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

    std::vector<std::string> hostEntries;

private:
    MCallbackId entryCallback = 0;
};

} // namespace kiv::mrl::adaptor::maya::test
