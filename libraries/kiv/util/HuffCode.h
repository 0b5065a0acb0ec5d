#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv::util {

// A byte buffer that is either plain or a static Huffman stream: a 16-byte header (magic,
// version, table size, uncompressed length), the table of byte counts in ascending order of
// count, then the code bits, least significant bit first. The code tree is not stored: both
// sides rebuild it from the table with buildNodeTree, whose tie rules are part of the format.
class HuffCode {
public:
    // A node of the code tree; links are indexes into the node vector, -1 for none.
    struct Node {
        Node();
        Node(int symbol, int frequency);

        std::int32_t child0;
        std::int32_t child1;
        std::int32_t parent;
        std::int32_t frequency;
        std::int32_t symbol;
    };
    using BitPath = std::vector<bool>;

    // The held buffer.
    std::vector<unsigned char> bytes;

    // Copies length bytes from data, or holds length zero bytes when data is null.
    explicit HuffCode(const void* data = nullptr, std::size_t length = 0);

    HuffCode compress() const;

    // The expanded data; a buffer that is not compressed comes back as a copy. A stream that
    // cannot be expanded from the bytes it holds gives an empty result and, when ok is given,
    // sets *ok to false (true in every other case). Memory running out is reported the same way.
    HuffCode decompress(bool* ok = nullptr) const;

    // The same for data from outside: a result longer than maximumSize (a stream declaring more,
    // or a plain buffer holding more) is refused like a damaged stream, before anything is
    // allocated for it.
    HuffCode decompress(std::size_t maximumSize, bool* ok = nullptr) const;

    // The header check; deep also requires the table to be present and in ascending order.
    bool isCompressed(bool deep) const;

    // The bytes replace the file only once written whole (saveFile); false when they could not be.
    bool save(const std::string& path) const;
    // Replaces bytes with the whole file; bytes stay as they were when it cannot be read or memory
    // runs out.
    bool load(const std::string& path);

    // One leaf per byte value present, by ascending count, higher byte values first among
    // equal counts.
    std::vector<Node> createCharacterList() const;

    // The whole tree (2n - 1 nodes, root last) built from leaves in the given order.
    static std::vector<Node> buildNodeTree(const std::vector<Node>& leaves);

    // Bits from the root down to the node at index; empty for the root and for a node that
    // its parent does not list as a child.
    static BitPath trackpath(const std::vector<Node>& nodes, int index);

    // The path of the first node holding the byte; empty when the byte does not occur.
    static BitPath getBitPath(const std::vector<Node>& nodes, unsigned char byte);

    static void cpy(void* destination, const void* source, int count);
};

} // namespace kiv::util
