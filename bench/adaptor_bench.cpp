// A take in the host adaptor: every frame, each recorded node's transform goes into its cache and the
// clock shows the cached poses; at the end each node's cache is baked into its curves. The frame
// runs against the bare animated values holding the same matrices; the bake with one bulk key call
// per channel runs against the same bake keyed key by key.

#include "RatioReporter.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/nodes/TransformChannels.h"
#include "adaptors/maya/undo/KeyModification.h"

#include "runtime/ResourceBundle.h"

#include "kiv/util/AVar_Matrix.h"

#include <maya/MAnimControl.h>
#include <maya/MDGModifier.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnTransform.h>
#include <maya/MTimeArray.h>
#include <standin/UndoQueue.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using kiv::mrl::adaptor::maya::CMayaNode;
using kiv::mrl::adaptor::maya::KeyModification;
using kiv::mrl::adaptor::maya::MayaAdaptorInterface;
using kiv::mrl::adaptor::maya::transformChannels;
using Matrix = kiv::util::Matrix<double>;

constexpr int recordedNodes = 40;
constexpr double framesPerSecond = 60;
constexpr int framesPerTake = 600;
constexpr int bakedFrames = 10 * 60 * 60;

double frameTime(int frame) {
    return frame / framesPerSecond;
}

Matrix pose(int frame, int node) {
    Matrix matrix;
    matrix.rotate(frame * 0.5 + node, 0, 1, 0);
    matrix.setTranslation({frame * 0.01, node * 1.0, 0});
    return matrix;
}

// The adaptor attached to the core under a home of its own, in a scene of transforms each a
// registered node without a tool; torn down when the program ends.
class Scene {
public:
    static Scene& instance() {
        static Scene scene;
        return scene;
    }

    CMayaNode* node(int index) { return nodes[static_cast<std::size_t>(index)]; }
    MayaAdaptorInterface& adaptor() { return *MayaAdaptorInterface::instance(); }

private:
    Scene() : home(std::filesystem::temp_directory_path() / ("adaptor_bench." + std::to_string(getpid()))) {
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        kiv::mrl::core::registerResourceBundle();
        MAnimControl::setCurrentTime(MTime(0.0, MTime::kSeconds));
        for (int index = 0; index < recordedNodes; ++index) {
            MFnTransform transform;
            MDagPath path;
            MFnDagNode(transform.create()).getPath(path);
            nodes.push_back(new CMayaNode(nullptr, "node" + std::to_string(index), nullptr, path));
        }
    }
    ~Scene() {
        for (CMayaNode* node : nodes) {
            node->destroyMe();
        }
        MayaAdaptorInterface::instance()->detach();
        standin::UndoQueue::instance().flush();
        std::filesystem::remove_all(home);
    }

    std::filesystem::path home;
    std::vector<CMayaNode*> nodes;
};

