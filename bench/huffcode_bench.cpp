// Throughput of the Huffman container on saved-state XML: nested tool elements with
// attributes, profile settings and Base64 payloads of matrices, save data and recorded inputs.

#include "kiv/util/Base64.h"
#include "kiv/util/HuffCode.h"
#include "kiv/util/xml/Element.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using kiv::util::Base64;
using kiv::util::HuffCode;
using kiv::util::xml::Element;
using kiv::util::xml::Tag;
using kiv::util::xml::TagWithData;

// The loop in savedState stops once the tools' texts add up to at least this many bytes,
// 1,048,576, so the last tool may carry the sum past it.
constexpr std::size_t targetSize = std::size_t{1} << 20;

// Appends the eight bytes of the double in the machine's own byte order; memcpy reads them without
// breaking the aliasing rules.
void appendDouble(std::vector<unsigned char>& bytes, double value) {
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// Smooth curves sampled as doubles, as tools store matrices and recorded inputs.
std::string curveText(std::mt19937& random, std::size_t samples) {
    std::vector<unsigned char> bytes;
    // One draw per curve gives a phase from 0 to 9.99: a draw ending in 257 becomes 2.57.
    const double phase = random() % 1000 / 100.0;
    for (std::size_t i = 0; i < samples; ++i) {
        // Each sample is a time and a value, 16 bytes, at 25 samples a second; 200 samples make
        // 3200 bytes, which Base64 lengthens by about a third.
        appendDouble(bytes, i / 25.0);
        appendDouble(bytes, std::sin(phase + i * 0.05) * 0.8);
    }
    return Base64(bytes.data(), bytes.size()).serialize();
}

Element inputProfile(std::mt19937& random) {
    Element profile = Tag("profile");
    for (const char* input :
         {"Gas Pedal (Forw/Backw)", "Steering Wheel (Right/Left)", "Booster", "ABS Brake"}) {
        Element property = Tag("property");
        property.setAttribute("name", input);
        // The multiplier is 1, 2 or 3, one draw per property.
        property.setAttribute("multiplier", std::to_string(1 + random() % 3));
        property.setAttribute("exponent", "1.5");
        property.setAttribute("deadzone", "0.05");
        property.setAttribute("offset", "0");
        profile << property;
    }
    return profile;
}

// Four nodes with two transforms each take eight curves, so eight draws; the tool's number keeps
// object names apart between tools, as in body_3.
Element nodeInfo(std::mt19937& random, int tool) {
    Element info = Tag("nodeinfo");
    for (const char* node : {"body", "wheel_fl", "wheel_fr", "camera"}) {
        Element element = Tag("node");
        element.setAttribute("name", node);
        element.setAttribute("objectname", std::string(node) + "_" + std::to_string(tool));
        for (const char* reference : {"global", "local"}) {
            Element transform = TagWithData("transform", curveText(random, 8));
            transform.setAttribute("reference", reference);
            element << transform;
        }
        element << Tag("parent");
        element << TagWithData("visible", std::string("true"));
        info << element;
    }
    return info;
}

// A tool takes 17 draws from the shared generator: four multipliers, eight transforms, the save
// data and four recorded inputs. Adding, dropping or reordering a draw changes the text of this
// tool and those after it, and so the figures measured on it.
Element toolElement(std::mt19937& random, int tool) {
    Element plugin = Tag("VXK_Plugin");
    plugin.setAttribute("version", "2.5");
    plugin << TagWithData("type", std::string("CarCam"));
    plugin << TagWithData("name", "CarCam" + std::to_string(tool));
    Element config = Tag("configprofile");
    config.setAttribute("version", "2.0");
    config.setAttribute("name", "Factory Settings");
    plugin << config;
    Element input = Tag("inputprofile");
    input << inputProfile(random);
    plugin << input;
    plugin << nodeInfo(random, tool);
    plugin << TagWithData("savedata", curveText(random, 200));
    Element recorded = Tag("recordedinputvalues");
    for (int input = 0; input < 4; ++input) {
        recorded << TagWithData("input", curveText(random, 100));
    }
    plugin << recorded;
    return plugin;
}

// A saved state of a little over one megabyte, the same on every run.
const std::vector<unsigned char>& savedState() {
    // Built on the first call and kept, so both benchmarks work on the same bytes and later calls
    // cost nothing.
    static const std::vector<unsigned char> text = [] {
        // The fixed seed makes the text repeatable, as the standard prescribes the sequence of
        // mt19937.
        std::mt19937 random(2020);
        Element root = Tag("VXK");
        for (std::size_t size = 0; size < targetSize;) {
            // The child count is read before the new tool is appended, so numbering starts at 0
            // with CarCam0.
            const Element& tool = root << toolElement(random, static_cast<int>(root.children.size()));
            size += tool.serialize("\n", "\t", "\t").size();
        }
        const std::string serialized = root.serialize("\n", "\t", "");
        return std::vector<unsigned char>(serialized.begin(), serialized.end());
    }();
    return text;
}

void BM_HuffCodeCompress(benchmark::State& state) {
    // The input is copied before the timed loop, which leaves compression and the release of its
    // result to be measured.
    const HuffCode plain(savedState().data(), savedState().size());
    std::size_t compressedSize = 0;
    for (auto _ : state) {
        HuffCode stream = plain.compress();
        compressedSize = stream.bytes.size();
        benchmark::DoNotOptimize(stream.bytes.data());
    }
    // Throughput counts uncompressed bytes here and in the decompression, so the two rates compare
    // directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.bytes.size()));
    // Compressed size over plain size: 0.5 would mean half the bytes, and lower is better.
    state.counters["ratio"] = static_cast<double>(compressedSize) / plain.bytes.size();
}
BENCHMARK(BM_HuffCodeCompress)->Unit(benchmark::kMillisecond);

void BM_HuffCodeDecompress(benchmark::State& state) {
    const HuffCode stream = HuffCode(savedState().data(), savedState().size()).compress();
    bool ok = false;
    // The round trip is checked once, outside the timing. The call on the left of the || sets ok
    // before the right side reads it, so the two must keep this order.
    if (stream.decompress(&ok).bytes != savedState() || !ok) {
        // No return is needed, since the loop below runs no iteration after an error reported
        // ahead of it.
        state.SkipWithError("the stream did not expand to the saved state");
    }
    for (auto _ : state) {
        HuffCode plain = stream.decompress(&ok);
        benchmark::DoNotOptimize(plain.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * savedState().size()));
}
BENCHMARK(BM_HuffCodeDecompress)->Unit(benchmark::kMillisecond);

} // namespace
