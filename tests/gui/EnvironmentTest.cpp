#include "ToolkitFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

struct SetEnv {
    int componentID;
    std::string key;
    std::string value;
};

struct EnvironmentCase {
    const char* name;
    std::vector<SetEnv> settings;
    int parsingID;
    std::string text;
    std::string expected;
};

using EnvironmentTest = ToolkitFixture;

Component* component(const ComponentPtr& root, int id) {
    return id == 1 ? root.get() : root->find(id);
}

TEST_F(EnvironmentTest, KeysAreReplacedNearestDefinitionFirst) {
    const EnvironmentCase cases[] = {
        {"a nearer definition hides the root's",
         {{1, "[images]", "/root"}, {2, "[images]", "/child"}},
         3,
         "[images]/ok.png",
         "/child/ok.png"},
        {"the root uses its own",
         {{1, "[images]", "/root"}, {2, "[images]", "/child"}},
         1,
         "[images]/ok.png",
         "/root/ok.png"},
        {"an emptied key falls back to the ancestor's",
         {{1, "[images]", "/root"}, {2, "[images]", "/child"}, {2, "[images]", ""}},
         3,
         "[images]/ok.png",
         "/root/ok.png"},
        {"a new key with an empty value removes every occurrence",
         {{2, "[gone]", ""}},
         2,
         "a[gone]b[gone]",
         "ab"},
        {"every occurrence is replaced", {{1, "[x]", "X"}}, 3, "[x]-[x]", "X-X"},
        {"own pairs come before the ancestors'", {{1, "[b]", "B"}, {2, "[a]", "[b]"}}, 2, "[a]", "B"},
        {"an ancestor's result is not parsed again below",
         {{1, "[a]", "[b]"}, {2, "[b]", "B"}},
         2,
         "[a]",
         "[b]"},
        {"a replaced value keeps its place among the pairs",
         {{1, "[a]", "1[b]"}, {1, "[b]", "2"}, {1, "[a]", "3[b]"}},
         1,
         "[a]",
         "32"},
        {"a removed pair leaves the others in order",
         {{1, "[a]", "[b]"}, {1, "[c]", "C"}, {1, "[b]", "[c]"}, {1, "[c]", ""}},
         1,
         "[a]",
         "[c]"},
        {"a value holding its own key is inserted once", {{2, "[a]", "<[a]>"}}, 2, "[a][a]", "<[a]><[a]>"},
        {"self-holding values at two levels both end",
         {{1, "[a]", "([a])"}, {2, "[a]", "<[a]>"}},
         3,
         "[a]",
         "<([a])>"},
        {"an empty key matches nothing", {{1, "", "x"}}, 1, "abc", "abc"},
        {"text without keys is unchanged", {{1, "[images]", "/root"}}, 3, "plain", "plain"},
    };
    for (const EnvironmentCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Root 1, its child 2, and 2's child 3.
        const ComponentPtr root = build("<box id=\"1\"><box id=\"2\"><box id=\"3\"/></box></box>");
        ASSERT_NE(root, nullptr);
        for (const SetEnv& setting : testCase.settings) {
            component(root, setting.componentID)->setEnv(setting.key, setting.value);
        }
        EXPECT_EQ(component(root, testCase.parsingID)->parseString(testCase.text), testCase.expected);
    }
}

} // namespace
} // namespace kiv::gui::testkind
