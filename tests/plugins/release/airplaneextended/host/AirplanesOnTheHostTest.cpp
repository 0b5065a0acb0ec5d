#include "CaseName.h"
#include "HostWithThePlugin.h"
#include "SceneFixture.h"

#include "airplaneextended/CAeroCamObject.h"
#include "airplanefree/CAeroFreeCamObject.h"

#include "adaptors/maya/UtilityManager.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"

#include "kiv/util/Matrix.h"

#include <maya/MAnimControl.h>
#include <standin/UndoQueue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using core::CoreImplementation;
using Matrix = util::Matrix<double>;

constexpr int frames = 25;

bool sameBits(const Matrix& a, const Matrix& b) {
    return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
}

struct AirplaneCase {
    std::string name;
    std::string type;
    // The tool's ailerons, both sets where it has two.
    std::function<std::vector<CNode*>(CCamera*)> ailerons;
};

void PrintTo(const AirplaneCase& c, std::ostream* os) {
    *os << c.name;
}

// An airplane made by the host's command path in an empty scene of the stand-in host, whose keys the
// host keeps as its own curves of rotation and scale; every case ends with no tool and an empty scene.
class AirplaneOnTheHostTest : public SceneFixture, public testing::WithParamInterface<AirplaneCase> {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        ASSERT_TRUE(run("currentUnit -time pal"));
        tool = createToolOnTheHost(GetParam().type);
        ASSERT_NE(tool, nullptr);
    }

    void TearDown() override {
        CoreImplementation::instance()->resetContent();
        adaptor::maya::UtilityManager::instance()->reset();
        standin::UndoQueue::instance().flush();
        SceneFixture::TearDown();
    }

    // The core's re-simulation of the airplane from 0, run to its end.
    void resimulate() {
        CoreImplementation& core = *CoreImplementation::instance();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        ASSERT_EQ(core.resimulate(0, frames / 25.0), 0);
        while (!core.resimulatestep()) {
        }
        core.resimulatestop();
    }

    // The ailerons' transforms as the host gives them back at every frame the take writes.
    std::vector<Matrix> aileronKeys() {
        std::vector<Matrix> keys;
        for (CNode* node : GetParam().ailerons(tool->owner)) {
            for (int frame = 1; frame <= frames; ++frame) {
                keys.push_back(tool->getTransform(node, frame / 25.0));
            }
        }
        return keys;
    }

    core::Instance* tool = nullptr;
};

// Each take starts the ailerons from the pose the previous one keyed; that pose, read back from the
// host's rotation and scale, must give the same rest again, or every take turns them a little more.
TEST_P(AirplaneOnTheHostTest, ReSimulationsKeyTheAileronsAlikeToTheBit) {
    resimulate();
    const std::vector<Matrix> first = aileronKeys();
    resimulate();
    const std::vector<Matrix> second = aileronKeys();
    resimulate();
    const std::vector<Matrix> third = aileronKeys();
    ASSERT_EQ(second.size(), first.size());
    ASSERT_EQ(third.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(sameBits(second[i], first[i])) << "second take, key " << i;
        EXPECT_TRUE(sameBits(third[i], first[i])) << "third take, key " << i;
    }
}

std::vector<CNode*> extendedAilerons(CCamera* owner) {
    auto& airplane = dynamic_cast<CAeroCamObject&>(*owner);
    return {airplane.cAileronRightNode.node, airplane.cAileronLeftNode.node, airplane.cAileronRightNode2.node,
            airplane.cAileronLeftNode2.node};
}

std::vector<CNode*> freeAilerons(CCamera* owner) {
    auto& airplane = dynamic_cast<CAeroFreeCamObject&>(*owner);
    return {airplane.cAileronRightNode.node, airplane.cAileronLeftNode.node};
}

INSTANTIATE_TEST_SUITE_P(Airplanes, AirplaneOnTheHostTest,
                         testing::Values(AirplaneCase{"Extended", "AirplaneExt", extendedAilerons},
                                         AirplaneCase{"Free", "AirplaneFree", freeAilerons}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