// One take of framesPerTake frames of every recorded node: the cache write of each node's transform,
// then the host's clock showing the cached poses. The caches are primed before and finished after,
// untimed.
void BM_TakeFrames(benchmark::State& state) {
    Scene& scene = Scene::instance();
    for (auto _ : state) {
        state.PauseTiming();
        for (int index = 0; index < recordedNodes; ++index) {
            scene.node(index)->initCache(0);
        }
        state.ResumeTiming();
        for (int frame = 1; frame <= framesPerTake; ++frame) {
            const double time = frameTime(frame);
            for (int index = 0; index < recordedNodes; ++index) {
                scene.node(index)->storeTransform(pose(frame, index), time);
            }
            MAnimControl::setCurrentTime(MTime(time, MTime::kSeconds));
            scene.adaptor().showCachedPoses(time);
        }
        state.PauseTiming();
        for (int index = 0; index < recordedNodes; ++index) {
            scene.node(index)->finishCache();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * framesPerTake);
}

// The same frames kept in bare animated values, each looked up again at its time.
void BM_TakeFramesInBareValues(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<kiv::util::AVar_Matrix<double>> caches(recordedNodes);
        for (int frame = 1; frame <= framesPerTake; ++frame) {
            const double time = frameTime(frame);
            for (int index = 0; index < recordedNodes; ++index) {
                caches[static_cast<std::size_t>(index)].set(time, pose(frame, index));
            }
            for (const auto& cache : caches) {
                benchmark::DoNotOptimize(cache(time));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * framesPerTake);
}

// The first node's curves back to the one key at 0 that the take's start gave them, and its cache
// primed and filled with a ten-minute take.
void recordLongTake(CMayaNode& node) {
    for (const auto& channel : transformChannels) {
        MObject curve;
        kiv::mrl::adaptor::maya::drivingNode(
            MFnDependencyNode(node.getPath().transform()).findPlug(channel.name), curve);
        MFnAnimCurve keys(curve);
        while (keys.numKeys() > 1) {
            keys.remove(keys.numKeys() - 1);
        }
    }
    node.initCache(0);
    for (int frame = 1; frame <= bakedFrames; ++frame) {
        node.storeTransform(pose(frame, 0), frameTime(frame));
    }
}

CMayaNode& bakedNode() {
    CMayaNode& node = *Scene::instance().node(0);
    static const bool animated = [&node] {
        node.createAnimations();
        return true;
    }();
    benchmark::DoNotOptimize(animated);
    return node;
}

// Bakes a freshly recorded ten-minute take each iteration; only the bake is timed.
template <typename Bake> void runBakes(benchmark::State& state, Bake bake) {
    CMayaNode& node = bakedNode();
    for (auto _ : state) {
        state.PauseTiming();
        recordLongTake(node);
        state.ResumeTiming();
        bake(node);
    }
    state.SetItemsProcessed(state.iterations() * bakedFrames);
}

void BM_BakeWithBulkKeys(benchmark::State& state) {
    runBakes(state, [](CMayaNode& node) { node.finishCache(); });
}

// The bake as finishCache does it, but with one key call per key.
void bakeKeyByKey(CMayaNode& node) {
    MFnDependencyNode transform(node.getPath().transform());
    auto* modifier = new MDGModifier;
    for (auto channel = transformChannels.rbegin(); channel != transformChannels.rend(); ++channel) {
        node.restoreFromCache(transform.findPlug(channel->name), modifier);
    }
    modifier->doIt();
    delete modifier;
    const KeyModification edits;
    std::array<MFnAnimCurve, transformChannels.size()> curves;
    for (std::size_t index = 0; index < curves.size(); ++index) {
        MObject curve;
        kiv::mrl::adaptor::maya::drivingNode(transform.findPlug(transformChannels[index].name), curve);
        curves[index].setObject(curve);
    }
    for (const auto& key : node.getTransformCache().getKeys()) {
        if (key.time < node.getCacheStart()) {
            continue;
        }
        const auto values = kiv::mrl::adaptor::maya::channelValues(key.value);
        const MTime time(key.time, MTime::kSeconds);
        for (std::size_t index = 0; index < curves.size(); ++index) {
            curves[index].addKey(time, values[index], MFnAnimCurve::kTangentLinear,
                                 MFnAnimCurve::kTangentLinear, edits.change());
        }
    }
}

void BM_BakeKeyByKey(benchmark::State& state) {
    runBakes(state, bakeKeyByKey);
}

BENCHMARK(BM_TakeFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeFramesInBareValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BakeWithBulkKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BakeKeyByKey)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return kiv::bench::runWithRatios(argc, argv,
                                     {{"take frame of 40 nodes: cache and clock / bare animated values",
                                       "BM_TakeFrames", "BM_TakeFramesInBareValues"},
                                      {"bake of a ten-minute take at 60 fps: bulk keys / key by key",
                                       "BM_BakeWithBulkKeys", "BM_BakeKeyByKey"}});
}
