// Reading and writing a saved-state-like XML document of about 1 MB with the element tree,
// and reading the same text with pugixml in the same run for comparison.

#include "kiv/util/xml/Element.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using kiv::util::xml::Element;
using kiv::util::xml::Tag;
using kiv::util::xml::TagWithData;

constexpr std::size_t documentSize = 1000000;
const char* const readElementName = "BM_ReadElement";
const char* const readPugixmlName = "BM_ReadPugixml";

std::string randomBase64(std::mt19937& random, int length) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uniform_int_distribution<int> pick(0, 63);
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += alphabet[pick(random)];
    }
    return text;
}

Element makeTool(std::mt19937& random, int index) {
    std::uniform_real_distribution<double> number(-10.0, 10.0);
    Element tool = Tag("VXK_Plugin");
    tool.setAttribute("version", "2.5");
    tool.setAttribute("plugin", "FourWheeler");
    tool.setAttribute("name", "Car <" + std::to_string(index) + "> \"Driver's\" & co \xe9");

    Element& profile = tool << Tag("inputprofile");
    for (int property = 0; property < 8; ++property) {
        Element& entry = profile << Tag("property");
        entry.setAttribute("name", "Axis " + std::to_string(property) + " > steer");
        entry.setAttribute("multiplier", std::to_string(number(random)));
        entry.setAttribute("exponent", "1.5");
        entry.setAttribute("deadzone", "0.05");
        entry.setAttribute("offset", "0");
    }
    tool << TagWithData("savedata", randomBase64(random, 400));

    Element& recorded = tool << Tag("recordedinputvalues");
    for (int curve = 0; curve < 4; ++curve) {
        std::string keys;
        for (int key = 0; key < 20; ++key) {
            keys += std::to_string(number(random)) + ' ';
        }
        recorded << TagWithData("curve", keys);
    }
    return tool;
}

const std::string& documentText() {
    static const std::string text = [] {
        std::mt19937 random(20200);
        Element root = Tag("VXK");
        std::size_t size = 0;
        for (int index = 0; size < documentSize; ++index) {
            size += (root << makeTool(random, index)).serialize("\n", "\t", "\t").size();
        }
        return "<?xml version=\"1.0\"?>\n" + root.serialize("\n", "\t", "");
    }();
    return text;
}

void BM_ReadElement(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        Element document;
        if (document.load_buf(text) != Element::LoadSuccess) {
            state.SkipWithError("the element tree did not read the document");
            break;
        }
        benchmark::DoNotOptimize(document.children.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteElement(benchmark::State& state) {
    const Element document(documentText());
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string text = document.serialize("\n", "\t", "");
        written = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

void BM_ReadPugixml(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size())) {
            state.SkipWithError("pugixml did not read the document");
            break;
        }
        benchmark::DoNotOptimize(document.first_child().internal_object());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ReadElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPugixml)->Unit(benchmark::kMillisecond);

// The console output plus a closing line comparing the two readers, by their medians when the
// run has repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                iterations[name].push_back(run.GetAdjustedRealTime());
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const double element = timeOf(readElementName);
        const double pugixml = timeOf(readPugixmlName);
        if (element <= 0 || pugixml <= 0) {
            return;
        }
        std::printf(
            "Reading %zu bytes: element tree %.3f ms, pugixml %.3f ms, ratio %.2f (element tree / pugixml)\n",
            documentText().size(), element, pugixml, element / pugixml);
    }

private:
    double timeOf(const std::string& name) {
        if (medians.count(name) != 0) {
            return medians[name];
        }
        std::vector<double>& times = iterations[name];
        if (times.empty()) {
            return 0;
        }
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

    std::map<std::string, double> medians;
    std::map<std::string, std::vector<double>> iterations;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
