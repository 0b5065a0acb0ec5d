/*
 * Checks how background elements are read, written back and painted. Most cases make a background
 * straight from the registry and compare its serialized text, which shows defaults, dropped words
 * and rounding. The painting cases build a tag with the background, draw its widget into an image
 * and look at one pixel. The kinds for the tag must be registered for each test, which SetUp does.
 */
#include "AdapterKinds.h"
#include "ToolkitFixture.h"

#include "kiv/gui/Background.h"
#include "kiv/gui/Toolkit.h"
#include "kiv/gui/background/Color.h"
#include "kiv/gui/background/Gradient_Linear.h"
#include "kiv/util/xml/Element.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kiv::gui::testkind {
namespace {

using util::xml::Element;

// Ends a background through destroyMe; unique_ptr skips the call for null, so a failed create
// needs no special care.
struct DestroyBackground {
    void operator()(Background* background) const { background->destroyMe(); }
};
using BackgroundPtr = std::unique_ptr<Background, DestroyBackground>;

class BackgroundTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        registerAdapterKinds();
    }

    // Gives null when no kind accepts the element, so callers have to check before using the
    // result.
    static BackgroundPtr make(const std::string& text) {
        return BackgroundPtr(Background::instance()->create(Element(text)));
    }

    // Returns a word that no element could produce when nothing was made, so a comparison fails
    // with a readable text instead of a crash.
    static std::string writtenBack(const std::string& text) {
        const BackgroundPtr background = make(text);
        return background == nullptr ? "none" : background->serialize().serialize("", "", "");
    }

    // The colour of the pixel of a 100 x 20 tag painted with the background element.
    static QColor pixelOf(const std::string& backgroundElement, int x) {
        const ComponentPtr tag = build("<tag>" + backgroundElement + "</tag>");
        tag->setSize({100, 20});
        // grab draws the widget into a pixmap without showing it on a screen. Row 10 is the middle
        // of the height of 20, and x runs from 0 to 99.
        return static_cast<QWidget*>(tag->getHandle())->grab().toImage().pixelColor(x, 10);
    }
};

// The last four cases must make nothing: a capital letter in the type, no type at all, and two
// element names that are not exactly "background". A correct type does not help a wrong name.
TEST_F(BackgroundTest, TheKindIsChosenByTheExactTypeOfABackgroundElement) {
    const struct {
        const char* element;
        const char* writtenType;
    } cases[] = {
        {R"(<background type="color"/>)", "color"},
        {R"(<background type="gradient-linear"/>)", "gradient-linear"},
        {R"(<background type="Color" r="255"/>)", nullptr},
        {R"(<background r="255"/>)", nullptr},
        {R"(<color type="color"/>)", nullptr},
        {R"(<backgrounds type="gradient-linear"/>)", nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.element);
        const BackgroundPtr background = make(testCase.element);
        if (testCase.writtenType == nullptr) {
            EXPECT_EQ(background, nullptr);
        } else {
            ASSERT_NE(background, nullptr);
            EXPECT_EQ(background->serialize().getAttribute("type"), testCase.writtenType);
        }
    }
}

// The same element that gives null from the registry must leave the component usable, just without
// a background.
TEST_F(BackgroundTest, AComponentWithAnUnknownTypeHasNoBackground) {
    EXPECT_FALSE(build(R"(<tag><background type="Color" r="255"/></tag>)")->hasBackground());
    EXPECT_TRUE(build(R"(<tag><background type="color" r="255"/></tag>)")->hasBackground());
}

// Reading stops at the first character that does not fit, so "12px" gives 12, and leading blanks
// are skipped, so " 7" gives 7. The word "x" gives 0. An empty attribute leaves the default in
// place, which is why a="" is written back as 255.
TEST_F(BackgroundTest, AColourIsReadWithStreamRulesAndWrittenWithEveryComponent) {
    const struct {
        const char* element;
        const char* written;
    } cases[] = {
        {R"(<background type="color"/>)", R"(<background type="color" r="0" g="0" b="0" a="255"/>)"},
        {R"(<background type="color" r="12px" g="x" b="" a=" 7"/>)",
         R"(<background type="color" r="12" g="0" b="0" a="7"/>)"},
        {R"(<background type="color" a="" r="255" g="255" b="255"/>)",
         R"(<background type="color" r="255" g="255" b="255" a="255"/>)"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.element);
        EXPECT_EQ(writtenBack(testCase.element), testCase.written);
    }
}

// With no stops and with default spread and coordinates, none of these is written; the line runs
// from left to right at half height.
TEST_F(BackgroundTest, TheDefaultGradientWritesItsLineOnly) {
    EXPECT_EQ(writtenBack(R"(<background type="gradient-linear"/>)"),
              R"(<background type="gradient-linear" startx="0" starty="0.5" endx="1" endy="0.5"/>)");
}

// An unknown word, or one in the wrong case, leaves the default, and defaults are not written. The
// last case shows that spread comes first in the output whatever the order in the input.
TEST_F(BackgroundTest, GradientWordsAreMatchedExactly) {
    const struct {
        const char* attributes;
        const char* written;
    } cases[] = {
        {R"(spread="repeat")", R"( spread="repeat")"},
        {R"(spread="mirror")", R"( spread="mirror")"},
        {R"(spread="Repeat")", ""},
        {R"(spread="reflect")", ""},
        {R"(coordinates="absolute")", R"( coordinates="absolute")"},
        {R"(coordinates="ABSOLUTE")", ""},
        {R"(coordinates="absolute" spread="mirror")", R"( spread="mirror" coordinates="absolute")"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.attributes);
        EXPECT_EQ(
            writtenBack(std::string(R"(<background type="gradient-linear" )") + testCase.attributes + "/>"),
            std::string(R"(<background type="gradient-linear" startx="0" starty="0.5" endx="1" endy="0.5")") +
                testCase.written + "/>");
    }
}

