/*
 * Creates the car tool through the host, feeds it a recorded take, re-simulates that take and
 * reads transforms, meshes and query results back. SetUp fills toolName and car, which the other
 * helpers depend on.
 */
#include "CarOnTheHostFixture.h"

#include "adaptors/maya/UtilityManager.h"

#include "runtime/CoreImplementation.h"
#include "runtime/CurveText.h"
#include "runtime/Instance.h"
#include "sdk/CInterface.h"
#include "sdk/CSnapshot_Mesh.h"

#include "kiv/util/AVar_Linear.h"
#include "kiv/util/xml/Element.h"

#include <maya/MAnimControl.h>
#include <standin/UndoQueue.h>

#include <sstream>

namespace kiv::mrl::addon::test {

namespace {

using core::CoreImplementation;

// Has to match the pal time unit chosen in SetUp, 25 frames a second, so that each recorded key
// falls on a host frame.
constexpr double framesPerSecond = 25;

} // namespace

void CarOnTheHostTest::SetUp() {
    SceneFixture::SetUp();
    MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
    ASSERT_TRUE(run("currentUnit -time pal"));
    core::Instance* instance = createToolOnTheHost("4ZezevozOzo");
    ASSERT_NE(instance, nullptr);
    toolName = instance->getName();
    car = dynamic_cast<CCarCamObject*>(instance->owner);
    ASSERT_NE(car, nullptr);
    // Drops the undo entries left by the set-up, so a test starts with an empty queue.
    standin::UndoQueue::instance().flush();
}

void CarOnTheHostTest::TearDown() {
    // The tool's content goes first, while the host scene it lives in still exists.
    CoreImplementation::instance()->resetContent();
    adaptor::maya::UtilityManager::instance()->reset();
    standin::UndoQueue::instance().flush();
    SceneFixture::TearDown();
}

Matrix CarOnTheHostTest::worldOf(const SceneNode& node) const {
    return car->host->getWorldTransform(node.node, 0);
}

Matrix CarOnTheHostTest::localOf(const SceneNode& node) const {
    return car->host->getTransform(node.node, 0);
}

util::CMesh CarOnTheHostTest::meshOf(CNode* node) const {
    CSnapshot_Mesh* snapshot = car->host->acquireMesh(node, 0);
    EXPECT_NE(snapshot, nullptr);
    if (!snapshot) {
        return util::CMesh();
    }
    // Copied into a local before the snapshot is released.
    util::CMesh mesh = snapshot->getMesh();
    car->host->release(snapshot);
    return mesh;
}

std::vector<double> CarOnTheHostTest::numbersOf(const std::string& line) {
    std::istringstream text(resultOf(line));
    std::vector<double> numbers;
    // Reading stops at the first text that is not a number, so such a result gives a short or
    // empty list.
    for (double number = 0; text >> number;) {
        numbers.push_back(number);
    }
    return numbers;
}

void CarOnTheHostTest::giveTheTake(double gas, double steering, int frames) {
    util::AVar_Linear<double> gasKeys(0.0);
    util::AVar_Linear<double> steeringKeys(0.0);
    // Both ends are included: 38 frames give 39 keys, from 0 to 1.52 seconds.
    for (int frame = 0; frame <= frames; ++frame) {
        gasKeys.add(frame / framesPerSecond, gas);
        steeringKeys.add(frame / framesPerSecond, steering);
    }
    util::xml::Element inputs = util::xml::Tag("recordedinputvalues");
    // Both elements have the same tag, so only their order tells gas from steering.
    inputs << util::xml::TagWithData("input", core::curveText(gasKeys));
    inputs << util::xml::TagWithData("input", core::curveText(steeringKeys));
    ASSERT_EQ(static_cast<core::Instance*>(car->host)->setRecordedInputValues(inputs), 2);
}

void CarOnTheHostTest::resimulate(double to) {
    CoreImplementation& core = *CoreImplementation::instance();
    MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_EQ(core.resimulate(0, to), 0);
    while (!core.resimulatestep()) {
    }
    core.resimulatestop();
}

} // namespace kiv::mrl::addon::test
