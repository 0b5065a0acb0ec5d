#include "kiv/util/AbstractFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

// A family of objects built from elements; it carries the registry's nested types like the
// toolkit's component and background families do.
class Widget : public AbstractFactory<Widget> {
public:
    explicit Widget(const std::string& builtBy) : builtBy(builtBy) {}
    std::string builtBy;
};

using Registry = AbstractFactory<Widget>;

// Logs each question it is asked and its own destruction; `label` tells apart factories that
// share a name.
class NamedFactory : public Registry::Factory {
public:
    NamedFactory(const std::string& name, const std::string& label, std::vector<std::string>& log,
                 bool buildsNothing = false)
        : name(name), label(label), log(log), buildsNothing(buildsNothing) {}
    ~NamedFactory() override { log.push_back("~" + label); }

    std::string getName() const override { return name; }
    bool isThisMe(const xml::Element& element) const override {
        log.push_back(label + "?");
        return Registry::Factory::isThisMe(element);
    }
    Widget* createInstance(const xml::Element&) override {
        return buildsNothing ? nullptr : new Widget(label);
    }

private:
    std::string name;
    std::string label;
    std::vector<std::string>& log;
    bool buildsNothing;
};

// Accepts a "background" element whose type attribute is its name, the way background kinds do.
class TypedFactory : public Registry::Factory {
public:
    std::string getName() const override { return "color"; }
    bool isThisMe(const xml::Element& element) const override {
        return element == "background" && element.getAttribute("type") == getName();
    }
    Widget* createInstance(const xml::Element&) override { return new Widget("color"); }
};

// Accepts every element; registered after a factory that also matches, it must never be asked.
class CatchAllFactory : public Registry::Factory {
public:
    explicit CatchAllFactory(std::vector<std::string>& log) : log(log) {}
    std::string getName() const override { return "any"; }
    bool isThisMe(const xml::Element&) const override {
        log.push_back("any?");
        return true;
    }
    Widget* createInstance(const xml::Element&) override { return new Widget("any"); }

private:
    std::vector<std::string>& log;
};

std::string builderOf(const Registry& registry, const xml::Element& element) {
    const std::unique_ptr<Widget> widget(registry.create(element));
    return widget == nullptr ? "none" : widget->builtBy;
}

class AbstractFactoryTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    Registry registry;
};

TEST_F(AbstractFactoryTest, FactoriesAreAskedInRegistrationOrder) {
    registry.registerFactory(new NamedFactory("dialog", "dialog", log));
    registry.registerFactory(new NamedFactory("button", "button", log));

    EXPECT_EQ(builderOf(registry, xml::Tag("button")), "button");
    EXPECT_EQ(log, (std::vector<std::string>{"dialog?", "button?"}));
}

TEST_F(AbstractFactoryTest, DefaultMatchIsTheExactElementName) {
    registry.registerFactory(new NamedFactory("dialog", "dialog", log));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dialog", "dialog"}, {"Dialog", "none"}, {"dialo", "none"}, {"dialogs", "none"}, {"", "none"}};

    for (const auto& [name, builder] : cases) {
        EXPECT_EQ(builderOf(registry, xml::Tag(name)), builder) << "element " << name;
    }
}

TEST_F(AbstractFactoryTest, TheFirstAcceptingFactoryDecidesEvenWhenItBuildsNothing) {
    registry.registerFactory(new NamedFactory("dialog", "broken", log, true));
    registry.registerFactory(new CatchAllFactory(log));

    EXPECT_EQ(builderOf(registry, xml::Tag("dialog")), "none");
    EXPECT_EQ(log, (std::vector<std::string>{"broken?"}));
}

TEST_F(AbstractFactoryTest, NoAcceptingFactoryGivesNull) {
    EXPECT_EQ(builderOf(registry, xml::Tag("dialog")), "none");

    registry.registerFactory(new NamedFactory("dialog", "dialog", log));
    EXPECT_EQ(builderOf(registry, xml::Tag("button")), "none");
    EXPECT_EQ(builderOf(registry, xml::Element("")), "none");
}

TEST_F(AbstractFactoryTest, AFactoryMayAcceptByAttribute) {
    registry.registerFactory(new TypedFactory);
    xml::Tag background("background");
    background.setAttribute("type", "color");
    xml::Tag otherType("background");
    otherType.setAttribute("type", "gradient-linear");

    EXPECT_EQ(builderOf(registry, background), "color");
    EXPECT_EQ(builderOf(registry, otherType), "none");
    EXPECT_EQ(builderOf(registry, xml::Tag("color")), "none");
}

TEST_F(AbstractFactoryTest, ASecondFactoryOfTheSameNameIsDestroyedAndTheFirstKept) {
    registry.registerFactory(new NamedFactory("dialog", "first", log));
    registry.registerFactory(new NamedFactory("dialog", "second", log));

    EXPECT_EQ(log, (std::vector<std::string>{"~second"}));
    log.clear();
    EXPECT_EQ(builderOf(registry, xml::Tag("dialog")), "first");
    EXPECT_EQ(log, (std::vector<std::string>{"first?"}));
}

TEST(AbstractFactoryLifetimeTest, TheRegistryDestroysItsFactoriesLastFirst) {
    std::vector<std::string> log;
    {
        Registry registry;
        registry.registerFactory(new NamedFactory("dialog", "dialog", log));
        registry.registerFactory(new NamedFactory("button", "button", log));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"~button", "~dialog"}));
}

TEST_F(AbstractFactoryTest, ClearEmptiesTheRegistryForANewStart) {
    registry.registerFactory(new NamedFactory("dialog", "old dialog", log));
    registry.registerFactory(new NamedFactory("button", "old button", log));

    registry.clear();

    EXPECT_EQ(log, (std::vector<std::string>{"~old button", "~old dialog"}));
    EXPECT_EQ(builderOf(registry, xml::Tag("dialog")), "none");
    registry.registerFactory(new NamedFactory("dialog", "new dialog", log));
    EXPECT_EQ(builderOf(registry, xml::Tag("dialog")), "new dialog");
}

TEST_F(AbstractFactoryTest, TheFamilyReachesTheProcessWideRegistry) {
    Registry* shared = Widget::instance();
    ASSERT_EQ(shared, Singleton<Registry>::instance());
    shared->registerFactory(new NamedFactory("dialog", "shared", log));

    EXPECT_EQ(builderOf(*Widget::instance(), xml::Tag("dialog")), "shared");
    EXPECT_EQ(builderOf(registry, xml::Tag("dialog")), "none");
    shared->clear();
}

} // namespace
} // namespace kiv::util
