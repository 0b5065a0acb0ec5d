/*
 * Stores a tree of named byte records and converts it to and from one contiguous byte image.
 * Serializing runs depth first: a chunk writes its header, name and payload, then appends the
 * image that each child has just built for itself. Parsing walks the same layout with a position
 * that moves forward through the buffer and is handed from child to child. Each header is checked
 * against the bytes left before anything it announces is read, and a null position carries a
 * failure up through every level.
 */
#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kiv::util {

namespace {

constexpr std::size_t headerSize = 12;

struct Header {
    std::int32_t dataSize = 0;
    std::int32_t childCount = 0;
    std::int32_t nameLength = 0;
};

// Builds the value byte by byte, so neither the host's byte order nor the alignment of position
// matters. Bytes 2C 01 00 00 give 0x2C + 0x01 * 256 = 300.
std::int32_t readInt32(const unsigned char* position) {
    const std::uint32_t value =
        static_cast<std::uint32_t>(position[0]) | static_cast<std::uint32_t>(position[1]) << 8 |
        static_cast<std::uint32_t>(position[2]) << 16 | static_cast<std::uint32_t>(position[3]) << 24;
    return static_cast<std::int32_t>(value);
}

void writeInt32(unsigned char* position, std::size_t value) {
    for (int i = 0; i < 4; ++i) {
        position[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Accepts a header only when everything it announces fits in the bytes up to end; each child
// needs at least a header, which bounds the child count as well.
bool readHeader(const unsigned char* position, const unsigned char* end, Header& header) {
    auto remaining = static_cast<std::size_t>(end - position);
    if (remaining < headerSize) {
        return false;
    }
    header.dataSize = readInt32(position);
    header.childCount = readInt32(position + 4);
    header.nameLength = readInt32(position + 8);
    // Negative values must be refused before the casts to std::size_t below, which would turn them
    // into huge counts.
    if (header.nameLength < 0 || header.nameLength > DataChunk::maxNameLength || header.dataSize < 0 ||
        header.childCount < 0) {
        return false;
    }
    remaining -= headerSize;
    const auto announced =
        static_cast<std::size_t>(header.nameLength) + static_cast<std::size_t>(header.dataSize);
    if (announced > remaining) {
        return false;
    }
    // Dividing the room left avoids a multiplication that could overflow. With 40 bytes after the
    // header, a name of 4 and a payload of 10, 26 bytes remain, so at most 26 / 12 = 2 children
    // are accepted.
    return static_cast<std::size_t>(header.childCount) <= (remaining - announced) / headerSize;
}

void empty(DataChunk& chunk) {
    chunk.image.clear();
    chunk.children.clear();
    chunk.payload.clear();
    chunk.name.clear();
}

} // namespace

DataChunk::DataChunk() = default;

DataChunk::DataChunk(const std::string& name, const void* data, int size) : name(name) {
    set(data, size);
}

// The result of parse is dropped here; a caller that must detect a malformed image has to call
// parse itself.
DataChunk::DataChunk(const unsigned char* source, std::size_t length) {
    parse(source, length);
}

DataChunk::DataChunk(const DataChunk& other)
    : children(other.children), payload(other.payload), name(other.name) {}

DataChunk::DataChunk(DataChunk&& other) noexcept
    : children(std::move(other.children)), payload(std::move(other.payload)), name(std::move(other.name)) {}

// Both assignments take the new value out of other before the old value goes, because other
// may be this chunk or lie inside its subtree.
DataChunk& DataChunk::operator=(const DataChunk& other) {
    DataChunk copy(other);
    return *this = std::move(copy);
}

DataChunk& DataChunk::operator=(DataChunk&& other) noexcept {
    DataChunk taken(std::move(other));
    // The old children leave with taken and are freed on return, after other has been emptied, so
    // other may be one of them. The image member is not swapped.
    children.swap(taken.children);
    payload.swap(taken.payload);
    name.swap(taken.name);
    return *this;
}

DataChunk::~DataChunk() = default;

void DataChunk::set(const void* data, int size) {
    // Bytes already present survive a resize: with null data, growing a payload of 4 bytes to 6
    // keeps those 4 and adds two zeros.
    payload.resize(static_cast<std::size_t>(size));
    if (size != 0 && data != nullptr) {
        const auto* first = static_cast<const unsigned char*>(data);
        std::copy(first, first + size, payload.begin());
    }
}

DataChunk& DataChunk::operator<<(const DataChunk& child) {
    // Copy first: appending may move the storage that child lives in.
    DataChunk copy(child);
    children.push_back(std::move(copy));
    return *this;
}

bool DataChunk::exists(const std::string& childName) const {
    return std::any_of(children.begin(), children.end(),
                       [&childName](const DataChunk& child) { return child.name == childName; });
}

const DataChunk& DataChunk::operator[](const std::string& childName) const {
    static const DataChunk emptyChunk;
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&childName](const DataChunk& child) { return child.name == childName; });
    return found == children.end() ? emptyChunk : *found;
}

DataChunk& DataChunk::operator[](const std::string& childName) {
    static DataChunk scratch;
    // Emptying comes before the lookup, so a chained lookup after a miss searches a chunk without
    // children and ends in scratch again.
    empty(scratch);
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&childName](const DataChunk& child) { return child.name == childName; });
    return found == children.end() ? scratch : *found;
}

const unsigned char* DataChunk::serialize(int& size) {
    // Reserves the header and drops any earlier image. A name of 2 bytes and a payload of 3
    // without children give 12 + 2 + 3 = 17 bytes.
    image.assign(headerSize, 0);
    writeInt32(image.data(), payload.size());
    writeInt32(image.data() + 4, children.size());
    writeInt32(image.data() + 8, name.size());
    image.insert(image.end(), name.begin(), name.end());
    image.insert(image.end(), payload.begin(), payload.end());
    for (DataChunk& child : children) {
        int childSize = 0;
        // The pointer refers to the child's own image, so growing this chunk's image does not
        // invalidate it.
        const unsigned char* childImage = child.serialize(childSize);
        image.insert(image.end(), childImage, childImage + childSize);
    }
    size = static_cast<int>(image.size());
    return image.data();
}

const unsigned char* DataChunk::parse(const unsigned char* source, std::size_t length) {
    if (source == nullptr) {
        return nullptr;
    }
    return parseAt(source, source + length, 1);
}

const unsigned char* DataChunk::parseAt(const unsigned char* position, const unsigned char* end, int depth) {
    Header header;
    // Tested before any member is written, which is what leaves the chunk unchanged on a bad
    // header. The root counts as depth 1.
    if (depth > maxDepth || !readHeader(position, end, header)) {
        return nullptr;
    }
    position += headerSize;
    name.assign(reinterpret_cast<const char*>(position), static_cast<std::size_t>(header.nameLength));
    position += header.nameLength;
    payload.assign(position, position + header.dataSize);
    position += header.dataSize;
    // No room is reserved ahead: the counts of a forged image would claim it level after level.
    for (std::int32_t child = 0; child < header.childCount; ++child) {
        // The child is parsed in place, so one that fails stays last in the list with whatever it
        // had read.
        children.emplace_back();
        position = children.back().parseAt(position, end, depth + 1);
        if (position == nullptr) {
            return nullptr;
        }
    }
    return position;
}

xml::Element DataChunk::report() const {
    xml::Element element = xml::Tag("element");
    // The name is written even when empty, which setAttribute would drop.
    element.attribute("name") = name;
    element.attribute("size") = std::to_string(payload.size());
    for (const DataChunk& child : children) {
        element << child.report();
    }
    return element;
}

} // namespace kiv::util
