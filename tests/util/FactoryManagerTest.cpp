/*
 * Checks a registry that picks a factory by an element's value and lets it build an object. The
 * test factories build nested objects by calling the same registry again for the first child, so
 * one create call runs down a whole chain. Each factory writes to a shared log when it is
 * destroyed, which makes ownership and order of destruction visible. Factories are passed as raw
 * pointers that the registry takes over, and built objects are raw pointers that the caller must
 * own.
 */
#include "kiv/util/FactoryManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

// A family of objects built from elements: a chain of links, one per nested element.
struct Link {
    // Holds the label of the factory, not its name, so a test can tell which of two factories with
    // one name did the work.
    std::string builtBy;
    std::unique_ptr<Link> next;

    int length() const { return 1 + (next == nullptr ? 0 : next->length()); }
};

using Registry = FactoryManager<Link>;

// Logs its own destruction; `label` tells apart factories that share a name. It builds the
// element's first child through the registry, as factories of tree families do.
class ChainFactory : public Registry::Factory {
public:
    ChainFactory(Registry& registry, const std::string& name, const std::string& label,
                 std::vector<std::string>& log, bool buildsNothing = false)
        : registry(registry), name(name), label(label), log(log), buildsNothing(buildsNothing) {}
    // The log is held by reference and written to here, so it must outlive the factory and the
    // registry that owns it.
    ~ChainFactory() override { log.push_back("~" + label); }

    std::string getName() const override { return name; }
    Link* createInstance(const xml::Element& element) override {
        if (buildsNothing) {
            return nullptr;
        }
        auto* link = new Link{label, nullptr};
        // For an element without children, element[0] is the shared empty element. No factory
        // matches it, so create returns null and the chain ends there.
        link->next.reset(registry.create(element[0]));
        return link;
    }

private:
    Registry& registry;
    std::string name;
    std::string label;
    std::vector<std::string>& log;
    bool buildsNothing;
};

// Elements named `name`, each holding the next, `depth` in all.
xml::Element chain(const std::string& name, int depth) {
    xml::Element element = xml::Tag(name);
    // Builds from the inside out, moving the finished part into a new outer tag, so no level is
    // copied. Depth 3 wraps the innermost tag twice; a depth below 1 still gives one element.
    for (int level = 1; level < depth; ++level) {
        xml::Element outer = xml::Tag(name);
        outer.children.push_back(std::make_unique<xml::Element>(std::move(element)));
        element = std::move(outer);
    }
    return element;
}

std::string builderOf(Registry& registry, const xml::Element& element) {
    const std::unique_ptr<Link> link(registry.create(element));
    return link == nullptr ? "none" : link->builtBy;
}

class FactoryManagerTest : public ::testing::Test {
protected:
    ChainFactory* factory(const std::string& name, const std::string& label, bool buildsNothing = false) {
        return new ChainFactory(registry, name, label, log, buildsNothing);
    }

    // Must stay declared before the registry: members are destroyed in reverse order, so the log
    // still exists when the registry destroys its factories.
    std::vector<std::string> log;
    Registry registry;
};

TEST_F(FactoryManagerTest, TheFirstFactoryOfANameStaysAndALaterOneIsDestroyedAtOnce) {
    registry.registerFactory(factory("add", "first"));
    registry.registerFactory(factory("sub", "other"));
    registry.registerFactory(factory("add", "second"));
    registry.registerFactory(nullptr);

    // The registry is still alive here, so the entry shows that the refused factory was destroyed
    // during registration. The null pointer was ignored.
    EXPECT_EQ(log, std::vector<std::string>{"~second"});
    EXPECT_EQ(registry.getNames(), (std::vector<std::string>{"add", "sub"}));
    EXPECT_EQ(builderOf(registry, xml::Tag("add")), "first");
}

TEST_F(FactoryManagerTest, NamesAreComparedExactly) {
    registry.registerFactory(factory("add", "add"));

    // The cases differ from "add" by case, by a trailing space and by a missing letter; the last
    // has no value at all.
    const struct {
        xml::Element element;
        const char* builder;
    } cases[] = {
        {xml::Tag("add"), "add"}, {xml::Tag("Add"), "none"}, {xml::Tag("add "), "none"},
        {xml::Tag("ad"), "none"}, {xml::Element(), "none"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(builderOf(registry, entry.element), entry.builder) << entry.element.value;
    }
}

TEST_F(FactoryManagerTest, AnEmptyRegistryBuildsNothing) {
    EXPECT_EQ(builderOf(registry, xml::Tag("add")), "none");
    EXPECT_TRUE(registry.getNames().empty());
}

TEST_F(FactoryManagerTest, AFactoryThatBuildsNothingIsFinal) {
    registry.registerFactory(factory("add", "refuses", true));
    registry.registerFactory(factory("add", "never asked"));

    EXPECT_EQ(builderOf(registry, xml::Tag("add")), "none");
}

TEST(FactoryManagerLifetime, FactoriesAreDestroyedInRegistrationOrder) {
    std::vector<std::string> log;
    {
        // The inner scope ends the registry while the log lives on to be checked.
        Registry registry;
        for (const char* name : {"zero", "constant", "add"}) {
            registry.registerFactory(new ChainFactory(registry, name, name, log));
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"~zero", "~constant", "~add"}));
}

TEST_F(FactoryManagerTest, NestedBuildingStopsAtTheDepthTheXmlReaderReads) {
    registry.registerFactory(factory("link", "link"));
    const int cap = xml::Element::maximumNestingDepth;

    const struct {
        int depth;
        // Up to the cap each element gives one link. Beyond it the nested create returns null, so
        // cap + 1 elements still give a usable chain of cap links instead of failing as a whole.
        int built;
    } cases[] = {{1, 1}, {cap, cap}, {cap + 1, cap}, {3 * cap, cap}};
    for (const auto& entry : cases) {
        const std::unique_ptr<Link> link(registry.create(chain("link", entry.depth)));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->length(), entry.built) << entry.depth;
    }
    // The count of calls under way went back to zero after each build.
    const std::unique_ptr<Link> again(registry.create(chain("link", cap)));
    EXPECT_EQ(again->length(), cap);
}

} // namespace
} // namespace kiv::util
