/*
 * Checks a progress bar built from layout text: which attributes are written back, how a fraction
 * becomes a whole number on the Qt widget, and whether a value set early survives start. The tests
 * set and read fractions through barOf, and the fraction test also looks at the QProgressBar
 * itself to see what is shown.
 */
#include "ControlImagesFixture.h"

#include "kiv/gui/componentinterface/Progressbar.h"
#include "kiv/util/xml/Element.h"

#include <QProgressBar>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kiv::gui::testkind {
namespace {

using ProgressbarTest = ControlImagesFixture;

// The progress bar has no typed lookup: owners check the type themselves.
componentinterface::Progressbar* barOf(Component* component) {
    // The cast below is not checked at run time, so this comparison is what keeps another kind of
    // component from being read as a progress bar.
    if (component == nullptr || component->getType() != "progressbar") {
        return nullptr;
    }
    return static_cast<componentinterface::Progressbar*>(component->_getInterfacePtr());
}

TEST_F(ProgressbarTest, OnlyTheCommonAttributesAreWrittenBack) {
    const ComponentPtr component =
        build(R"(<progressbar id="100" width="400" height="30" fixed="yes" wrap="no" toggle="yes" value="5">)"
              R"(<tooltip>Frames</tooltip></progressbar>)");
    ASSERT_NE(component, nullptr);
    // Neither this fraction nor the value, wrap and toggle attributes of the layout may appear in
    // the text, while width and height return as desired sizes.
    barOf(component.get())->setValue(0.25F);
    const std::string written = component->serialize().serialize("", "", "");
    EXPECT_EQ(written,
              R"(<progressbar id="100" left="0" top="0" desiredwidth="400" desiredheight="30" fixed="yes">)"
              R"(<tooltip>Frames</tooltip></progressbar>)");
    const ComponentPtr again = build(written);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->serialize().serialize("", "", ""), written);
    EXPECT_EQ(component->getReservedMessageSpace(), (Component::MessageSpace{0x42C0, 0x4300}));
}

TEST_F(ProgressbarTest, FractionIsShownInHundredthsAndOutOfRangeLeavesTheBar) {
    const ComponentPtr component = build(R"(<progressbar id="1" label="Ignored"/>)");
    ASSERT_NE(component, nullptr);
    component->start();
    const auto* widget = static_cast<QProgressBar*>(widgetOf(component.get()));
    EXPECT_EQ(widget->minimum(), 0);
    EXPECT_EQ(widget->maximum(), 100);
    EXPECT_FALSE(widget->isTextVisible());
    EXPECT_EQ(component->getLabel(), "Ignored");

    componentinterface::Progressbar* bar = barOf(component.get());
    ASSERT_NE(bar, nullptr);
    // The rows run in order on one bar and must not be rearranged: the rows from -2.0 on expect 42
    // because 0.42 was the last fraction accepted, and 1.5 finds the 100 left by 1.0. Digits past
    // the hundredths are dropped, so 0.999 shows 99.
    const struct {
        float fraction;
        int shown;
    } cases[] = {
        {0.5F, 50},
        {0.999F, 99},
        {1.0F, 100},
        {1.5F, 100},
        {0.3F, 30},
        {-0.005F, 0},
        {0.42F, 42},
        {-2.0F, 42},
        {std::numeric_limits<float>::quiet_NaN(), 42},
        {std::numeric_limits<float>::infinity(), 42},
        {1e30F, 42},
        {-1e30F, 42},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.fraction);
        bar->setValue(testCase.fraction);
        EXPECT_EQ(widget->value(), testCase.shown);
        // The fraction is read back from the shown number, so 0.999 returns as 0.99.
        EXPECT_FLOAT_EQ(bar->getValue(), static_cast<float>(testCase.shown) / 100.0F);
    }
    component->stop();
}

TEST_F(ProgressbarTest, ValueSetBeforeStartIsKept) {
    const ComponentPtr component = build("<progressbar/>");
    ASSERT_NE(component, nullptr);
    barOf(component.get())->setValue(0.75F);
    component->start();
    EXPECT_FLOAT_EQ(barOf(component.get())->getValue(), 0.75F);
    component->stop();
}

} // namespace
} // namespace kiv::gui::testkind
