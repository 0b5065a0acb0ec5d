#pragma once

#include "common/SaveTable.h"

#include "kiv/util/DataChunk.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <variant>
#include <vector>

// The rig's save records as tables of rows: each child is named once, with the member it holds,
// and the same rows serve the write, the read and the layouts that hold the child. A child of
// another size than its value's is skipped and the value kept; so is a double of full size that is
// no number, which the read reports.
namespace kiv::mrl::addon::savedfields {

// How the load takes a saved field besides reading it.
struct Rule {
    enum Kind {
        Plain,
        // A count, held to the range its panel offers.
        Count,
        // A flag cleared before the read, so that an absent child leaves it cleared.
        ClearedWhenAbsent,
        // Written for the record's sake; the rig keeps its own value.
        NotRead,
    };
    // A row without a rule reads as Plain, 0, 0. (Default member initialisers here make GCC 12
    // fail on the rows' aggregate initialisation.)
    Kind kind;
    int least;
    int most;
};

using Row = savetable::Row<Rule>;

// Below every version (a root name without one reads as 0): rows of it are read from every layout.
constexpr int everyLayout = -1;
// The version of a record that has no layout of its own: every row is read.
constexpr int everyRow = INT_MAX;

constexpr Rule count(int least, int most) {
    return {Rule::Count, least, most};
}
constexpr Rule notRead{Rule::NotRead, 0, 0};
constexpr Rule clearedWhenAbsent{Rule::ClearedWhenAbsent, 0, 0};

// Writing only reads the members the rows name.
inline void writeRows(util::DataChunk& record, const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        record << savetable::chunkOf(row.name, row.payload);
    }
}

// False for a number of its full size that is not finite, which keeps its value.
inline bool readRow(const util::DataChunk& record, const Row& row) {
    const util::DataChunk& child = record[row.name];
    if (!savetable::readable(child, row.payload)) {
        return !std::holds_alternative<double*>(row.payload) || child.payload.size() != sizeof(double);
    }
    savetable::read(child, row.payload);
    if (row.rule.kind == Rule::Count) {
        std::int32_t& value = *std::get<std::int32_t*>(row.payload);
        value = std::clamp(value, row.rule.least, row.rule.most);
    }
    return true;
}

// Reads the rows a record of that version holds; false when one of them was no number.
inline bool readRows(const util::DataChunk& record, const std::vector<Row>& rows, int version = everyRow) {
    bool allNumbers = true;
    for (const Row& row : rows) {
        if (row.rule.kind == Rule::NotRead || version <= row.readAbove) {
            continue;
        }
        if (row.rule.kind == Rule::ClearedWhenAbsent) {
            *std::get<bool*>(row.payload) = false;
        }
        allNumbers = readRow(record, row) && allNumbers;
    }
    return allNumbers;
}

} // namespace kiv::mrl::addon::savedfields
