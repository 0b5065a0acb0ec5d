// Reading and writing a saved-state-like XML document of about 1 MB with the element tree, and
// the same text read with tinyxml2 and pugixml and written with pugixml, in the same run.

#include "RatioReporter.h"

#include "kiv/util/xml/Element.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <tinyxml2.h>

#include <random>
#include <string>

namespace {

using kiv::util::xml::Element;
using kiv::util::xml::Tag;
using kiv::util::xml::TagWithData;

// A lower bound in bytes: documentText stops adding tools once their summed text reaches it, so
// the document ends up slightly larger.
constexpr std::size_t documentSize = 1000000;

std::string randomBase64(std::mt19937& random, int length) {
    // The array also holds a terminating null at index 64; pick draws from 0 to 63 inclusive, so
    // that null never enters the text.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uniform_int_distribution<int> pick(0, 63);
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += alphabet[pick(random)];
    }
    return text;
}

// The generator is passed by reference and advances with each draw, so successive tools differ in
// their numbers and data though they share one layout.
Element makeTool(std::mt19937& random, int index) {
    std::uniform_real_distribution<double> number(-10.0, 10.0);
    Element tool = Tag("VXK_Plugin");
    tool.setAttribute("version", "2.5");
    tool.setAttribute("plugin", "FourWheeler");
    // Markup characters, both kinds of quote and a byte outside ASCII keep the name from being
    // plain text throughout. The hex escape has to end the literal, since it would swallow any hex
    // digits that followed it.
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
            // Six decimals and a trailing space for each key, for example "-3.250000 ", so a curve
            // is one long text of 20 numbers.
            keys += std::to_string(number(random)) + ' ';
        }
        recorded << TagWithData("curve", keys);
    }
    return tool;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and every benchmark works on the same text. The fixed seed repeats the document from run to run
// with the same standard library. Callers fetch it ahead of their timed loops, which keeps its
// making out of the results.
const std::string& documentText() {
    static const std::string text = [] {
        std::mt19937 random(20200);
        Element root = Tag("VXK");
        std::size_t size = 0;
        for (int index = 0; size < documentSize; ++index) {
            // Each tool is serialized by itself just to measure it, which avoids writing the whole
            // growing tree again at every step. With tools of 2500 bytes, for example, the loop
            // would end after 400 of them. The root's own tags and the declaration are not
            // counted.
            size += (root << makeTool(random, index)).serialize("\n", "\t", "\t").size();
        }
        return "<?xml version=\"1.0\"?>\n" + root.serialize("\n", "\t", "");
    }();
    return text;
}

void BM_ReadElement(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        // A fresh tree for each pass, so its destruction is timed along with the reading; the
        // other two readers do the same.
        Element document;
        if (document.load_buf(text) != Element::LoadSuccess) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the element tree did not read the document");
            break;
        }
        benchmark::DoNotOptimize(document.children.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteElement(benchmark::State& state) {
    // The tree is built once before the loop, so the time covers serializing and the freeing of
    // the returned string.
    const Element document(documentText());
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string text = document.serialize("\n", "\t", "");
        written = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The same tree is written in each pass, so the last length stands for all of them.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

void BM_ReadPugixml(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a private copy of the text, so the shared document stays unchanged
        // for the benchmarks that follow.
        if (!document.load_buffer(text.data(), text.size())) {
            state.SkipWithError("pugixml did not read the document");
            break;
        }
        benchmark::DoNotOptimize(document.first_child().internal_object());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadTinyxml2(benchmark::State& state) {
    const std::string& text = documentText();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
            state.SkipWithError("tinyxml2 did not read the document");
            break;
        }
        benchmark::DoNotOptimize(document.RootElement());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Collects pugixml's output in a string, as serialize returns one.
class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    // pugixml may hand over its output in several chunks, so each is appended rather than
    // assigned.
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

void BM_WritePugixml(benchmark::State& state) {
    pugi::xml_document document;
    if (!document.load_buffer(documentText().data(), documentText().size())) {
        state.SkipWithError("pugixml did not read the document");
        return;
    }
    std::size_t written = 0;
    for (auto _ : state) {
        StringWriter writer;
        // With its default options the parser leaves the declaration out of the tree, and save
        // would then write one of its own. The flag prevents that, to match serialize, for which
        // documentText adds the declaration by hand.
        document.save(writer, "\t", pugi::format_default | pugi::format_no_declaration);
        written = writer.text.size();
        benchmark::DoNotOptimize(writer.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

BENCHMARK(BM_ReadElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTinyxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePugixml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each entry gives a label and two benchmarks, which are named by the strings they were
    // registered under. Renaming a benchmark function therefore means changing its string here
    // too.
    return kiv::bench::runWithRatios(
        argc, argv,
        {{"element tree / tinyxml2, reading", "BM_ReadElement", "BM_ReadTinyxml2"},
         {"element tree / pugixml, reading", "BM_ReadElement", "BM_ReadPugixml"},
         {"element tree / pugixml, writing", "BM_WriteElement", "BM_WritePugixml"}});
}
