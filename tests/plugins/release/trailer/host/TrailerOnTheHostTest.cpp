#include "HostWithThePlugin.h"
#include "SceneFixture.h"

#include "trailer/CTrailerObject.h"

#include "adaptors/maya/UtilityManager.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"

#include <maya/MAnimControl.h>
#include <standin/UndoQueue.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using core::CoreImplementation;
using Matrix = util::Matrix<double>;

constexpr double step = 1 / 25.0;

// What a take leaves: the trailer's save data and every helper's world transform at each frame and
// half frame of the take and the frames before it.
struct TakeResult {
    std::vector<unsigned char> saveData;
    std::vector<double> poses;

    bool operator==(const TakeResult& other) const {
        return saveData == other.saveData && poses.size() == other.poses.size() &&
               std::memcmp(poses.data(), other.poses.data(), poses.size() * sizeof(double)) == 0;
    }
};

// The trailer on a plane in the stand-in host, its hook under a keyed carrier that runs along -z at
// 2 m/s for a second and then turns left; the helpers hold the host's own animation curves, which
// it blends between keys and cuts after a take's start.
class TrailerOnTheHostTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        ASSERT_TRUE(run("currentUnit -time pal"));
        for (const char* line :
             {"playbackOptions -min 0 -max 4", "polyPlane -w 100000 -h 100000 -n ground",
              "createNode transform -n road", "setAttr road.translateY 48",
              "setKeyframe road.translateZ -t 0 -v -323.84", "setKeyframe road.translateZ -t 1 -v -523.84",
              "createNode transform -n turn -p road", "setAttr turn.translateX -254.647908947033",
              "setKeyframe turn.rotateY -t 1 -v 0", "setKeyframe turn.rotateY -t 3 -v 1.5707963267948966",
              "createNode transform -n carrier -p turn", "setAttr carrier.translateX 254.647908947033"}) {
            ASSERT_TRUE(run(line)) << line;
        }
        core::Instance* instance = createToolOnTheHost("Trailer");
        ASSERT_NE(instance, nullptr);
        const std::string toolName = instance->getName();
        trailer = dynamic_cast<CTrailerObject*>(instance->owner);
        ASSERT_NE(trailer, nullptr);
        ASSERT_TRUE(run("parent " + toolName + "_GravityDirectionMeshTransform ground"));
        ASSERT_TRUE(run("parent " + toolName + "_TowingHookMeshTransform carrier"));
        standin::UndoQueue::instance().flush();
    }

    void TearDown() override {
        CoreImplementation::instance()->resetContent();
        adaptor::maya::UtilityManager::instance()->reset();
        standin::UndoQueue::instance().flush();
        SceneFixture::TearDown();
    }

    // The core's re-simulation of the trailer from the start of the scene to that frame.
    static void resimulate(int lastFrame) {
        CoreImplementation& core = *CoreImplementation::instance();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        ASSERT_EQ(core.resimulate(0, lastFrame * step), 0);
        while (!core.resimulatestep()) {
        }
        core.resimulatestop();
    }

    TakeResult resultUpTo(int lastFrame) const {
        TakeResult result;
        trailer->onSave();
        unsigned int length = 0;
        const auto* bytes = static_cast<const unsigned char*>(trailer->host->getDataChunk(&length));
        result.saveData.assign(bytes, bytes + length);
        std::vector<CNode*> helpers = {trailer->cBodyNode.node, trailer->cBaseNode.node,
                                       trailer->cGravityDirectionNode.node};
        for (std::size_t k = 0; k < trailer->cWheelNodes.size(); ++k) {
            helpers.push_back(trailer->cWheelNodes[k].node);
            helpers.push_back(trailer->cWheelCenterNodes[k].node);
        }
        for (int half = -6; half <= 2 * lastFrame; ++half) {
            for (CNode* node : helpers) {
                const Matrix world = trailer->host->getWorldTransform(node, half * step / 2);
                result.poses.insert(result.poses.end(), std::begin(world.m), std::end(world.m));
            }
        }
        return result;
    }

    CTrailerObject* trailer = nullptr;
};

// A first take from the start and two re-simulations of it key the same bits: a start at the take's
// start finds the rig as the first start keyed it, not as the take's frames moved the helpers.
TEST_F(TrailerOnTheHostTest, ReSimulationsFromTheTakesStartKeyTheSameBits) {
    resimulate(60);
    const TakeResult take = resultUpTo(60);
    resimulate(60);
    EXPECT_TRUE(resultUpTo(60) == take);
    resimulate(60);
    EXPECT_TRUE(resultUpTo(60) == take);
}

} // namespace
} // namespace kiv::mrl::addon::test
