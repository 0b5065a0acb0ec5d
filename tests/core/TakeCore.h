#pragma once

#include "EventLoopWait.h"
#include "TakeAdaptor.h"
#include "TakeProbe.h"

#include "runtime/CoreImplementation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// The tool kind of the take tools.
inline const std::string takeTool = "TakeProbe";
// Plain probe tools beside them: one the palette and menus hide, one with a blank in its name.
inline const std::string hiddenTool = "Hidden Probe";
inline const std::string blankNamedTool = "Blank Probe";
// A plain probe tool that makes no scene nodes.
inline const std::string nodelessTool = "Nodeless Probe";

// The labels of the host's undo list, oldest first.
std::vector<std::string> undoLabels(const ScriptedAdaptor& host);

// One core for the whole process, attached to the take host under a home of its own, with the
// take tools registered, message boxes silent.
class TakeCoreTest : public testing::Test {
protected:
    // The host as each case finds it: 25 frames per second at time 0, a range of 0 to 1000 s.
    void SetUp() override;
    // Ends what runs and leaves the tree empty and the host's undo list clear.
    void TearDown() override;

    static CoreImplementation& core();
    static TakeAdaptor& adaptor();
    static TakeLog& log() { return *adaptor().log; }
    static TakeScript& script();
    // The tool objects the take tools and the other probes made and still hold.
    static ProbeLog& probeLog();

    // A take tool under parent (the root when null), as one undo step of its own.
    static InstanceReference* createTool(const std::string& name, InstanceReference* parent = nullptr);
};

} // namespace kiv::mrl::core::test
