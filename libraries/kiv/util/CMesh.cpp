#include "kiv/util/CMesh.h"

#include "kiv/util/Base64.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

namespace kiv::util {

namespace {

using Vector = Vector3<double>;

const char* const meshName = "CMesh";

// The compact form: a record tree of four counts and four payloads, looked for in this order.
const char* const countNames[4] = {"numVertexes", "numTexCoords", "numFaces", "numTFaces"};
const char* const payloadNames[4] = {"vertex", "texcoord", "face", "tface"};

// The readable form: list tags and their item tags.
const char* const vertexList[2] = {"vertexdata", "vertex"};
const char* const texCoordList[2] = {"texcoorddata", "texcoord"};
const char* const faceList[2] = {"facedata", "face"};
const char* const tFaceList[2] = {"tfacedata", "tface"};

constexpr std::size_t countBytes = 4;
constexpr std::size_t vectorBytes = 24;
constexpr std::size_t indexBytes = 4;

void appendLittleEndian(std::vector<unsigned char>& bytes, std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

std::uint64_t readLittleEndian(const unsigned char* bytes, int byteCount) {
    std::uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i) {
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

void appendDouble(std::vector<unsigned char>& bytes, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendLittleEndian(bytes, bits, 8);
}

double readDouble(const unsigned char* bytes) {
    const std::uint64_t bits = readLittleEndian(bytes, 8);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

DataChunk chunkOf(const char* name, const std::vector<unsigned char>& bytes) {
    return DataChunk(name, bytes.data(), static_cast<int>(bytes.size()));
}

DataChunk countChunk(const char* name, std::size_t count) {
    std::vector<unsigned char> bytes;
    appendLittleEndian(bytes, static_cast<std::uint32_t>(count), 4);
    return chunkOf(name, bytes);
}

DataChunk vectorChunk(const char* name, const std::vector<Vector>& vectors) {
    std::vector<unsigned char> bytes;
    bytes.reserve(vectors.size() * vectorBytes);
    for (const Vector& v : vectors) {
        appendDouble(bytes, v.x);
        appendDouble(bytes, v.y);
        appendDouble(bytes, v.z);
    }
    return chunkOf(name, bytes);
}

DataChunk indexChunk(const char* name, const std::vector<std::int32_t>& indices) {
    std::vector<unsigned char> bytes;
    bytes.reserve(indices.size() * indexBytes);
    for (std::int32_t index : indices) {
        appendLittleEndian(bytes, static_cast<std::uint32_t>(index), 4);
    }
    return chunkOf(name, bytes);
}

enum class CompactResult { Read, Incomplete, Damaged };

// The stored count, or -1 when the record does not hold exactly four bytes.
std::int64_t readCount(const DataChunk& record) {
    if (record.payload.size() != countBytes) {
        return -1;
    }
    return static_cast<std::int32_t>(readLittleEndian(record.payload.data(), 4));
}

// The payload's size must match the stored count, so nothing is read or allocated beyond it.
bool fitsCount(const DataChunk& record, std::int64_t count, std::size_t elementBytes) {
    return count >= 0 && record.payload.size() == static_cast<std::uint64_t>(count) * elementBytes;
}

std::vector<Vector> readVectors(const DataChunk& record) {
    std::vector<Vector> vectors(record.payload.size() / vectorBytes);
    const unsigned char* bytes = record.payload.data();
    for (Vector& v : vectors) {
        v = Vector(readDouble(bytes), readDouble(bytes + 8), readDouble(bytes + 16));
        bytes += vectorBytes;
    }
    return vectors;
}

std::vector<std::int32_t> readIndices(const DataChunk& record) {
    std::vector<std::int32_t> indices(record.payload.size() / indexBytes);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::int32_t>(readLittleEndian(record.payload.data() + i * indexBytes, 4));
    }
    return indices;
}

bool hasAllRecords(const DataChunk& root) {
    const auto exists = [&root](const char* name) { return root.exists(name); };
    return std::all_of(std::begin(countNames), std::end(countNames), exists) &&
           std::all_of(std::begin(payloadNames), std::end(payloadNames), exists);
}

CompactResult readCompact(const std::string& text, CMesh& mesh) {
    const Base64 decoded(text);
    DataChunk parsed;
    if (decoded.bytes.empty() || !parsed.parse(decoded.bytes.data(), decoded.bytes.size())) {
        return CompactResult::Damaged;
    }
    const DataChunk& root = parsed;
    if (!hasAllRecords(root)) {
        return CompactResult::Incomplete;
    }
    const DataChunk* payloads[4];
    for (int list = 0; list < 4; ++list) {
        const std::size_t elementBytes = list < 2 ? vectorBytes : indexBytes;
        payloads[list] = &root[payloadNames[list]];
        if (!fitsCount(*payloads[list], readCount(root[countNames[list]]), elementBytes)) {
            return CompactResult::Damaged;
        }
    }
    mesh.vertexes = readVectors(*payloads[0]);
    mesh.texCoords = readVectors(*payloads[1]);
    mesh.faces = readIndices(*payloads[2]);
    mesh.tFaces = readIndices(*payloads[3]);
    return CompactResult::Read;
}

void appendReadableList(xml::Element& mesh, const char* const (&names)[2], const std::vector<Vector>& items) {
    xml::Element& list = mesh << xml::Tag(names[0]);
    for (const Vector& item : items) {
        list << xml::TagWithData(names[1], item);
    }
}

void appendReadableList(xml::Element& mesh, const char* const (&names)[2],
                        const std::vector<std::int32_t>& items) {
    xml::Element& list = mesh << xml::Tag(names[0]);
    for (std::int32_t item : items) {
        list << xml::TagWithData(names[1], item);
    }
}

// The texts of the item tags of the first list tag of that name; a missing list is empty.
std::vector<const std::string*> readableItems(const xml::Element& mesh, const char* const (&names)[2]) {
    static const std::string noText;
    std::vector<const std::string*> texts;
    for (const auto& item : mesh.find(names[0]).children) {
        if (item->kind == xml::Element::TagKind && item->value == names[1]) {
            texts.push_back(item->children.empty() ? &noText : &item->children.front()->value);
        }
    }
    return texts;
}

// Text that holds no number reads as 0.
template <typename Value> Value parseItem(const std::string& text) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    Value value{};
    stream >> value;
    return value;
}

template <typename Value>
std::vector<Value> readReadableList(const xml::Element& mesh, const char* const (&names)[2]) {
    const std::vector<const std::string*> texts = readableItems(mesh, names);
    std::vector<Value> values(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        values[i] = parseItem<Value>(*texts[i]);
    }
    return values;
}

void readReadable(const xml::Element& element, CMesh& mesh) {
    mesh.vertexes = readReadableList<Vector>(element, vertexList);
    mesh.texCoords = readReadableList<Vector>(element, texCoordList);
    mesh.faces = readReadableList<std::int32_t>(element, faceList);
    mesh.tFaces = readReadableList<std::int32_t>(element, tFaceList);
}

bool allFinite(const std::vector<Vector>& vectors) {
    return std::all_of(vectors.begin(), vectors.end(), [](const Vector& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    });
}

bool allBelow(const std::vector<std::int32_t>& indices, std::size_t size) {
    return std::all_of(indices.begin(), indices.end(), [size](std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    });
}

} // namespace

CMesh& CMesh::operator=(const CMesh& other) {
    vertexes = other.vertexes;
    texCoords = other.texCoords;
    faces = other.faces;
    tFaces = other.tFaces;
    return *this;
}

CMesh CMesh::transform(const Matrix<double>& matrix) const {
    CMesh result(*this);
    for (Vector& v : result.vertexes) {
        v = matrix * v;
    }
    return result;
}

xml::Element CMesh::toXML(bool readable) const {
    xml::Element element = xml::Tag(meshName);
    if (readable) {
        appendReadableList(element, vertexList, vertexes);
        appendReadableList(element, texCoordList, texCoords);
        appendReadableList(element, faceList, faces);
        appendReadableList(element, tFaceList, tFaces);
        return element;
    }
    DataChunk root(meshName, nullptr, 0);
    root << countChunk(countNames[0], vertexes.size()) << countChunk(countNames[1], texCoords.size())
         << countChunk(countNames[2], faces.size()) << countChunk(countNames[3], tFaces.size())
         << vectorChunk(payloadNames[0], vertexes) << vectorChunk(payloadNames[1], texCoords)
         << indexChunk(payloadNames[2], faces) << indexChunk(payloadNames[3], tFaces);
    int size = 0;
    const unsigned char* image = root.serialize(size);
    element << xml::Text(Base64(image, static_cast<std::size_t>(size)).serialize());
    return element;
}

bool CMesh::fromXML(const xml::Element& element) {
    if (element.value != meshName) {
        return false;
    }
    CMesh read;
    const std::string& text = element.getText();
    const CompactResult compact = text.empty() ? CompactResult::Incomplete : readCompact(text, read);
    if (compact == CompactResult::Damaged) {
        return false;
    }
    if (compact == CompactResult::Incomplete) {
        readReadable(element, read);
    }
    // The octree and the host index the vertex lists with these and measure boxes from the
    // coordinates; refuse rather than repair.
    if (!read.hasValidIndices() || !read.hasFiniteCoordinates()) {
        return false;
    }
    vertexes.swap(read.vertexes);
    texCoords.swap(read.texCoords);
    faces.swap(read.faces);
    tFaces.swap(read.tFaces);
    return true;
}

bool CMesh::hasValidIndices() const {
    return allBelow(faces, vertexes.size()) && (texCoords.empty() || allBelow(tFaces, texCoords.size()));
}

bool CMesh::hasFiniteCoordinates() const {
    return allFinite(vertexes) && allFinite(texCoords);
}

} // namespace kiv::util
