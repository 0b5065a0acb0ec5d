#include "common/SavedValues.h"

namespace kiv::mrl::addon {

std::optional<util::DataChunk> parseSaveTree(CInterface& host) {
    unsigned int length = 0;
    const auto* bytes = static_cast<const unsigned char*>(host.getDataChunk(&length));
    if (!bytes) {
        return std::nullopt;
    }
    util::DataChunk tree;
    if (tree.parse(bytes, length) != bytes + length) {
        return std::nullopt;
    }
    return tree;
}

} // namespace kiv::mrl::addon
