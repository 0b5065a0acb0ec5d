/*
 * Packs a byte buffer into a Huffman stream and expands it again. Packing counts the bytes, builds
 * the code tree, cuts the codes into runs and emits them behind a header and a table of counts.
 * Expanding checks header and table, rebuilds the tree from the stored table and decodes through a
 * lookup table. Both directions meet in buildNodeTree: if it links the same leaves differently,
 * existing streams no longer decode. The bit writer and the decoder do not check their output
 * range, so their callers must size the buffers exactly beforehand.
 */
#include "kiv/util/HuffCode.h"

#include "kiv/util/FileSaving.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace kiv::util {

namespace {

using Node = HuffCode::Node;

constexpr std::uint32_t streamMagic = 0x005331CA;
constexpr std::uint32_t streamVersion = 100;
constexpr std::size_t headerSize = 16;
// One symbol byte followed by its 32-bit count, so the counts lie unaligned and are read byte by
// byte.
constexpr std::size_t entrySize = 5;
// One entry per byte value. A tree of 256 leaves has 511 nodes, so a node index also fits the
// 16-bit target of a Decoder entry.
constexpr std::uint32_t maxEntries = 256;

// Assembling the value from single bytes makes it independent of the host's byte order and
// alignment: 01 02 00 00 gives 513.
std::uint32_t readUint32(const unsigned char* position) {
    return static_cast<std::uint32_t>(position[0]) | static_cast<std::uint32_t>(position[1]) << 8 |
           static_cast<std::uint32_t>(position[2]) << 16 | static_cast<std::uint32_t>(position[3]) << 24;
}

std::uint64_t readUint64(const unsigned char* position) {
    std::uint64_t value = 0;
    // Starts at the highest byte so that the first byte ends up in the lowest bits, where
    // BitReader takes its next bits from.
    for (int i = 7; i >= 0; --i) {
        value = value << 8 | position[i];
    }
    return value;
}

std::int32_t readInt32(const unsigned char* position) {
    return static_cast<std::int32_t>(readUint32(position));
}

void writeUint32(unsigned char* position, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        position[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Frequencies of hand-made tables may be anything; wrapping keeps their sum defined.
std::int32_t wrappingSum(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Renumbers links after an insertion at index inserted: with 4 inserted, a link to 4 becomes 5 and
// a link to 3 stays. The value -1 for no link stays too, since inserted is not negative.
void shiftLinksFrom(Node& node, std::int32_t inserted) {
    for (std::int32_t* link : {&node.child0, &node.child1, &node.parent}) {
        if (*link >= inserted) {
            ++*link;
        }
    }
}

// buildNodeTree gives a node both children or none, so one link decides.
bool isLeaf(const Node& node) {
    return node.child0 < 0;
}

// Collects bits in a word and writes them out 32 at a time.
struct BitWriter {
    unsigned char* output;
    std::uint64_t pending = 0;
    unsigned pendingBits = 0;

    // Bits above count must be zero because they are ORed in, and count may be at most 32. Fewer
    // than 32 bits wait between calls, so the sum fits the 64-bit word: 30 waiting and 5 new ones
    // write 4 bytes and leave 3 bits.
    void put(std::uint32_t bits, unsigned count) {
        pending |= static_cast<std::uint64_t>(bits) << pendingBits;
        pendingBits += count;
        if (pendingBits >= 32) {
            writeUint32(output, static_cast<std::uint32_t>(pending));
            output += 4;
            pending >>= 32;
            pendingBits -= 32;
        }
    }

    // Writes the last 0 to 31 bits as whole bytes, zero-padded at the top: 11 bits take two bytes.
    // This matches the rounding up in compress.
    void finish() {
        for (; pendingBits > 0; pendingBits = pendingBits > 8 ? pendingBits - 8 : 0) {
            *output++ = static_cast<unsigned char>(pending);
            pending >>= 8;
        }
    }
};

// The codes of all byte values, cut into runs of at most 32 bits in emission order; a code of
// up to 32 bits is a single run.
class CodeBook {
public:
    // The runs of a symbol lie from first[symbol] up to, but not including, first[symbol + 1].
    // Byte values absent from the tree get an empty code, so the arrays can be indexed by every
    // byte.
    explicit CodeBook(const std::vector<Node>& tree) {
        for (int symbol = 0; symbol < 256; ++symbol) {
            first[symbol] = static_cast<std::uint32_t>(runs.size());
            const HuffCode::BitPath path = HuffCode::getBitPath(tree, static_cast<unsigned char>(symbol));
            lengths[symbol] = path.size();
            addRuns(path);
        }
        // Closes the range of symbol 255.
        first[256] = static_cast<std::uint32_t>(runs.size());
    }

    std::uint64_t length(unsigned char symbol) const { return lengths[symbol]; }

    // Appends the code bits of every input byte, filling each byte from bit 0 upward.
    void emit(const std::vector<unsigned char>& input, unsigned char* output) const {
        BitWriter writer{output};
        for (unsigned char symbol : input) {
            // The usual case needs no loop. When the input has one distinct byte value, its code
            // is empty and put adds nothing, so no code bits follow the table.
            if (lengths[symbol] <= 32) {
                writer.put(runs[first[symbol]], static_cast<unsigned>(lengths[symbol]));
                continue;
            }
            for (std::uint32_t run = first[symbol]; run < first[symbol + 1]; ++run) {
                writer.put(runs[run], runLengths[run]);
            }
        }
        writer.finish();
    }

private:
    // Every code gets at least one run, an empty code an empty run.
    void addRuns(const HuffCode::BitPath& path) {
        std::size_t start = 0;
        do {
            // A code of 40 bits becomes a run of 32 and a run of 8.
            const std::size_t end = std::min(path.size(), start + 32);
            std::uint32_t run = 0;
            for (std::size_t bit = start; bit < end; ++bit) {
                // The bit nearest the root goes lowest because the decoder reads from the low end:
                // the path 0, 1, 1 gives 6.
                run |= static_cast<std::uint32_t>(path[bit]) << (bit - start);
            }
            runs.push_back(run);
            runLengths.push_back(static_cast<unsigned char>(end - start));
            start = end;
        } while (start < path.size());
    }

    std::array<std::uint32_t, 257> first{};
    std::array<std::uint64_t, 256> lengths{};
    std::vector<std::uint32_t> runs;
    std::vector<unsigned char> runLengths;
};

// Takes bits from a byte range, least significant bit of each byte first, never reading
// outside the range.
struct BitReader {
    const unsigned char* input;
    std::size_t remaining;
    std::uint64_t pending = 0;
    unsigned pendingBits = 0;

    // Tops the pending bits up with whole bytes. Away from the end one eight-byte read does it;
    // the bits it brings beyond pendingBits belong to the bytes that follow, so reading those
    // bytes again later sets the same bits.
    void refill() {
        if (remaining >= 8) {
            pending |= readUint64(input) << pendingBits;
            // Counts the whole bytes that fit while pendingBits stays below 64, which keeps the
            // shift above defined: with 10 bits pending, 6 bytes are taken and 58 bits are
            // pending.
            const unsigned taken = (63 - pendingBits) / 8;
            input += taken;
            remaining -= taken;
            pendingBits += 8 * taken;
            return;
        }
        // Fewer than eight bytes are left, so a wide read would pass the end. With no input left
        // pendingBits stays unchanged, which the callers take as the end of the data.
        for (; pendingBits <= 56 && remaining > 0; --remaining, pendingBits += 8) {
            pending |= static_cast<std::uint64_t>(*input++) << pendingBits;
        }
    }

    // The caller must have checked that this many bits are pending; otherwise the unsigned count
    // would wrap around.
    void consume(unsigned bits) {
        pending >>= bits;
        pendingBits -= bits;
    }
};

// Expands code bits with a table of the first lookupBits bits of every code, walking the tree
// bit by bit only for longer codes.
class Decoder {
public:
    // The tree must outlive the decoder.
    explicit Decoder(const std::vector<Node>& codeTree)
        : tree(codeTree), root(static_cast<std::int32_t>(codeTree.size() - 1)) {
        // Walks every 11-bit pattern from the root, which is the last node, so the tree must not
        // be empty. A 3-bit code fills 256 slots, as the 8 bits above it do not matter.
        for (std::uint32_t bits = 0; bits < lookup.size(); ++bits) {
            lookup[bits] = walk(bits);
        }
    }

    // False when the data ends before length bytes are decoded.
    bool run(const unsigned char* data, std::size_t size, unsigned char* output, std::size_t length) const {
        BitReader reader{data, size};
        for (std::size_t produced = 0; produced < length; ++produced) {
            if (reader.pendingBits < lookupBits) {
                reader.refill();
            }
            const Entry entry = lookup[reader.pending & lookupMask];
            // After the last byte the index is filled up with zero bits that are not data. With 3
            // bits left, an entry of 3 bits still counts, while one of 5 bits means the stream is
            // cut short.
            if (entry.bits > reader.pendingBits) {
                return false;
            }
            reader.consume(entry.bits);
            std::int32_t node = entry.target;
            if (entry.leaf == 0 && !descend(reader, node)) {
                return false;
            }
            // For a leaf entry node already holds the symbol, not an index into the tree.
            output[produced] = static_cast<unsigned char>(entry.leaf != 0 ? node : tree[node].symbol);
        }
        return true;
    }

private:
    static constexpr unsigned lookupBits = 11;
    static constexpr std::uint64_t lookupMask = (1u << lookupBits) - 1;

    // target is the symbol of a leaf reached within bits, else the node reached after them.
    struct Entry {
        std::uint16_t target = 0;
        std::uint8_t bits = 0;
        std::uint8_t leaf = 0;
    };

    static Entry entry(std::int32_t target, unsigned bits, bool leaf) {
        return {static_cast<std::uint16_t>(target), static_cast<std::uint8_t>(bits),
                static_cast<std::uint8_t>(leaf)};
    }

    // Bit 0 of the pattern is the first step from the root, the same order in which BitReader
    // delivers bits.
    Entry walk(std::uint32_t bits) const {
        std::int32_t node = root;
        for (unsigned used = 0; used < lookupBits; ++used) {
            if (isLeaf(tree[node])) {
                return entry(tree[node].symbol, used, true);
            }
            node = ((bits >> used) & 1) != 0 ? tree[node].child1 : tree[node].child0;
        }
        // The loop tests a node before each step, so a leaf reached by the eleventh bit is first
        // seen here.
        if (isLeaf(tree[node])) {
            return entry(tree[node].symbol, lookupBits, true);
        }
        return entry(node, lookupBits, false);
    }

    // Continues from the inner node a lookup stopped at and leaves node at the leaf. It refills
    // only once no bit is pending, and fails when the input ends in the middle of a code.
    bool descend(BitReader& reader, std::int32_t& node) const {
        while (!isLeaf(tree[node])) {
            if (reader.pendingBits == 0) {
                reader.refill();
                if (reader.pendingBits == 0) {
                    return false;
                }
            }
            node = (reader.pending & 1) != 0 ? tree[node].child1 : tree[node].child0;
            reader.consume(1);
        }
        return true;
    }

    const std::vector<Node>& tree;
    std::int32_t root;
    std::array<Entry, std::size_t{1} << lookupBits> lookup;
};

// The table is read as stored; its counts must be those of the uncompressed data, so they are
// non-negative and add up to its length.
bool readTable(const unsigned char* table, std::uint32_t count, std::int32_t length,
               std::vector<Node>& leaves) {
    // Summed in 64 bits: 256 counts below 2^31 stay below 2^39, so the total cannot overflow
    // before it is compared.
    std::int64_t total = 0;
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        const unsigned char* position = table + entry * entrySize;
        const std::int32_t frequency = readInt32(position + 1);
        if (frequency < 0) {
            return false;
        }
        total += frequency;
        leaves.emplace_back(position[0], frequency);
    }
    return total == length;
}

// Requires that isCompressed(false) has accepted the stream: then the 16 header bytes exist and
// count is at most 256, which keeps tableEnd at 1296 or less.
bool expandStream(const std::vector<unsigned char>& stream, std::size_t maximumSize,
                  std::vector<unsigned char>& output) {
    const std::uint32_t count = readUint32(stream.data() + 8);
    const std::int32_t length = readInt32(stream.data() + 12);
    const std::size_t tableEnd = headerSize + entrySize * count;
    std::vector<Node> leaves;
    // The order matters: readTable has no size of its own and may run only after the table is
    // known to lie within the stream.
    if (length < 0 || static_cast<std::uint64_t>(length) > maximumSize || stream.size() < tableEnd ||
        !readTable(stream.data() + headerSize, count, length, leaves)) {
        return false;
    }
    // Fewer than two leaves leave nothing to decode, and an empty tree would give Decoder no root.
    // An empty table passes readTable only with length 0, so the substitute byte 0 is not written.
    if (leaves.size() < 2) {
        // One leaf has the empty code: its byte, as often as the length says.
        output.assign(static_cast<std::size_t>(length), leaves.empty() ? 0 : leaves[0].symbol);
        return true;
    }
    // With two leaves or more every code takes at least one bit.
    const std::size_t dataSize = stream.size() - tableEnd;
    // Tested before the output is allocated, so a short stream cannot claim a huge result: 10 data
    // bytes hold at most 80 symbols.
    if (static_cast<std::uint64_t>(length) > std::uint64_t{8} * dataSize) {
        return false;
    }
    output.resize(static_cast<std::size_t>(length));
    const std::vector<Node> tree = HuffCode::buildNodeTree(leaves);
    const Decoder decoder(tree);
    // On failure output keeps its full size with only a part decoded; decompress discards it.
    return decoder.run(stream.data() + tableEnd, dataSize, output.data(), output.size());
}

} // namespace

// The symbol -1 marks inner nodes and equals no byte value, so getBitPath cannot find one of them.
HuffCode::Node::Node() : child0(-1), child1(-1), parent(-1), frequency(0), symbol(-1) {}

HuffCode::Node::Node(int symbol, int frequency)
    : child0(-1), child1(-1), parent(-1), frequency(frequency), symbol(symbol) {}

HuffCode::HuffCode(const void* data, std::size_t length) {
    if (data == nullptr) {
        bytes.assign(length, 0);
        return;
    }
    const auto* first = static_cast<const unsigned char*>(data);
    bytes.assign(first, first + length);
}

HuffCode HuffCode::compress() const {
    const std::vector<Node> leaves = createCharacterList();
    // CodeBook copies what it needs out of the tree, so passing a temporary is enough.
    const CodeBook codes(buildNodeTree(leaves));
    std::uint64_t totalBits = 0;
    for (const Node& leaf : leaves) {
        totalBits += static_cast<std::uint64_t>(leaf.frequency) * codes.length(leaf.symbol);
    }
    HuffCode result;
    // The exact size, which BitWriter relies on. Three bytes with counts 1 and 2 have two 1-bit
    // codes: 16 + 10 + 1 = 27 bytes. Empty input gives just the header.
    result.bytes.assign(headerSize + entrySize * leaves.size() + (totalBits + 7) / 8, 0);
    unsigned char* position = result.bytes.data();
    writeUint32(position, streamMagic);
    writeUint32(position + 4, streamVersion);
    writeUint32(position + 8, static_cast<std::uint32_t>(leaves.size()));
    writeUint32(position + 12, static_cast<std::uint32_t>(bytes.size()));
    position += headerSize;
    // The entries keep the order the tree was built from, because readTable passes them on to
    // buildNodeTree unsorted.
    for (const Node& leaf : leaves) {
        position[0] = static_cast<unsigned char>(leaf.symbol);
        writeUint32(position + 1, static_cast<std::uint32_t>(leaf.frequency));
        position += entrySize;
    }
    codes.emit(bytes, position);
    return result;
}

HuffCode HuffCode::decompress(bool* ok) const {
    return decompress(std::numeric_limits<std::size_t>::max(), ok);
}

HuffCode HuffCode::decompress(std::size_t maximumSize, bool* ok) const {
    HuffCode result;
    bool expanded = false;
    try {
        // Only the header decides between copying and expanding; a header that fits with a bad
        // table is a failure, not plain data.
        if (!isCompressed(false)) {
            expanded = bytes.size() <= maximumSize;
            if (expanded) {
                result.bytes = bytes;
            }
        } else {
            expanded = expandStream(bytes, maximumSize, result.bytes);
        }
    } catch (const std::bad_alloc&) {
        expanded = false;
    }
    if (!expanded) {
        // A new vector drops partly decoded bytes together with their storage.
        result.bytes = std::vector<unsigned char>();
    }
    if (ok != nullptr) {
        *ok = expanded;
    }
    return result;
}

bool HuffCode::isCompressed(bool deep) const {
    if (bytes.size() < headerSize) {
        return false;
    }
    const unsigned char* header = bytes.data();
    const std::uint32_t count = readUint32(header + 8);
    if (readUint32(header) != streamMagic || readUint32(header + 4) != streamVersion || count > maxEntries) {
        return false;
    }
    if (!deep) {
        return true;
    }
    if (bytes.size() < headerSize + entrySize * count) {
        return false;
    }
    // Starting from the smallest value lets any first count pass. Equal neighbours pass as well,
    // and so do negative counts, which readTable refuses.
    std::int32_t previous = std::numeric_limits<std::int32_t>::min();
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        const std::int32_t frequency = readInt32(header + headerSize + entry * entrySize + 1);
        if (frequency < previous) {
            return false;
        }
        previous = frequency;
    }
    return true;
}

bool HuffCode::save(const std::string& path) const {
    return saveFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool HuffCode::load(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<unsigned char> content;
    std::array<unsigned char, 65536> block;
    bool failed = false;
    try {
        // A short block ends the loop, so a file of exactly 65536 bytes takes a second read that
        // returns 0.
        for (std::size_t got = block.size(); got == block.size();) {
            got = std::fread(block.data(), 1, block.size(), file);
            content.insert(content.end(), block.data(), block.data() + got);
        }
    } catch (const std::bad_alloc&) {
        // Caught here so that the file is still closed below.
        failed = true;
    }
    // A short read means either the end or an error; ferror tells them apart and must be asked
    // before the file is closed.
    failed = failed || std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return false;
    }
    bytes.swap(content);
    return true;
}

std::vector<HuffCode::Node> HuffCode::createCharacterList() const {
    std::array<std::size_t, 256> counts{};
    for (unsigned char byte : bytes) {
        ++counts[byte];
    }
    std::vector<Node> leaves;
    // Going downwards and then sorting stably puts the higher byte value first among equal counts:
    // for one a and one b, b comes first.
    for (int symbol = 255; symbol >= 0; --symbol) {
        if (counts[symbol] != 0) {
            leaves.emplace_back(symbol, static_cast<int>(counts[symbol]));
        }
    }
    std::stable_sort(leaves.begin(), leaves.end(),
                     [](const Node& a, const Node& b) { return a.frequency < b.frequency; });
    return leaves;
}

// Keeps the nodes sorted by frequency and joins them pairwise from the front, inserting each
// parent into the part not yet joined. Counts 1, 1, 2: the first two get a parent of 2 at index 3,
// behind the leaf of 2; that leaf and the parent then get the root at index 4. The leaf of 2 has
// the code 0, the others 10 and 11.
std::vector<HuffCode::Node> HuffCode::buildNodeTree(const std::vector<Node>& leaves) {
    std::vector<Node> nodes(leaves);
    if (nodes.size() < 2) {
        return nodes;
    }
    nodes.reserve(2 * nodes.size() - 1);
    for (std::size_t i = 0;; i += 2) {
        Node parent;
        parent.child0 = static_cast<std::int32_t>(i);
        parent.child1 = static_cast<std::int32_t>(i + 1);
        parent.frequency = wrappingSum(nodes[i].frequency, nodes[i + 1].frequency);
        // A parent goes after every node of equal frequency.
        std::size_t at = i + 2;
        while (at < nodes.size() && nodes[at].frequency <= parent.frequency) {
            ++at;
        }
        nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(at), parent);
        const auto inserted = static_cast<std::int32_t>(at);
        // Only nodes already joined can have a parent at or behind the insertion. The nodes still
        // waiting have no parent yet, and their children lie before i.
        for (std::size_t before = 0; before < i; ++before) {
            shiftLinksFrom(nodes[before], inserted);
        }
        nodes[i].parent = inserted;
        nodes[i + 1].parent = inserted;
        // The parent just inserted is the only node left unjoined, so it is the root; n leaves get
        // here after n - 1 joins.
        if (nodes.size() - 1 <= i + 2) {
            return nodes;
        }
    }
}

