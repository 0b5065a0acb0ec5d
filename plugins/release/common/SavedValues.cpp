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

void storeSaveTree(CInterface& host, util::DataChunk& tree) {
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    host.storeDataChunk(image, static_cast<unsigned>(size));
}

} // namespace kiv::mrl::addon
