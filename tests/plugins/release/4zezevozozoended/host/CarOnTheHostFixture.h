#pragma once

#include "HostWithThePlugin.h"
#include "SceneFixture.h"

#include "4zezevozozoended/CCarCamObject.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/Vector3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// A four-wheeler made by the host's command path (the core's createTool) in an empty scene; every
// case ends with no tool, an empty scene and empty undo stacks.
class CarOnTheHostTest : public SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host's name of the transform of one of the rig's nodes.
    std::string transformOf(const std::string& node) const {
        return "_" + toolName + "_" + node + "Transform";
    }
    // Through the tool's own snapshots, in metres with y up, at time 0.
    Matrix worldOf(const SceneNode& node) const;
    Matrix localOf(const SceneNode& node) const;
    // The mesh the host holds for the node, as the tool reads it back.
    util::CMesh meshOf(CNode* node) const;
    // The numbers a query line prints.
    std::vector<double> numbersOf(const std::string& line);
    // The take's stick, as a take records it once per frame at 25 frames a second: gas and steering
    // held from the start for that many frames.
    void giveTheTake(double gas, double steering, int frames);
    // The core's re-simulation of the car's take from 0, run to its end.
    void resimulate(double to);

    std::string toolName;
    CCarCamObject* car = nullptr;
};

} // namespace kiv::mrl::addon::test
