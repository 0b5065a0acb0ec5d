// Runs in a program of its own, whose allocation functions are watched: a tool record in a tag is
// outside data, and one that declares more than the bound is refused before anything is made for it.
#include "AllocationWatch.h"

#include "adaptors/maya/storage/GatheredState.h"

#include "kiv/util/Base64.h"
#include "kiv/util/HuffCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using util::xml::Element;

Element entry(const std::string& payload, std::int32_t childIndex) {
    Element record = util::xml::Tag("VXK_Plugin");
    record.setAttribute("compressed", "1");
    record << util::xml::Text(payload);
    Element master = util::xml::Tag("masternode");
    master << util::xml::TagWithData("childindex", childIndex);
    master << record;
    return master;
}

std::string compressed(const std::string& text) {
    const util::HuffCode packed = util::HuffCode(text.data(), text.size()).compress();
    return util::Base64(packed.bytes.data(), packed.bytes.size()).serialize();
}

// The header of a stream whose one byte is declared 2 GiB times, with its table and no data.
std::string declaringTwoGigabytes() {
    std::vector<unsigned char> stream = {0xCA, 0x31, 0x53, 0x00, 0x64, 0x00, 0x00, 0x00, 1,    0,   0,
                                         0,    0xFF, 0xFF, 0xFF, 0x7F, '<',  0xFF, 0xFF, 0xFF, 0x7F};
    return util::Base64(stream.data(), stream.size()).serialize();
}

TEST(ToolRecordBoundTest, ARecordDeclaringMoreThanTheBoundMakesNoToolAndNothingIsAllocatedForIt) {
    const std::string fine = "<VXK_Plugin><type>Probe</type><name>Fine_01</name></VXK_Plugin>";
    std::vector<Element> entries = {entry(declaringTwoGigabytes(), 0),
                                    entry(compressed(fine + '\0' + "<after/>"), 1)};
    kiv::test::largestRequest = 0;

    const Element state = stateFromMasterEntries(entries);

    EXPECT_LE(kiv::test::largestRequest.load(), maximumToolRecordSize);
    EXPECT_EQ(state.serialize("", "", ""), "<VXK>" + fine + "</VXK>");
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
