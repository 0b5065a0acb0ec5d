#pragma once

#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include "kiv/util/DataChunk.h"
#include "kiv/util/QTransform.h"
#include "kiv/util/Vector3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {

// Payloads laid out as a save tree holds them, written here rather than by the tools' writers: a
// flag one byte 0 or 1, an int32 four and a double eight little-endian bytes, a vector three
// doubles, a name its characters and a zero byte.
inline Bytes flagBytes(bool value) {
    return Bytes{static_cast<unsigned char>(value ? 1 : 0)};
}
template <typename Number> Bytes numberBytes(Number value) {
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}
inline Bytes int32Bytes(std::int32_t value) {
    return numberBytes(value);
}
inline Bytes doubleBytes(double value) {
    return numberBytes(value);
}
inline Bytes vectorBytes(const util::Vector3<double>& value) {
    Bytes bytes;
    for (const double component : {value.x, value.y, value.z}) {
        const Bytes part = doubleBytes(component);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}
inline Bytes nameBytes(const std::string& name) {
    Bytes bytes(name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

inline Bytes payloadOf(bool value) {
    return flagBytes(value);
}
inline Bytes payloadOf(unsigned char value) {
    return Bytes{value};
}
inline Bytes payloadOf(std::int32_t value) {
    return int32Bytes(value);
}
inline Bytes payloadOf(std::uint32_t value) {
    return numberBytes(value);
}
inline Bytes payloadOf(double value) {
    return doubleBytes(value);
}
inline Bytes payloadOf(const util::Vector3<double>& value) {
    return vectorBytes(value);
}
inline Bytes payloadOf(const std::string& value) {
    return nameBytes(value);
}
// The translation's three doubles, then the rotation's x, y, z and w.
inline Bytes payloadOf(const util::QTransform<double>& value) {
    Bytes bytes = vectorBytes(value.translation);
    for (const double component : {value.rotation.x, value.rotation.y, value.rotation.z, value.rotation.w}) {
        const Bytes part = doubleBytes(component);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// An animated value's record: the header (its size 16, the key bytes, the format 100, the key count),
// then per key its time and the value's payload.
template <typename Value> Bytes trackBytes(const std::vector<std::pair<double, Value>>& keys) {
    const std::int32_t keySize = static_cast<std::int32_t>(8 + payloadOf(Value{}).size());
    const std::int32_t count = static_cast<std::int32_t>(keys.size());
    Bytes bytes;
    for (const std::int32_t word : {16, count * keySize, 100, count}) {
        const Bytes part = int32Bytes(word);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    for (const auto& [time, value] : keys) {
        for (const Bytes& part : {doubleBytes(time), payloadOf(value)}) {
            bytes.insert(bytes.end(), part.begin(), part.end());
        }
    }
    return bytes;
}

// One child of a save tree as the tool's save-data description names it: its payload under two
// different values (the second used when another child of the tree holds the same bytes as the
// first), how a tool is given either value and how a loaded tool is checked for it; or, for a
// record without a payload of its own, the children it holds in their order.
template <typename Tool> struct TreeChild {
    std::string name;
    Bytes value;
    Bytes other;
    // Sets the member the child is saved from to the value, or the other value when true; empty
    // for a child the test arranges itself.
    std::function<void(Tool&, bool)> set;
    // Checks the member the child is read into; empty for a child that loads into no member.
    std::function<void(const Tool&, bool, const std::string&)> expect;
    std::vector<TreeChild> children;
    // The other value gets a round of its own even when no other child shares the value's bytes: a
    // record of several members tells some of them apart only under its second value.
    bool ownRound = false;
    // Written again from the member of the first child of its name, whose bytes it holds in every
    // round; it loads into no member of its own.
    bool repeated = false;
};

// A child saved from one member, reached from the tool through at, a generic lambda returning a
// reference.
template <typename Tool, typename Value, typename At>
TreeChild<Tool> member(const std::string& name, At at, const Value& value, const Value& other) {
    TreeChild<Tool> child{name, payloadOf(value), payloadOf(other),
                          [at, value, other](Tool& tool, bool second) { at(tool) = second ? other : value; },
                          [at, value, other](const Tool& tool, bool second, const std::string& path) {
                              EXPECT_EQ(at(tool), second ? other : value) << path;
                          },
                          {}};
    // A flag shares its value with flags anywhere in the tool, in records too.
    child.ownRound = std::is_same_v<Value, bool>;
    return child;
}

// A child saved from an animated value, reached from the tool through at; its keys are (time, value)
// pairs.
template <typename Tool, typename Value, typename At>
TreeChild<Tool> track(const std::string& name, At at, const std::vector<std::pair<double, Value>>& keys,
                      const std::vector<std::pair<double, Value>>& otherKeys) {
    return {name, trackBytes(keys), trackBytes(otherKeys),
            [at, keys, otherKeys](Tool& tool, bool second) {
                auto& animated = at(tool);
                animated.clearKeys();
                for (const auto& [time, value] : second ? otherKeys : keys) {
                    animated.add(time, value);
                }
            },
            [at, keys, otherKeys](const Tool& tool, bool second, const std::string& path) {
                std::vector<std::pair<double, Value>> loaded;
                for (const auto& key : at(tool).getKeys()) {
                    loaded.emplace_back(key.time, key.value);
                }
                EXPECT_EQ(loaded, second ? otherKeys : keys) << path;
            },
            {}};
}

// A record of one byte 0 or 1 per flag, in the order of the members; value and other give each
// flag's two values.
template <typename Tool>
TreeChild<Tool> flagRecord(const std::string& name, const std::vector<bool Tool::*>& members,
                           const std::vector<bool>& value, const std::vector<bool>& other) {
    auto bytesOf = [](const std::vector<bool>& flags) {
        Bytes bytes;
        for (const bool flag : flags) {
            bytes.push_back(flag ? 1 : 0);
        }
        return bytes;
    };
    TreeChild<Tool> child{name, bytesOf(value), bytesOf(other),
                          [members, value, other](Tool& tool, bool second) {
                              for (std::size_t index = 0; index < members.size(); ++index) {
                                  tool.*members[index] = (second ? other : value)[index];
                              }
                          },
                          [members, value, other](const Tool& tool, bool second, const std::string& path) {
                              for (std::size_t index = 0; index < members.size(); ++index) {
                                  EXPECT_EQ(tool.*members[index], (second ? other : value)[index])
                                      << path << " byte " << index;
                              }
                          },
                          {}};
    child.ownRound = true;
    return child;
}

// A child whose bytes the test holds fixed; on load it is checked by the given check, if any.
template <typename Tool>
TreeChild<Tool> fixed(const std::string& name, const Bytes& payload,
                      std::function<void(const Tool&, const std::string&)> check = {}) {
    std::function<void(const Tool&, bool, const std::string&)> expect;
    if (check) {
        expect = [check](const Tool& tool, bool, const std::string& path) { check(tool, path); };
    }
    return {name, payload, payload, {}, expect, {}};
}

// A child written again after its first namesake.
template <typename Tool> TreeChild<Tool> writtenAgain(const std::string& name) {
    TreeChild<Tool> child{name, {}, {}, {}, {}, {}};
    child.repeated = true;
    return child;
}

// A record without a payload holding children.
template <typename Tool> TreeChild<Tool> record(const std::string& name, std::vector<TreeChild<Tool>> children) {
    return {name, {}, {}, {}, {}, std::move(children)};
}

// A tool's save tree, a line per child, built from the description and not from the tool; and
// compared with what a tool saves.
template <typename Tool> class SaveTreeLayout {
public:
    using Child = TreeChild<Tool>;

    SaveTreeLayout(std::string root, std::vector<Child> children)
        : root(std::move(root)), children(std::move(children)) {
        walk(this->children, "", [this](const Child& child, const std::string&) {
            if (!child.value.empty() && child.value != child.other) {
                ++sharing[child.value];
            }
        });
    }

    // The rounds of a check: first every child holds its value; then, for each child whose bytes
    // another child holds too, and each that asks for it, a round where that child alone holds its
    // other value, so that a member read from the wrong child shows.
    std::vector<const Child*> rounds() const {
        std::vector<const Child*> all{nullptr};
        walk(children, "", [this, &all](const Child& child, const std::string&) {
            if (!child.value.empty() && child.value != child.other &&
                (child.ownRound || sharing.at(child.value) > 1)) {
                all.push_back(&child);
            }
        });
        return all;
    }

    util::DataChunk tree(const Child* flipped) const {
        util::DataChunk built(root, nullptr, 0);
        append(built, children, flipped);
        return built;
    }
    Bytes bytes(const Child* flipped) const {
        util::DataChunk built = tree(flipped);
        return bytesOf(built);
    }

    void set(Tool& tool, const Child* flipped) const {
        walk(children, "", [&](const Child& child, const std::string&) {
            if (child.set) {
                child.set(tool, &child == flipped);
            }
        });
    }

    void expectMembers(const Tool& tool, const Child* flipped) const {
        walk(children, "", [&](const Child& child, const std::string& path) {
            if (child.expect) {
                child.expect(tool, &child == flipped, path);
            }
        });
    }

    // The saved tree holds the children in the layout's names and order, with the layout's
    // payloads.
    void expectTree(const util::DataChunk& saved, const Child* flipped) const {
        EXPECT_EQ(saved.name, root);
        EXPECT_TRUE(saved.payload.empty()) << root;
        expectChildren(saved, children, root, flipped);
    }

    static std::string nameOf(const Child* flipped) { return flipped ? flipped->name : "every child"; }

private:
    template <typename Visit>
    static void walk(const std::vector<Child>& list, const std::string& parent, const Visit& visit) {
        for (const Child& child : list) {
            const std::string path = parent + "/" + child.name;
            visit(child, path);
            walk(child.children, path, visit);
        }
    }

    // The bytes the child holds in the round.
    static const Bytes& payloadIn(const std::vector<Child>& list, const Child& child, const Child* flipped) {
        const Child& holder =
            child.repeated ? *std::find_if(list.begin(), list.end(),
                                           [&child](const Child& sibling) { return sibling.name == child.name; })
                           : child;
        return &holder == flipped ? holder.other : holder.value;
    }

    static void append(util::DataChunk& parent, const std::vector<Child>& list, const Child* flipped) {
        for (const Child& child : list) {
            const Bytes& payload = payloadIn(list, child, flipped);
            util::DataChunk built(child.name, payload.data(), static_cast<int>(payload.size()));
            append(built, child.children, flipped);
            parent << built;
        }
    }

    static void expectChildren(const util::DataChunk& saved, const std::vector<Child>& list, const std::string& path,
                               const Child* flipped) {
        std::vector<std::string> savedNames;
        for (const util::DataChunk& child : saved.children) {
            savedNames.push_back(child.name);
        }
        std::vector<std::string> names;
        for (const Child& child : list) {
            names.push_back(child.name);
        }
        ASSERT_EQ(savedNames, names) << path;
        for (std::size_t index = 0; index < list.size(); ++index) {
            const Child& child = list[index];
            const std::string at = path + "/" + child.name;
            EXPECT_EQ(saved.children[index].payload, payloadIn(list, child, flipped)) << at;
            expectChildren(saved.children[index], child.children, at, flipped);
        }
    }

    std::string root;
    std::vector<Child> children;
    std::map<Bytes, int> sharing;
};

// The scene steps of the checks below, which run inside any tool fixture's test.
struct SaveTreeScene : ToolSceneTest {
    using ToolSceneTest::addState;
    using ToolSceneTest::closeScene;
    using ToolSceneTest::create;
    using ToolSceneTest::find;
    using ToolSceneTest::savedBytesOf;
    using ToolSceneTest::sceneNodeOf;
    using ToolSceneTest::saveState;
    using ToolSceneTest::setSaveData;
};

// Reopens the scene with the tool's save data replaced by the bytes, as the core and the host load
// a saved scene; the panel's values are left out so that what is restored is what the bytes hold.
template <typename Tool> Tool* reopenedWithSaveData(const std::string& name, const Bytes& bytes) {
    util::xml::Element state = SaveTreeScene::saveState();
    leaveOutThePanelValues(state, name);
    SaveTreeScene::setSaveData(state, name, bytes);
    SaveTreeScene::closeScene();
    SaveTreeScene::addState(state);
    return SaveTreeScene::template find<Tool>(name);
}

// Every round of the layout loaded through a reopened scene into the tool of that name, every
// member checked by name.
template <typename Tool> void expectTheLayoutLoads(const SaveTreeLayout<Tool>& layout, const std::string& name) {
    for (const TreeChild<Tool>* flipped : layout.rounds()) {
        SCOPED_TRACE(SaveTreeLayout<Tool>::nameOf(flipped));
        Tool* loaded = reopenedWithSaveData<Tool>(name, layout.bytes(flipped));
        ASSERT_NE(loaded, nullptr);
        layout.expectMembers(*loaded, flipped);
    }
}

// Every round of the layout set on the tool, saved through the core and compared child by child.
template <typename Tool> void expectTheLayoutIsSaved(const SaveTreeLayout<Tool>& layout, Tool& tool) {
    for (const TreeChild<Tool>* flipped : layout.rounds()) {
        SCOPED_TRACE(SaveTreeLayout<Tool>::nameOf(flipped));
        layout.set(tool, flipped);
        layout.expectTree(treeOf(SaveTreeScene::savedBytesOf(tool)), flipped);
    }
}

} // namespace kiv::mrl::addon::test