// Climbs the parent links and notes at each step which child it came from. Every link is checked,
// as the nodes may come from any caller and not just from buildNodeTree.
HuffCode::BitPath HuffCode::trackpath(const std::vector<Node>& nodes, int index) {
    const auto count = static_cast<std::int64_t>(nodes.size());
    if (index < 0 || index >= count) {
        return {};
    }
    BitPath path;
    std::int32_t current = index;
    while (nodes[current].parent != -1) {
        const std::int32_t parent = nodes[current].parent;
        // A walk longer than the node count runs in a cycle.
        if (parent < 0 || parent >= count || static_cast<std::int64_t>(path.size()) >= count) {
            return {};
        }
        if (nodes[parent].child0 == current) {
            path.push_back(false);
        } else if (nodes[parent].child1 == current) {
            path.push_back(true);
        } else {
            return {};
        }
        current = parent;
    }
    // The climb collects the bits from the leaf upwards, whereas a code starts at the root.
    std::reverse(path.begin(), path.end());
    return path;
}

HuffCode::BitPath HuffCode::getBitPath(const std::vector<Node>& nodes, unsigned char byte) {
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [byte](const Node& node) { return node.symbol == byte; });
    if (found == nodes.end()) {
        return {};
    }
    return trackpath(nodes, static_cast<int>(found - nodes.begin()));
}

// A count of zero or less copies nothing and leaves both pointers unused; otherwise the ranges
// must not overlap, as memcpy demands.
void HuffCode::cpy(void* destination, const void* source, int count) {
    if (count > 0) {
        std::memcpy(destination, source, static_cast<std::size_t>(count));
    }
}

} // namespace kiv::util
