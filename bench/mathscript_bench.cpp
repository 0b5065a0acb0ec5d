// A typical control script of template logic: a clamp made of comparisons and products over a
// parameter, scaled by a second and added to the sine of a third, 25 nodes read once from XML. Each
// evaluation sets the three parameters and asks the root for its value, as the logic does once per
// computed control and frame; the contender is the same expression written in C++. The heap is
// counted around the evaluations: after the first, which grows the root's parameter list, none
// may allocate.

#include "RatioReporter.h"

#include "mathscript/MathScript.h"

#include "kiv/util/xml/Element.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace {

// Heap allocations made by this program so far.
std::size_t allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using kiv::mrl::core::MathScript;

// p1 * clamp(p0, -1, 1) + sin(p2), the clamp as
// p0 * ((p0 >= -1) * (p0 <= 1)) + -1 * (p0 < -1) + 1 * (p0 > 1).
const char* const scriptText = R"(<sum>
    <mul>
        <parameter>1</parameter>
        <sum>
            <mul>
                <parameter>0</parameter>
                <mul>
                    <greater_equal><parameter>0</parameter><constant>-1</constant></greater_equal>
                    <less_equal><parameter>0</parameter><constant>1</constant></less_equal>
                </mul>
            </mul>
            <mul><constant>-1</constant><less><parameter>0</parameter><constant>-1</constant></less></mul>
            <mul><constant>1</constant><greater><parameter>0</parameter><constant>1</constant></greater></mul>
        </sum>
    </mul>
    <sin><parameter>2</parameter></sin>
</sum>)";

double written(double p0, double p1, double p2) {
    const double inside = p0 * (static_cast<double>(p0 >= -1.0) * static_cast<double>(p0 <= 1.0));
    const double clamped =
        0.0 + inside + -1.0 * static_cast<double>(p0 < -1.0) + 1.0 * static_cast<double>(p0 > 1.0);
    return 0.0 + p1 * clamped + std::sin(p2);
}

struct Inputs {
    double p0;
    double p1;
    double p2;
};

// The same inputs for both contenders, a third of them outside the clamp's range.
const std::vector<Inputs>& inputs() {
    static const std::vector<Inputs> drawn = [] {
        std::mt19937 random(20203);
        std::uniform_real_distribution<double> around(-1.5, 1.5);
        std::vector<Inputs> values(1024);
        for (Inputs& value : values) {
            value = {around(random), around(random), around(random)};
        }
        return values;
    }();
    return drawn;
}

struct DestroyScript {
    void operator()(MathScript* script) const { script->destroyMe(); }
};

double evaluate(MathScript& script, const Inputs& value) {
    script.setParameter(0, value.p0);
    script.setParameter(1, value.p1);
    script.setParameter(2, value.p2);
    return script.getValue();
}

void BM_MathScript(benchmark::State& state) {
    MathScript::loadDefaultMathScripts();
    const std::unique_ptr<MathScript, DestroyScript> script(
        MathScript::instance()->create(kiv::util::xml::Element(scriptText)));
    const std::vector<Inputs>& values = inputs();
    const std::size_t beforeFirst = allocations;
    evaluate(*script, values[0]);
    state.counters["first_allocations"] = static_cast<double>(allocations - beforeFirst);
    for (const Inputs& value : values) {
        if (evaluate(*script, value) != written(value.p0, value.p1, value.p2)) {
            state.SkipWithError("the script and the written expression disagree");
            return;
        }
    }

    const std::size_t before = allocations;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(*script, values[next]));
        next = (next + 1) % values.size();
    }
    state.counters["allocations_per_evaluation"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

void BM_WrittenExpression(benchmark::State& state) {
    const std::vector<Inputs>& values = inputs();
    std::size_t next = 0;
    for (auto _ : state) {
        const Inputs& value = values[next];
        benchmark::DoNotOptimize(written(value.p0, value.p1, value.p2));
        next = (next + 1) % values.size();
    }
}

BENCHMARK(BM_MathScript);
BENCHMARK(BM_WrittenExpression);

} // namespace

int main(int argc, char** argv) {
    return kiv::bench::runWithRatios(
        argc, argv,
        {{"script / written expression, one evaluation with three parameters set", "BM_MathScript",
          "BM_WrittenExpression"}});
}
