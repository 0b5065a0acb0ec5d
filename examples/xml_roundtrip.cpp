// Reads an XML file, writes it back in the canonical text form and reports whether the
// written file equals the input byte for byte.

#include "kiv/util/xml/Element.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

using kiv::util::xml::Element;

// Counts the element itself and its whole subtree. Nodes of other kinds add nothing, but their
// children are still visited.
int countTags(const Element& element) {
    int count = element.kind == Element::TagKind ? 1 : 0;
    for (const auto& child : element.children) {
        count += countTags(*child);
    }
    return count;
}

const char* describeLoadResult(int result) {
    switch (result) {
    case Element::FileNotOpened:
        return "the file cannot be opened";
    case Element::NoRootTag:
        return "no root element";
    case Element::MissingCloseTag:
        return "the text ends before a close tag";
    case Element::MismatchedCloseTag:
        return "a close tag does not match its open tag";
    // Several causes share this text, so main prints the result code beside it.
    default:
        return "malformed attributes, nothing after the declaration, or nesting too deep";
    }
}

// Binary mode keeps line endings as they are on disk, which a byte comparison needs. Reaching the
// end of the file is no failure; only a broken read is.
bool readBytes(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// A zero-based offset: "abcd" and "abXd" give 2. When one text begins with the other, the result
// is the shorter length, so "abc" and "abcde" give 3.
std::size_t firstDifference(const std::string& a, const std::string& b) {
    std::size_t position = 0;
    while (position < a.size() && position < b.size() && a[position] == b[position]) {
        ++position;
    }
    return position;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        // argc may be 0, and then argv[0] is null and cannot be printed.
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "xml_roundtrip") << " INPUT.xml OUTPUT.xml\n";
        return 2;
    }
    const std::string inputPath = argv[1];
    const std::string outputPath = argv[2];

    Element document;
    const int result = document.load(inputPath);
    if (result != Element::LoadSuccess) {
        std::cerr << "xml_roundtrip: cannot read " << inputPath << ": " << describeLoadResult(result)
                  << " (result code " << result << ")\n";
        return 1;
    }
    std::cout << "Read " << inputPath << ": " << countTags(document) << " elements, root \"" << document.value
              << "\"\n";

    std::string output;
    // The saved file is read back, so the size and the comparison below concern the bytes on disk.
    // The read is tried only after a successful save.
    if (!document.save(outputPath) || !readBytes(outputPath, output)) {
        std::cerr << "xml_roundtrip: cannot write " << outputPath << "\n";
        return 1;
    }
    std::cout << "Wrote " << outputPath << ": " << output.size() << " bytes\n";

    std::string input;
    if (!readBytes(inputPath, input)) {
        std::cerr << "xml_roundtrip: cannot read " << inputPath << " again to compare\n";
        return 1;
    }
    if (output == input) {
        std::cout << "The output equals the input byte for byte.\n";
    } else {
        std::cout << "The output differs from the input (" << input.size() << " bytes) from byte "
                  << firstDifference(input, output) << " on.\n";
    }
    // Reached for differing files too: status 0 means that reading and writing worked, and only
    // the printed text tells whether the bytes match.
    return 0;
}
