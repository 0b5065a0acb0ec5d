/*
 * Checks that a PropertyHandler keeps one property per name, finds it by position or by name, and
 * destroys it along with itself. CountedFactory makes CountedProperty objects in place of plain
 * ones, and both refer to an int in the test. Its value tells from outside how many of the
 * handler's properties are alive.
 */
#include "kiv/unidevice/PropertyHandler.h"
#include "kiv/unidevice/Control.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::unidevice {
namespace {

TEST(PropertyHandlerTest, RegisteringANameTwiceAnswersTheFirstPropertyUnchanged) {
    PropertyHandler properties;
    Property* first = properties.registerProperty("Steering", Control::TYPE_FINITE);
    // The repeat asks for another type on purpose, so that merged or replaced types would show in
    // acceptedTypes.
    Property* again = properties.registerProperty("Steering", Control::TYPE_BINARY);

    EXPECT_EQ(again, first);
    EXPECT_EQ(first->acceptedTypes, Control::TYPE_FINITE);
    // Position 1 stays empty, so the repeat added no second entry.
    EXPECT_EQ(properties.getProperty(1), nullptr);
}

TEST(PropertyHandlerTest, FindsPropertiesByPositionAndByName) {
    PropertyHandler properties;
    Property* steering = properties.registerProperty("Steering", Control::TYPE_FINITE);
    Property* throttle = properties.registerProperty("Throttle", Control::TYPE_TRINARY);

    EXPECT_EQ(properties.getProperty(0), steering);
    EXPECT_EQ(properties.getProperty(1), throttle);
    EXPECT_EQ(properties.getProperty(2), nullptr);
    EXPECT_EQ(properties.getProperty(-1), nullptr);
    EXPECT_EQ(properties.getProperty("Throttle"), throttle);
    EXPECT_EQ(properties.getProperty("Brake"), nullptr);
    EXPECT_EQ(throttle->name, "Throttle");
    EXPECT_EQ(throttle->acceptedTypes, Control::TYPE_TRINARY);
    EXPECT_EQ(throttle->description, "");
}

// A tool's own kind of property, counted so that the handler's destruction can be seen.
class CountedProperty : public Property {
public:
    CountedProperty(const std::string& name, int types, int& alive) : Property(name, types), alive(alive) {
        ++alive;
    }
    ~CountedProperty() override { --alive; }

private:
    // Belongs to the test and must outlive the property, whose destructor still writes to it.
    int& alive;
};

class CountedFactory : public Property::Factory {
public:
    explicit CountedFactory(int& alive) : alive(alive) {}
    Property* operator()(const std::string& name, int types) const override {
        return new CountedProperty(name, types, alive);
    }

private:
    int& alive;
};

TEST(PropertyHandlerTest, MakesPropertiesWithTheGivenFactoryAndDestroysThem) {
    // Declared outside the block because the handler's end, at the closing brace, counts it back
    // down from 2 to 0.
    int alive = 0;
    {
        PropertyHandler properties;
        const CountedFactory factory(alive);
        Property* made = properties.registerProperty("Steering", Control::TYPE_FINITE, factory);
        properties.registerProperty("Throttle", Control::TYPE_FINITE, factory);
        EXPECT_NE(dynamic_cast<CountedProperty*>(made), nullptr);
        EXPECT_EQ(made->multiplier, 1.0);
        EXPECT_EQ(made->deadzone, 0.1);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
} // namespace kiv::unidevice
