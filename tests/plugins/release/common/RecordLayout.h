#pragma once

// A tool's fixed-size save record laid out field by field from its own table of offsets, apart
// from the tool's writer, so that a field saved at the wrong offset or from the wrong member fails
// by name.
//
// A table gives each field its offset, its type (the type of its value), a value of its own and
// the member it belongs to. A flag takes its value from the pass: across the passes every flag is
// both set and clear, and no two flags agree in every pass, so that two flags swapped fail too.

#include "SavedToolState.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kiv::mrl::addon::test::recordlayout {

using Bytes = std::vector<unsigned char>;

using Value = std::variant<double, float, std::int32_t, std::uint32_t, std::uint8_t, bool>;
using Member = std::variant<std::monostate, double*, float*, std::int32_t*, std::uint32_t*, std::uint8_t*, bool*>;

struct Field {
    // A field of that type holding the value, which the tool keeps in the member.
    template <typename T>
    Field(std::size_t offset, T value, std::string name, T* member)
        : offset(offset), value(value), name(std::move(name)), member(member) {
        static_assert(!std::is_same_v<T, bool>, "a flag's value comes from the pass");
    }
    // A one-byte flag, 0 or 1.
    Field(std::size_t offset, std::string name, bool* member)
        : offset(offset), value(false), name(std::move(name)), member(member) {}
    // A reserved slot: the writer puts the value there, the reader takes nothing from it.
    template <typename T>
    Field(std::size_t offset, T written, std::string name)
        : offset(offset), value(written), name(std::move(name)), member(std::monostate()) {}

    std::size_t offset;
    Value value;
    std::string name;
    Member member;
};

struct Layout {
    std::size_t size;
    std::vector<Field> fields;
};

inline bool isFlag(const Field& field) {
    return std::holds_alternative<bool>(field.value);
}

inline bool isReserved(const Field& field) {
    return std::holds_alternative<std::monostate>(field.member);
}

inline std::size_t widthOf(const Value& value) {
    return std::visit([](auto held) { return sizeof held; }, value);
}

inline std::string describe(const Value& value) {
    return std::visit([](auto held) { return testing::PrintToString(+held); }, value);
}

// No two fields but flags and reserved slots share a value, so that one read into the other's
// member shows.
inline void expectDistinct(const Layout& layout) {
    for (const Field& one : layout.fields) {
        for (const Field& other : layout.fields) {
            if (&one < &other && !isFlag(one) && !isReserved(one) && !isReserved(other) &&
                one.value == other.value) {
                ADD_FAILURE() << one.name << " and " << other.name << " share the value " << describe(one.value);
            }
        }
    }
}

// The layout's bytes: every field at its offset, the bytes of no field zero. A table whose fields
// overlap, leave the record or share a value fails here, before any tool is asked.
inline Bytes bytesOf(const Layout& layout) {
    Bytes bytes(layout.size, 0);
    std::vector<const Field*> owner(layout.size, nullptr);
    for (const Field& field : layout.fields) {
        const std::size_t width = widthOf(field.value);
        if (field.offset + width > layout.size) {
            ADD_FAILURE() << field.name << " at " << field.offset << " leaves the record of " << layout.size;
            continue;
        }
        for (std::size_t at = field.offset; at < field.offset + width; ++at) {
            if (owner[at]) {
                ADD_FAILURE() << field.name << " overlaps " << owner[at]->name << " at " << at;
            }
            owner[at] = &field;
        }
        std::visit([&bytes, &field](auto held) { std::memcpy(bytes.data() + field.offset, &held, sizeof held); },
                   field.value);
    }
    expectDistinct(layout);
    return bytes;
}

// The layout with the flags as the pass sets them; pass 0 to passCount(layout) - 1.
inline std::size_t flagBits(const Layout& layout) {
    std::size_t flags = 0;
    for (const Field& field : layout.fields) {
        flags += isFlag(field) ? 1 : 0;
    }
    std::size_t bits = 0;
    while ((std::size_t(1) << bits) <= flags) {
        ++bits;
    }
    return bits;
}

inline std::size_t passCount(const Layout& layout) {
    return std::max<std::size_t>(1, 2 * flagBits(layout));
}

// Flag k takes bit (pass mod bits) of k + 1 in the first half of the passes, the opposite in the
// second.
inline Layout inPass(Layout layout, std::size_t pass) {
    const std::size_t bits = flagBits(layout);
    std::size_t flag = 0;
    for (Field& field : layout.fields) {
        if (isFlag(field)) {
            ++flag;
            const bool bit = ((flag >> (pass % bits)) & 1) != 0;
            field.value = pass < bits ? bit : !bit;
        }
    }
    return layout;
}

