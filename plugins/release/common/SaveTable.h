#pragma once

#include "kiv/util/AVar.h"
#include "kiv/util/DataChunk.h"
#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"
#include "kiv/util/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A tool's save data as a tree of named children, one per setting or recorded history, described
// by a table of rows that the tool fills with its own members. Files of every earlier version must
// still load, so each row carries the version from which it exists; a file older than that leaves
// the member at what the tool gave it.
namespace kiv::mrl::addon::savetable {

// Where one child's value lives in the tool; monostate for a row the tool writes and reads itself.
// A vector is stored as its three numbers, a text as its bytes and one zero byte, an optional value
// only when it is set, a byte image (a record with a layout of its own) as its bytes.
using Payload =
    std::variant<std::monostate, double*, bool*, std::int32_t*, util::Matrix<double>*, util::AVar<double>*,
                 util::AVar<bool>*, util::AVar<int>*, util::AVar<util::Vector3<double>>*,
                 util::AVar<util::Quat<double>>*, util::AVar<util::QTransform<double>>*, util::Vector3<double>*,
                 std::string*, std::optional<util::Vector3<double>>*, std::optional<std::uint32_t>*,
                 std::vector<std::uint8_t>*, std::optional<std::string>*>;

// One child of the tree. The load reads it when the file's version is above readAbove and the
// child is there. Rule is the tool's own tag for rows it treats apart (its first value the plain
// row).
template <typename RuleKind> struct Row {
    using Rule = RuleKind;

    const char* name;
    int readAbove;
    Payload payload;
    Rule rule = Rule();
    // An older name of the child; read instead when olderNameFirst, else when the child is absent.
    const char* olderName = nullptr;
    bool olderNameFirst = false;
};

// The child holding the value, in the stored form of its kind.
util::DataChunk chunkOf(const std::string& name, const Payload& payload);
// Reads the child into the value; false, leaving it as it was, for a payload too short for its
// kind, a number that is not finite or a damaged history.
bool read(const util::DataChunk& child, const Payload& payload);
// Whether read would take the child whole: a scalar of exactly its size, every number finite, a
// history that parses to its end. Checks leave the value alone, so a tree can be vetted before
// any member changes.
bool readable(const util::DataChunk& child, const Payload& payload);
// Reads the child at that place among children; false, leaving the value, past the last one.
bool readAt(const std::vector<util::DataChunk>& children, std::size_t index, const Payload& payload);

// The version after the root name's first prefixLength characters (leading digits); none for a
// shorter name, a version below lowest or digits beyond an int.
std::optional<int> versionOf(const std::string& rootName, std::size_t prefixLength, int lowest);

// The child a row reads from the tree under its current or its older name; null when neither is
// there.
const util::DataChunk* childToRead(const util::DataChunk& tree, const char* name, const char* olderName,
                                   bool olderNameFirst);

// Reads every row that admit(row) allows and the file's version is above, from the child present.
template <typename Rule, typename Admit>
void readRows(const util::DataChunk& tree, int version, const std::vector<Row<Rule>>& rows, Admit&& admit) {
    for (const Row<Rule>& row : rows) {
        if (admit(row) && version > row.readAbove) {
            if (const util::DataChunk* stored =
                    childToRead(tree, row.name, row.olderName, row.olderNameFirst)) {
                read(*stored, row.payload);
            }
        }
    }
}

// Whether the row has a value to write: an optional value that is not set has none, and its child
// is left out of the tree.
bool present(const Payload& payload);

// Copies the value of one place into another of the same kind (an unset optional value as unset);
// false, changing nothing, for places of different kinds or a row the tool handles itself.
bool copyValue(const Payload& from, const Payload& to);

// Copies each row's value into the same row of the other table.
template <typename Rule> void copyRows(const std::vector<Row<Rule>>& from, const std::vector<Row<Rule>>& to) {
    for (std::size_t index = 0; index < from.size() && index < to.size(); ++index) {
        copyValue(from[index].payload, to[index].payload);
    }
}

} // namespace kiv::mrl::addon::savetable