TEST_F(BackgroundTest, EveryStopIsKeptInOrderIncludingThoseQtIgnores) {
    const std::string element = R"(<background type="gradient-linear" startx="0.25" endy="0.333333333">)"
                                R"(<color pos="1" r="10" g="20" b="30" a="40"/><color/><text/>)"
                                R"(<color pos="1.5" b="255"/><color pos="1" r="1"/></background>)";
    EXPECT_EQ(writtenBack(element),
              R"(<background type="gradient-linear" startx="0.25" starty="0.5" endx="1" endy="0.333333">)"
              R"(<color pos="1" r="10" g="20" b="30" a="40"/><color pos="0" r="0" g="0" b="0" a="255"/>)"
              R"(<color pos="1.5" r="0" g="0" b="255" a="255"/><color pos="1" r="1" g="0" b="0" a="255"/>)"
              R"(</background>)");
}

TEST_F(BackgroundTest, SettersChangeWhatIsWrittenBack) {
    BackgroundPtr made = make(R"(<background type="gradient-linear"><color pos="0.5"/></background>)");
    // The cast is unchecked; it holds because the type attribute in the line above selects this
    // kind.
    auto* gradient = static_cast<background::Gradient_Linear*>(made.get());
    // Removes the stop at 0.5 that came from the element, so the one added at 0.75 is alone in the
    // output.
    gradient->clearColors();
    gradient->addColor(0.75f, 1, 2, 3, 4);
    gradient->setSpread(background::Gradient_Linear::repeat);
    gradient->useRelativeCoordinates(false);
    gradient->setOrientation(1, 2, 3, 4);
    EXPECT_EQ(gradient->serialize().serialize("", "", ""),
              R"(<background type="gradient-linear" startx="1" starty="2" endx="3" endy="4" spread="repeat" )"
              R"(coordinates="absolute"><color pos="0.75" r="1" g="2" b="3" a="4"/></background>)");

    // The assignment destroys the gradient, so the pointer gradient must not be used after this
    // line.
    made = make(R"(<background type="color"/>)");
    static_cast<background::Color*>(made.get())->setColor(1, 2, 3, 4);
    EXPECT_EQ(made->serialize().serialize("", "", ""),
              R"(<background type="color" r="1" g="2" b="3" a="4"/>)");
}

// The value is read from the component's own output, so both the component and its background take
// part in the round trip.
TEST_F(BackgroundTest, AComponentWritesItsBackgroundBack) {
    const ComponentPtr tag = build(R"(<tag><background type="color" r="255"/></tag>)");
    EXPECT_EQ(tag->serialize().find("background").getAttribute("r"), "255");
}

// The relative line spans the widget, so the pixels at 0 and 99 lie next to its ends. The absolute
// line ends at 10, and the pixel at 50 shows that the last colour goes on beyond it. Without stops
// Qt blends from black to white, which makes the right edge white.
TEST_F(BackgroundTest, BackgroundsFillTheWidget) {
    const std::string redToBlue = R"(<color pos="0" r="255"/><color pos="1" b="255"/>)";
    const struct {
        const char* name;
        std::string element;
        int x;
        QColor expected;
    } cases[] = {
        {"default colour", R"(<background type="color"/>)", 50, QColor(0, 0, 0)},
        {"colour", R"(<background type="color" r="255" g="128"/>)", 99, QColor(255, 128, 0)},
        {"relative start", R"(<background type="gradient-linear">)" + redToBlue + "</background>", 0,
         QColor(255, 0, 0)},
        {"relative end", R"(<background type="gradient-linear">)" + redToBlue + "</background>", 99,
         QColor(0, 0, 255)},
        {"absolute line padded beyond its end",
         R"(<background type="gradient-linear" coordinates="absolute" endx="10">)" + redToBlue +
             "</background>",
         50, QColor(0, 0, 255)},
        {"Qt's default stops", R"(<background type="gradient-linear"/>)", 99, QColor(255, 255, 255)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QColor painted = pixelOf(testCase.element, testCase.x);
        // Pixels are sampled at their centres: 99 lies at 0.995 of the line, about one step short
        // of the full colour. The margin of 4 covers this and rounding.
        EXPECT_NEAR(painted.red(), testCase.expected.red(), 4);
        EXPECT_NEAR(painted.green(), testCase.expected.green(), 4);
        EXPECT_NEAR(painted.blue(), testCase.expected.blue(), 4);
    }
}

// The centre of pixel 50 lies at 0.505, which gives a red of about 126 and a blue of about 129,
// well within 8 of 128. A gradient that jumped from one colour to the other would fail here while
// still passing the checks at both ends.
TEST_F(BackgroundTest, ARelativeGradientBlendsHalfWayInTheMiddle) {
    const QColor middle = pixelOf(
        R"(<background type="gradient-linear"><color pos="0" r="255"/><color pos="1" b="255"/></background>)",
        50);
    EXPECT_NEAR(middle.red(), 128, 8);
    EXPECT_NEAR(middle.blue(), 128, 8);
}

} // namespace
} // namespace kiv::gui::testkind