// The field of that name.
inline Field& fieldOf(Layout& layout, const std::string& name) {
    for (Field& field : layout.fields) {
        if (field.name == name) {
            return field;
        }
    }
    ADD_FAILURE() << "no field " << name;
    return layout.fields.front();
}

inline double numberOf(Layout& layout, const std::string& name) {
    return std::get<double>(fieldOf(layout, name).value);
}

// Every member holds its field's value.
inline void putMembers(const Layout& layout) {
    for (const Field& field : layout.fields) {
        std::visit(
            [&field](auto member) {
                if constexpr (std::is_pointer_v<decltype(member)>) {
                    *member = std::get<std::remove_pointer_t<decltype(member)>>(field.value);
                }
            },
            field.member);
    }
}

inline Value valueOf(const Member& member) {
    return std::visit(
        [](auto held) {
            if constexpr (std::is_pointer_v<decltype(held)>) {
                return Value(*held);
            } else {
                return Value();
            }
        },
        member);
}

// Every member holds its field's value; a failure names the field.
inline void expectMembers(const Layout& layout) {
    for (const Field& field : layout.fields) {
        if (isReserved(field)) {
            continue;
        }
        EXPECT_EQ(valueOf(field.member), field.value)
            << field.name << " holds " << describe(valueOf(field.member)) << ", the save data gave "
            << describe(field.value);
    }
}

// No member other than a flag already holds its field's value, so that a field never read fails.
inline void expectAwayFromMembers(const Layout& layout) {
    for (const Field& field : layout.fields) {
        if (!isFlag(field) && !isReserved(field)) {
            EXPECT_NE(valueOf(field.member), field.value) << field.name << " holds its table value already";
        }
    }
}

// The saved record holds every field at its offset, and zero in the bytes of no field; a failure
// names the field.
inline void expectBytes(const Bytes& saved, const Layout& layout) {
    const Bytes expected = bytesOf(layout);
    ASSERT_EQ(saved.size(), expected.size());
    std::vector<bool> covered(layout.size, false);
    for (const Field& field : layout.fields) {
        const std::size_t width = widthOf(field.value);
        const Bytes at(saved.begin() + field.offset, saved.begin() + field.offset + width);
        const Bytes wanted(expected.begin() + field.offset, expected.begin() + field.offset + width);
        EXPECT_EQ(at, wanted) << field.name << " at offset " << field.offset << " should hold "
                              << describe(field.value);
        std::fill(covered.begin() + field.offset, covered.begin() + field.offset + width, true);
    }
    for (std::size_t at = 0; at < saved.size(); ++at) {
        EXPECT_TRUE(covered[at] || saved[at] == 0) << "byte " << at << " of no field holds " << int(saved[at]);
    }
}

// The child of the tool's tree that keeps its record, empty for a tool whose save data is the
// record alone, and the table of the record for a tool.
template <typename Tool> struct RecordOf {
    std::string child;
    std::function<Layout(Tool&)> layoutOf;
};

// The tool's save data as the reopened scene gives it, from the data it saved.
using SaveDataEdit = std::function<Bytes(const Bytes&)>;
// The saved scene reopened with the tool's save data edited; the tool made again, null when refused.
template <typename Tool> using ReopenWith = std::function<Tool*(const SaveDataEdit&)>;

// A save table: the scalar children of a tool's tree, each field named by its child's key (its
// offset unused), holding its value's bytes alone. A key written twice is read from its first child.
template <typename Tool> struct TableOf {
    std::function<Layout(Tool&)> layoutOf;
};

inline Field child(std::string key, bool* member) {
    return Field(0, std::move(key), member);
}
template <typename T> Field child(std::string key, T value, T* member) {
    return Field(0, value, std::move(key), member);
}

// The tree with each table child holding its field's value; a child the tree lacks fails.
inline void putChildren(util::DataChunk& tree, const Layout& table) {
    expectDistinct(table);
    for (const Field& field : table.fields) {
        if (!tree.exists(field.name)) {
            ADD_FAILURE() << "the saved tree has no child " << field.name;
            continue;
        }
        std::visit([&tree, &field](auto held) { tree[field.name].set(&held, static_cast<int>(sizeof held)); },
                   field.value);
    }
}

// Each table child of the saved tree holds its field's value and nothing more; a failure names it.
inline void expectChildren(const util::DataChunk& tree, const Layout& table) {
    for (const Field& field : table.fields) {
        if (!tree.exists(field.name)) {
            ADD_FAILURE() << "the saved tree has no child " << field.name;
            continue;
        }
        Bytes wanted(widthOf(field.value));
        std::visit([&wanted](auto held) { std::memcpy(wanted.data(), &held, sizeof held); }, field.value);
        EXPECT_EQ(tree[field.name].payload, wanted) << field.name << " should hold " << describe(field.value);
    }
}

