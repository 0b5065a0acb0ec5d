// Recording writes one key per channel per frame; a ten-minute take at 60 fps on 60 channels is ordinary.
// These benchmarks record such a take, evaluate it at every frame, and record again from the middle after
// truncating, as a second take over the first does. Bare contenders do the same with a plain vector of
// keys: appending, and finding each frame's key by binary search.

#include "RatioReporter.h"

#include "kiv/util/AVar_Linear.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using kiv::util::AVar_Linear;

// Every benchmark multiplies its items by this, so one pass over 36,000 frames counts 2,160,000
// keys.
constexpr int channelCount = 60;
constexpr double framesPerSecond = 60;

// Recording, searching and truncating all take their times from here, so a frame yields the
// identical double each time: frame 90 is 1.5 s wherever it is asked for. The exact match in
// BM_BareBinarySearch rests on that.
double frameTime(int frame) {
    return frame / framesPerSecond;
}

// The channel number shifts the phase, so channels hold different curves. Both recording
// contenders compute this inside their timed loops, so its cost sits on both sides of their ratio.
double sample(int frame, int channel) {
    return std::sin(frame * 0.01 + channel);
}

// frameCount is the exclusive end of the take, not the number of frames to write: from 18,000 to
// 36,000 it writes 18,000 frames. Frames run in the outer loop, so consecutive writes go to
// different channels, as in a live recording.
void recordFrames(std::vector<AVar_Linear<double>>& channels, int firstFrame, int frameCount) {
    for (int frame = firstFrame; frame < frameCount; ++frame) {
        const double time = frameTime(frame);
        for (int channel = 0; channel < channelCount; ++channel) {
            channels[channel].set(time, sample(frame, channel));
        }
    }
}

std::vector<AVar_Linear<double>> recordedTake(int frameCount) {
    std::vector<AVar_Linear<double>> channels(channelCount);
    recordFrames(channels, 0, frameCount);
    return channels;
}

void BM_RecordTake(benchmark::State& state) {
    const int frameCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Built anew inside the timed loop, so growing from empty and freeing the keys are
        // measured too, as in BM_BareVectorAppend.
        std::vector<AVar_Linear<double>> channels(channelCount);
        recordFrames(channels, 0, frameCount);
        benchmark::DoNotOptimize(channels.data());
    }
    // iterations() is 64-bit and stands first, which keeps the product from overflowing int: 1,000
    // iterations of the longest take already pass 2,147,483,647.
    state.SetItemsProcessed(state.iterations() * frameCount * channelCount);
    state.SetComplexityN(frameCount);
}

void BM_EvaluateEveryFrame(benchmark::State& state) {
    const int frameCount = static_cast<int>(state.range(0));
    const std::vector<AVar_Linear<double>> channels = recordedTake(frameCount);
    for (auto _ : state) {
        double sum = 0;
        for (int frame = 0; frame < frameCount; ++frame) {
            const double time = frameTime(frame);
            for (const AVar_Linear<double>& channel : channels) {
                sum += channel(time);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * frameCount * channelCount);
    state.SetComplexityN(frameCount);
}

// A second take starting halfway: every channel is cut at the start time, then recorded to the end.
void BM_TruncateAndRecordAgain(benchmark::State& state) {
    const int frameCount = static_cast<int>(state.range(0));
    const std::vector<AVar_Linear<double>> firstTake = recordedTake(frameCount);
    for (auto _ : state) {
        // Truncating and recording alter the channels, so each iteration needs its own copy of the
        // full take; the copying stays off the clock.
        state.PauseTiming();
        std::vector<AVar_Linear<double>> channels = firstTake;
        state.ResumeTiming();
        const int start = frameCount / 2;
        for (AVar_Linear<double>& channel : channels) {
            // The cut falls exactly on the time of the first frame recorded next: with 360 frames,
            // frame 180 at 3 s.
            channel.truncate(frameTime(start));
        }
        recordFrames(channels, start, frameCount);
        benchmark::DoNotOptimize(channels.data());
    }
    // Counts only the keys written again, not those cut away.
    state.SetItemsProcessed(state.iterations() * (frameCount / 2) * channelCount);
    state.SetComplexityN(frameCount);
}

struct BareKey {
    double time;
    double value;
};
using BareChannel = std::vector<BareKey>;

// Nothing is reserved, so the vectors' reallocations count against this contender as well.
void BM_BareVectorAppend(benchmark::State& state) {
    const int frameCount = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<BareChannel> channels(channelCount);
        for (int frame = 0; frame < frameCount; ++frame) {
            const double time = frameTime(frame);
            for (int channel = 0; channel < channelCount; ++channel) {
                channels[channel].push_back(BareKey{time, sample(frame, channel)});
            }
        }
        benchmark::DoNotOptimize(channels.data());
    }
    state.SetItemsProcessed(state.iterations() * frameCount * channelCount);
    state.SetComplexityN(frameCount);
}

void BM_BareBinarySearch(benchmark::State& state) {
    const int frameCount = static_cast<int>(state.range(0));
    std::vector<BareChannel> channels(channelCount);
    for (int channel = 0; channel < channelCount; ++channel) {
        for (int frame = 0; frame < frameCount; ++frame) {
            channels[channel].push_back(BareKey{frameTime(frame), sample(frame, channel)});
        }
    }
    for (auto _ : state) {
        double sum = 0;
        for (int frame = 0; frame < frameCount; ++frame) {
            const double time = frameTime(frame);
            for (const BareChannel& channel : channels) {
                // The search needs keys sorted by time, which the frame-by-frame filling gives. It
                // finds the first key not earlier than the time, here the frame's own: for 1.5 s,
                // keys 0 to 89 are earlier and key 90 is returned. A time past the last key would
                // give end(), which must not be dereferenced.
                const auto key = std::lower_bound(channel.begin(), channel.end(), time,
                                                  [](const BareKey& k, double t) { return k.time < t; });
                sum += key->value;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * frameCount * channelCount);
    state.SetComplexityN(frameCount);
}

// 36,000 frames is ten minutes at 60 fps; the smaller sizes show that the cost per key stays flat.
BENCHMARK(BM_RecordTake)->RangeMultiplier(10)->Range(360, 36000)->Complexity()->Unit(benchmark::kMillisecond);
// The range gives both ends and the powers of ten between them: 360, 1,000, 10,000 and 36,000
// frames.
BENCHMARK(BM_EvaluateEveryFrame)
    ->RangeMultiplier(10)
    ->Range(360, 36000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TruncateAndRecordAgain)
    ->RangeMultiplier(10)
    ->Range(360, 36000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// Only the size that the ratio lines compare is run.
BENCHMARK(BM_BareVectorAppend)->Arg(36000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBinarySearch)->Arg(36000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // These names must equal the run names, argument included; a pair with a name that did not
    // run, say because of a filter, prints no line.
    return kiv::bench::runWithRatios(argc, argv,
                                     {{"AVar / bare vector append, recording 36000 frames",
                                       "BM_RecordTake/36000", "BM_BareVectorAppend/36000"},
                                      {"AVar / bare binary search, evaluating 36000 frames in order",
                                       "BM_EvaluateEveryFrame/36000", "BM_BareBinarySearch/36000"}});
}
