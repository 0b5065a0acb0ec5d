/*
 * Turns the bullet count into a child element's text and parses such text back; both directions
 * use the same child name.
 */
#include "vivodivud/CVivodivudCustomData.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace kiv::mrl::addon {
namespace {

const std::string rootName = "customdata";
const std::string countName = "nrBullets";

} // namespace

util::xml::Element vivodivudCustomData(int nrBullets) {
    util::xml::Element customData = util::xml::Tag(rootName);
    util::xml::Element count = util::xml::Tag(countName);
    count << util::xml::Text(std::to_string(nrBullets));
    customData << count;
    return customData;
}

int copiedBulletCount(const util::xml::Element& customData, int nodeCount) {
    if (customData.findCount(countName) == 0) {
        return 0;
    }
    const std::string& text = customData.find(countName).getText();
    // from_chars skips no leading whitespace, so it is passed over here; blank text gives npos,
    // held to the size, and the empty range then parses as an error.
    const char* first = text.data() + std::min(text.find_first_not_of(" \t\r\n"), text.size());
    long long count = 0;
    const std::from_chars_result result = std::from_chars(first, text.data() + text.size(), count);
    if (result.ec == std::errc::result_out_of_range) {
        // Too many digits for a long long: only the sign still decides.
        return *first == '-' ? 0 : std::max(nodeCount, 0);
    }
    if (result.ec != std::errc() || count < 0) {
        return 0;
    }
    return static_cast<int>(std::min<long long>(count, std::max(nodeCount, 0)));
}

} // namespace kiv::mrl::addon
