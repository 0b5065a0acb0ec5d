#include "adaptors/maya/storage/ParsedText.h"

namespace kiv::mrl::adaptor::maya {

util::xml::Element parsedOrEmpty(const std::string& text) {
    util::xml::Element parsed;
    if (parsed.load_buf(text) != util::xml::Element::LoadSuccess) {
        return util::xml::Element();
    }
    return parsed;
}

} // namespace kiv::mrl::adaptor::maya
