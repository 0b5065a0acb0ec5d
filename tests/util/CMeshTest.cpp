/*
 * Checks how CMesh is written to XML and read back in two forms: a compact one, Base64 text around
 * a DataChunk tree of eight records, and a readable one with an element per item. Small sample
 * meshes go through toXML and fromXML and are compared list by list, doubles by their bits. For
 * damaged input the helpers take the compact form apart with recordsOf, change a record and pack
 * it again with compactElement. A refused mesh must leave the target as it was, whereas a
 * successful read replaces all four lists. Transforming and assigning a mesh are tested at the
 * end.
 */
#include "kiv/util/CMesh.h"

#include "kiv/util/Base64.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

using V = Vector3<double>;

// Four counts come first, then the four payloads in the same order, so the count at i belongs to
// the payload at i + 4. Tests rely on the first four being the counts.
const char* const recordNames[8] = {"numVertexes", "numTexCoords", "numFaces", "numTFaces",
                                    "vertex",      "texcoord",     "face",     "tface"};

// The record tree inside a compact mesh element.
DataChunk recordsOf(const xml::Element& element) {
    const Base64 decoded(element.getText());
    DataChunk root;
    // Not a fatal assertion, because those can be used only in functions that return void. After a
    // failed parse the caller goes on with whatever root holds.
    EXPECT_NE(root.parse(decoded.bytes.data(), decoded.bytes.size()), nullptr);
    return root;
}

xml::Element compactElement(DataChunk& records) {
    int size = 0;
    // serialize stores the length in size, so it has to run before size is used. The bytes are
    // encoded while records is still alive.
    const unsigned char* image = records.serialize(size);
    xml::Element element = xml::Tag("CMesh");
    element << xml::Text(Base64(image, static_cast<std::size_t>(size)).serialize());
    return element;
}

