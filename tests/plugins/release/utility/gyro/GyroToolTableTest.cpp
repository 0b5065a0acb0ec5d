/*
 * Checks that the gyro tool's flags go into and out of its save tree under the right names.
 * gyroTable pairs the child names with the addresses of a given tool's members, and both tests run
 * that one table through the shared load and save checks.
 */
#include "RecordLayoutTest.h"

#include "utility/gyro/CGyroCam.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using namespace recordlayout;
using Object = CGyroCam;

// The save tree's thirteen one-byte children, each a flag.
Layout gyroTable(Object& tool) {
    return {0,
            {
                child("gyroRotX", &tool.gyroRotX),
                child("gyroRotY", &tool.gyroRotY),
                child("gyroRotZ", &tool.gyroRotZ),
                child("gyroRotation", &tool.gyroRotation),
                child("projectX", &tool.projectX),
                child("projectY", &tool.projectY),
                child("projectZ", &tool.projectZ),
                child("projectXScale", &tool.projectXScale),
                child("projectYScale", &tool.projectYScale),
                child("projectZScale", &tool.projectZScale),
                child("hideHelpers", &tool.hideHelpers),
                child("hideHelpersDuringRecording", &tool.hideHelpersDuringRecording),
                child("wireframeMode", &tool.wireframeMode),
            }};
}

// Built from the function rather than from a finished layout, since the member addresses exist
// only once a test has created its tool.
const TableOf<Object> table{gyroTable};

class GyroToolTableTest : public RecordLayoutTest<ToolSceneTest> {
protected:
    static Object& createGyro() { return create<Object>("Gyro"); }
};

TEST_F(GyroToolTableTest, EveryFlagLoadsFromItsChild) {
    expectTableLoads(createGyro(), table);
}

TEST_F(GyroToolTableTest, EveryFlagIsSavedInItsChild) {
    expectTableSaves(createGyro(), table);
}

} // namespace
} // namespace kiv::mrl::addon::test
