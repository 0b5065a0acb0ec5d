#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kiv/util/xml/Element.h"

namespace kiv::util {

// A tree of named byte records, the save format of every tool. The image of a chunk is
// little-endian int32 payload size, child count and name length, then the name, the payload
// and the children's images in order; it carries no overall length, so readers take the
// length of the buffer it came in.
class DataChunk {
public:
    // Images nested deeper than this are refused: the tree is read and freed recursively.
    static constexpr int maxDepth = 1000;
    // The longest name that an image may carry.
    static constexpr int maxNameLength = 256;

    // The image built by the last serialize; copies and assignments leave it alone.
    std::vector<unsigned char> image;
    std::vector<DataChunk> children;
    std::vector<unsigned char> payload;
    // Need not be unique among siblings; lookups find the first match.
    std::string name;

    DataChunk();
    DataChunk(const std::string& name, const void* data, int size);
    // Reads an image of length bytes; a damaged image leaves what was read before the fault.
    DataChunk(const unsigned char* source, std::size_t length);
    DataChunk(const DataChunk& other);
    DataChunk(DataChunk&& other) noexcept;
    DataChunk& operator=(const DataChunk& other);
    DataChunk& operator=(DataChunk&& other) noexcept;
    virtual ~DataChunk();

    // Resizes the payload to size bytes (new bytes zero), then copies size bytes from data
    // unless data is null. size must not be negative.
    void set(const void* data, int size);

    // Appends a deep copy of child.
    DataChunk& operator<<(const DataChunk& child);

    bool exists(const std::string& childName) const;

    // The first direct child of that name, else a shared empty chunk.
    const DataChunk& operator[](const std::string& childName) const;
    // The first direct child of that name, else a shared scratch chunk that every call of this
    // operator empties again; writes into it reach no tree.
    DataChunk& operator[](const std::string& childName);

    // Builds the image of the whole subtree into image and returns it; the pointer stays valid
    // until the next serialize of this chunk or its destruction.
    const unsigned char* serialize(int& size);

    // Replaces name and payload from the image and appends its children (parse into fresh
    // chunks). Returns the first byte after the image, or null when the image is malformed:
    // a header out of range, more bytes announced than remain of length, or nesting beyond
    // maxDepth. A bad header leaves the chunk unchanged; a bad child ends the parse with the
    // children read so far, the bad one last.
    const unsigned char* parse(const unsigned char* source, std::size_t length);

    // An "element" tag per chunk with the attributes "name" and "size" (payload bytes), and one
    // such child per child chunk; for diagnostics.
    xml::Element report() const;

private:
    const unsigned char* parseAt(const unsigned char* position, const unsigned char* end, int depth);
};

} // namespace kiv::util