std::vector<unsigned char> int32Bytes(std::int32_t value) {
    std::vector<unsigned char> bytes(4);
    for (int i = 0; i < 4; ++i) {
        // Shifting gives the lowest byte first whatever the byte order of the machine. The cast to
        // unsigned gives negative values defined bits: -6 becomes FA FF FF FF.
        bytes[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
    return bytes;
}

// The inverse of int32Bytes; it reads four bytes unchecked, so the payload must have at least that
// many. 4, 3, 2, 1 gives 0x01020304.
std::int32_t int32Of(const std::vector<unsigned char>& bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

bool sameBits(const std::vector<V>& a, const std::vector<V>& b) {
    // Compares bytes because == on doubles takes -0.0 for 0.0 and never finds NaN equal to itself.
    // The test for empty keeps a possibly null data() away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0);
}

bool sameLists(const CMesh& a, const CMesh& b) {
    return sameBits(a.vertexes, b.vertexes) && sameBits(a.texCoords, b.texCoords) && a.faces == b.faces &&
           a.tFaces == b.tFaces;
}

CMesh oneTriangle() {
    CMesh mesh;
    mesh.vertexes = {V(0, 0, 0), V(1, 0, 0), V(0, 0, 1)};
    mesh.faces = {0, 1, 2};
    return mesh;
}

// Two triangles over four vertexes with texture coordinates, and values that text would round.
CMesh texturedMesh() {
    CMesh mesh;
    // 1/3 and 123456789.125 need more than six digits, -0.0 has a sign that can get lost, and
    // 1e-310 is below the normal range of double.
    mesh.vertexes = {V(0.1, 1.0 / 3, -0.0), V(1e-310, -2.5e300, 7), V(123456789.125, 0, -1), V(4, 5, 6)};
    mesh.texCoords = {V(0, 0, 0), V(1, 0, 0), V(0.5, 0.25, 1)};
    // With four vertexes but only three texture coordinates, index 3 is valid here and out of
    // range in tFaces.
    mesh.faces = {0, 1, 2, 2, 3, 0};
    mesh.tFaces = {0, 1, 2, 2, 1, 0};
    return mesh;
}

TEST(CMeshTest, EmptyMeshWritesEightEmptyRecordsAndReadsBackEmpty) {
    const xml::Element element = CMesh().toXML(false);
    EXPECT_EQ(element.value, "CMesh");
    ASSERT_EQ(element.children.size(), 1u);
    EXPECT_EQ(element.children[0]->kind, xml::Element::TextKind);
    const DataChunk records = recordsOf(element);
    EXPECT_EQ(records.name, "CMesh");
    ASSERT_EQ(records.children.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(records.children[i].name, recordNames[i]);
        EXPECT_EQ(records.children[i].payload, i < 4 ? int32Bytes(0) : std::vector<unsigned char>()) << i;
    }
    // Starts out filled, so the comparison below fails unless reading clears the old lists.
    CMesh mesh = texturedMesh();
    EXPECT_TRUE(mesh.fromXML(element));
    EXPECT_TRUE(sameLists(mesh, CMesh()));
}

TEST(CMeshTest, OneTriangleRecordsHoldLittleEndianValues) {
    CMesh mesh = oneTriangle();
    // Far beyond the three vertexes, which writing lets through; ranges are checked on reading.
    // Its four different bytes show the byte order.
    mesh.faces[2] = 0x01020304;
    const DataChunk records = recordsOf(mesh.toXML(false));
    // The counts are list lengths, so numFaces is 3 for one triangle: it counts indices.
    const std::int32_t counts[4] = {3, 0, 3, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(int32Of(records[recordNames[i]].payload), counts[i]) << recordNames[i];
    }
    const std::vector<unsigned char>& vertexBytes = records["vertex"].payload;
    // 3 vertexes of 3 doubles with 8 bytes each; the second vertex therefore starts at byte 24.
    ASSERT_EQ(vertexBytes.size(), 72u);
    const std::vector<unsigned char> one = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_TRUE(std::equal(one.begin(), one.end(), vertexBytes.begin() + 24))
        << "x of the second vertex is 1.0";
    EXPECT_EQ(records["face"].payload, std::vector<unsigned char>({0, 0, 0, 0, 1, 0, 0, 0, 4, 3, 2, 1}));
    EXPECT_TRUE(records["texcoord"].payload.empty());
    EXPECT_TRUE(records["tface"].payload.empty());
}

TEST(CMeshTest, OneTriangleReadableFormHasAllFourLists) {
    const xml::Element element = oneTriangle().toXML(true);
    // Lists without items are still written, as empty elements.
    EXPECT_EQ(element.serialize("", "", ""),
              "<CMesh><vertexdata><vertex>0,0,0</vertex><vertex>1,0,0</vertex>"
              "<vertex>0,0,1</vertex></vertexdata><texcoorddata/><facedata>"
              "<face>0</face><face>1</face><face>2</face></facedata><tfacedata/>"
              "</CMesh>");
}

TEST(CMeshTest, CompactFormReadsBackBitForBitThroughText) {
    CMesh mesh = texturedMesh();
    // The extremes of the finite range, with both signs. They must be accepted, as only infinities
    // and NaN are refused.
    const double specials[] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::min(),
                               -std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max()};
    for (double special : specials) {
        mesh.vertexes.push_back(V(special, -special, 0.7));
    }
    // Refers to vertexes appended just above, which have the indices 4 to 7.
    mesh.faces.insert(mesh.faces.end(), {4, 5, 6});
    mesh.tFaces.insert(mesh.tFaces.end(), {1, 1, 1});
    const std::string text = mesh.toXML(false).serialize("\n", "\t", "");
    CMesh read;
    ASSERT_TRUE(read.fromXML(xml::Element(text)));
    EXPECT_TRUE(sameLists(read, mesh));
}

TEST(CMeshTest, ReadableFormReadsBackRoundedToSixDigits) {
    const CMesh mesh = texturedMesh();
    const std::string text = mesh.toXML(true).serialize("\n", "\t", "");
    CMesh read;
    ASSERT_TRUE(read.fromXML(xml::Element(text)));
    // Six significant digits remain: 1/3 becomes 0.333333 and 123456789.125 becomes 1.23457e8.
    // Values with few digits, such as 1e-310, come back unchanged.
    const V expected[4] = {V(0.1, 0.333333, 0), V(1e-310, -2.5e300, 7), V(1.23457e8, 0, -1), V(4, 5, 6)};
    ASSERT_EQ(read.vertexes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.vertexes[i], expected[i]) << i;
    }
    // Bits can be compared here because 0.25, 0.5 and 1 fit into six digits.
    EXPECT_TRUE(sameBits(read.texCoords, mesh.texCoords));
    EXPECT_EQ(read.faces, mesh.faces);
    EXPECT_EQ(read.tFaces, mesh.tFaces);
}

TEST(CMeshTest, ReadableItemsAcceptBlanksAndReadNonNumbersAsZero) {
    const xml::Element element(
        "<CMesh><vertexdata><vertex>1 2 3</vertex><vertex>4, 5,6</vertex><vertex>x</vertex>"
        "<vertex/></vertexdata><facedata><face>2</face><face>one</face><face> 1</face>"
        "</facedata></CMesh>");
    CMesh mesh;
    ASSERT_TRUE(mesh.fromXML(element));
    EXPECT_EQ(mesh.vertexes, std::vector<V>({V(1, 2, 3), V(4, 5, 6), V(0, 0, 0), V(0, 0, 0)}));
    // The unreadable item becomes index 0 and keeps its place, so the list still has three
    // entries. All of them are in range, since unreadable vertexes count as well and make four.
    EXPECT_EQ(mesh.faces, std::vector<std::int32_t>({2, 0, 1}));
    EXPECT_TRUE(mesh.texCoords.empty());
    EXPECT_TRUE(mesh.tFaces.empty());
}

TEST(CMeshTest, CompactTextWithoutAllRecordsFallsBackToTheReadableLists) {
    DataChunk records = recordsOf(texturedMesh().toXML(false));
    // Removes the last record, tface, which leaves seven of the eight.
    records.children.pop_back();
    const xml::Element incomplete = compactElement(records);
    xml::Element withLists = incomplete;
    withLists << xml::Element("<vertexdata><vertex>1,2,3</vertex></vertexdata>");

    CMesh mesh = texturedMesh();
    ASSERT_TRUE(mesh.fromXML(withLists));
    EXPECT_EQ(mesh.vertexes, std::vector<V>({V(1, 2, 3)}));
    EXPECT_TRUE(mesh.faces.empty() && mesh.texCoords.empty() && mesh.tFaces.empty());
    // Without readable lists the fallback finds nothing, yet the read succeeds and empties the
    // mesh.
    ASSERT_TRUE(mesh.fromXML(incomplete));
    EXPECT_TRUE(sameLists(mesh, CMesh()));
}

TEST(CMeshTest, TextureFacesNeedNoTextureCoordinatesWhenThereAreNone) {
    CMesh mesh = oneTriangle();
    // Index 0 would be out of range for an empty list, but without texture coordinates the indices
    // are not checked against them. Once there are some, an index past the end is refused.
    mesh.tFaces = {0, 0, 0};
    for (bool readable : {false, true}) {
        CMesh read;
        EXPECT_TRUE(read.fromXML(mesh.toXML(readable))) << readable;
        EXPECT_TRUE(sameLists(read, mesh)) << readable;
    }
}

struct Damage {
    const char* name;
    std::function<xml::Element()> make;
};

// Replaces one record of the compact form of the textured mesh.
xml::Element withRecord(const char* name, const std::vector<unsigned char>& payload) {
    DataChunk records = recordsOf(texturedMesh().toXML(false));
    for (DataChunk& record : records.children) {
        // Only the named record changes, so a payload and its count can be made to disagree. A
        // name that matches nothing leaves the mesh intact, and the case would then fail because
        // reading succeeds.
        if (record.name == name) {
            record.payload = payload;
        }
    }
    return compactElement(records);
}

// The compact form of the textured mesh with one index changed.
xml::Element withIndex(std::vector<std::int32_t> CMesh::*list, std::size_t at, std::int32_t index) {
    CMesh mesh = texturedMesh();
    (mesh.*list)[at] = index;
    return mesh.toXML(false);
}

// The compact form of the textured mesh with one coordinate changed.
xml::Element withCoordinate(std::vector<V> CMesh::*list, std::size_t at, double V::*axis, double value) {
    CMesh mesh = texturedMesh();
    (mesh.*list)[at].*axis = value;
    return mesh.toXML(false);
}

// The readable form of the textured mesh with the first item of one list replaced.
xml::Element withReadable(const char* list, const char* item, const char* text) {
    xml::Element element = texturedMesh().toXML(true);
    element.find(list).find(item) = xml::TagWithData(item, std::string(text));
    return element;
}

TEST(CMeshTest, DamagedOrOutOfRangeMeshesAreRefusedAndChangeNothing) {
    // The payload sizes follow from the counts of the textured mesh: 4 vertexes need 96 bytes and
    // get 95, 6 face indices need 24 and get 28. Index 4 is the first one past four vertexes, and
    // index 3 the first past three texture coordinates.
    const Damage cases[] = {
        {"another name",
         [] {
             xml::Element e = texturedMesh().toXML(false);
             e = std::string("Mesh");
             return e;
         }},
        {"text that is not Base64", [] { return xml::Element("<CMesh>@@@@</CMesh>"); }},
        {"truncated record tree",
         [] {
             const Base64 decoded(texturedMesh().toXML(false).getText());
             // The lengths stored in the tree still describe the full data, so the last record now
             // runs past the end.
             const Base64 cut(decoded.bytes.data(), decoded.bytes.size() - 5);
             return xml::Element("<CMesh>" + cut.serialize() + "</CMesh>");
         }},
        {"vertex payload one byte short",
         [] { return withRecord("vertex", std::vector<unsigned char>(4 * 24 - 1)); }},
        {"face payload longer than its count",
         [] { return withRecord("face", std::vector<unsigned char>(7 * 4)); }},
        {"negative count", [] { return withRecord("numTFaces", int32Bytes(-6)); }},
        {"count beyond any payload", [] { return withRecord("numVertexes", int32Bytes(0x7fffffff)); }},
        {"count of two bytes",
         [] {
             // The bytes would give the correct count 6 if read as a short number, so only the
             // width of the record is wrong.
             return withRecord("numFaces", std::vector<unsigned char>{6, 0});
         }},
        {"compact face index past the vertexes", [] { return withIndex(&CMesh::faces, 4, 4); }},
        {"compact negative face index", [] { return withIndex(&CMesh::faces, 0, -1); }},
        {"compact texture index past the texture coordinates",
         [] { return withIndex(&CMesh::tFaces, 5, 3); }},
        {"readable face index past the vertexes", [] { return withReadable("facedata", "face", "4"); }},
        {"readable face index beyond int", [] { return withReadable("facedata", "face", "99999999999"); }},
        {"readable texture index past the texture coordinates",
         [] { return withReadable("tfacedata", "tface", "-2"); }},
        {"first vertex not a number",
         [] { return withCoordinate(&CMesh::vertexes, 0, &V::x, std::numeric_limits<double>::quiet_NaN()); }},
        {"infinite vertex",
         [] { return withCoordinate(&CMesh::vertexes, 3, &V::z, -std::numeric_limits<double>::infinity()); }},
        {"texture coordinate not a number",
         [] {
             return withCoordinate(&CMesh::texCoords, 2, &V::y, std::numeric_limits<double>::quiet_NaN());
         }},
    };
    for (const Damage& c : cases) {
        // Differs from the textured mesh behind most cases, so lists overwritten before the
        // refusal would show up in the comparison.
        CMesh mesh = oneTriangle();
        EXPECT_FALSE(mesh.fromXML(c.make())) << c.name;
        EXPECT_TRUE(sameLists(mesh, oneTriangle())) << c.name;
    }
}

TEST(CMeshTest, TransformMovesVertexesOnly) {
    const CMesh mesh = texturedMesh();
    Matrix<double> shift;
    // Element 14 moves along Z. The expected result relies on a default matrix being the identity.
    shift.m[14] = 1;
    const CMesh moved = mesh.transform(shift);
    ASSERT_EQ(moved.vertexes.size(), mesh.vertexes.size());
    for (std::size_t i = 0; i < mesh.vertexes.size(); ++i) {
        EXPECT_EQ(moved.vertexes[i], mesh.vertexes[i] + V(0, 0, 1)) << i;
    }
    EXPECT_TRUE(sameBits(moved.texCoords, mesh.texCoords));
    EXPECT_EQ(moved.faces, mesh.faces);
    EXPECT_EQ(moved.tFaces, mesh.tFaces);
}

// Starts with a vertex of its own, so an assignment that did not replace the list would be
// noticed.
struct CMesh_Sample : CMesh {
    CMesh_Sample() { vertexes = {V(9, 9, 9)}; }
};

TEST(CMeshTest, AssignmentThroughTheBaseCopiesAllFourLists) {
    CMesh_Sample derived;
    CMesh& target = derived;
    // Assigns through a reference to the base, so only the CMesh part of the derived object is
    // written.
    target = texturedMesh();
    EXPECT_TRUE(sameLists(derived, texturedMesh()));
    const CMesh copy(derived);
    EXPECT_TRUE(sameLists(copy, texturedMesh()));
}

} // namespace
} // namespace kiv::util