// Each pass's layout put into the tool's saved data by layOut; the tool made again from the
// reopened scene holds every field's value, or what asLoaded makes of them for an older layout.
template <typename Tool>
void expectEachPassLoads(Tool& fresh, const std::function<Layout(Tool&)>& layoutOf, const ReopenWith<Tool>& reopenWith,
                         const std::function<Bytes(const Bytes&, const Layout&)>& layOut,
                         const std::function<void(Layout&)>& asLoaded) {
    const Layout layout = layoutOf(fresh);
    expectAwayFromMembers(layout);
    for (std::size_t pass = 0; pass < passCount(layout); ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        // The fresh tool goes with the scene; its layout's members are not read again.
        const Layout laidOut = inPass(layout, pass);
        Tool* restored = reopenWith([&](const Bytes& saved) { return layOut(saved, laidOut); });
        ASSERT_NE(restored, nullptr) << "the laid-out save data was refused";
        Layout loaded = inPass(layoutOf(*restored), pass);
        if (asLoaded) {
            asLoaded(loaded);
        }
        expectMembers(loaded);
    }
}

// A tool whose members hold each pass's values saves data that check finds as the layout says.
template <typename Tool>
void expectEachPassSaves(Tool& tool, const std::function<Layout(Tool&)>& layoutOf,
                         const std::function<Bytes(Tool&)>& save,
                         const std::function<void(const Bytes&, const Layout&)>& check) {
    for (std::size_t pass = 0; pass < passCount(layoutOf(tool)); ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        const Layout layout = inPass(layoutOf(tool), pass);
        putMembers(layout);
        check(save(tool), layout);
    }
}

// Each pass's bytes stand for the record of the tool's saved tree, which change may alter further
// (an older layout's name); the tool made again from the reopened scene holds every field's value.
// An older layout's reader may convert a field: asLoaded gives the layout the tool then holds.
template <typename Tool>
void expectRecordLoads(Tool& fresh, const RecordOf<Tool>& record, const ReopenWith<Tool>& reopenWith,
                       const std::function<void(util::DataChunk&)>& change = {},
                       const std::function<void(Layout&)>& asLoaded = {}) {
    const auto layOut = [&record, &change](const Bytes& saved, const Layout& layout) {
        const Bytes bytes = bytesOf(layout);
        if (record.child.empty()) {
            return bytes;
        }
        return editedSaveData(saved, [&](util::DataChunk& tree) {
            tree[record.child].set(bytes.data(), static_cast<int>(bytes.size()));
            if (change) {
                change(tree);
            }
        });
    };
    expectEachPassLoads<Tool>(fresh, record.layoutOf, reopenWith, layOut, asLoaded);
}

// A tool whose members hold each pass's values saves the record of the table.
template <typename Tool>
void expectRecordSaves(Tool& tool, const RecordOf<Tool>& record, const std::function<Bytes(Tool&)>& save) {
    expectEachPassSaves<Tool>(tool, record.layoutOf, save, [&record](const Bytes& saved, const Layout& layout) {
        if (record.child.empty()) {
            expectBytes(saved, layout);
            return;
        }
        const util::DataChunk tree(saved.data(), saved.size());
        ASSERT_TRUE(tree.exists(record.child)) << record.child;
        expectBytes(tree[record.child].payload, layout);
    });
}

// The same for a save table: each child of the saved tree holds its field's value.
template <typename Tool>
void expectTableLoads(Tool& fresh, const TableOf<Tool>& table, const ReopenWith<Tool>& reopenWith,
                      const std::function<void(util::DataChunk&)>& change = {}) {
    const auto layOut = [&change](const Bytes& saved, const Layout& layout) {
        return editedSaveData(saved, [&](util::DataChunk& tree) {
            putChildren(tree, layout);
            if (change) {
                change(tree);
            }
        });
    };
    expectEachPassLoads<Tool>(fresh, table.layoutOf, reopenWith, layOut, {});
}

template <typename Tool>
void expectTableSaves(Tool& tool, const TableOf<Tool>& table, const std::function<Bytes(Tool&)>& save) {
    expectEachPassSaves<Tool>(tool, table.layoutOf, save, [](const Bytes& saved, const Layout& layout) {
        expectChildren(util::DataChunk(saved.data(), saved.size()), layout);
    });
}

} // namespace kiv::mrl::addon::test::recordlayout
