/*
 * Builds labels from XML and checks them from three sides: the XML they serialize to, the QLabel
 * behind the component's handle, and the Label interface. A test sets something through one side
 * and reads it on another, so a setting that is stored but does not reach the widget is noticed.
 * Text, style and alignment take effect when the component is built, while an image path is
 * resolved and loaded at start, so the image tests set the environment before they call start. The
 * readability test shows a real window instead and measures the pixels drawn.
 */
#include "ControlImagesFixture.h"

#include "kiv/gui/componentinterface/Label.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kiv::gui::testkind {
namespace {

using util::xml::Element;
using Label = componentinterface::Label;
using LabelTest = ControlImagesFixture;

// The result is compared as one whole string, so a changed attribute order fails a test just as a
// changed value does.
std::string compact(const Element& element) {
    return element.serialize("", "", "");
}

// The cast is unchecked: pass a component built from a label element, since another kind of widget
// behind the handle would be undefined behaviour here.
QLabel* qLabelOf(const Component* component) {
    return static_cast<QLabel*>(component->getHandle());
}

// What the common part writes for the labels below, in place of COMMON: the position and Qt's
// size limits.
const std::string common = R"(left="0" top="0" maxwidth="16777215" maxheight="16777215")";

// Values count in their exact lower-case spelling: wrap="No", selectable="true" and style="Sunken"
// leave the default, and a default is not written. The label attribute serves only where the
// element has no text of its own, and what is written back is always text content.
TEST_F(LabelTest, OwnAttributesAndTextAreWrittenBackAsRead) {
    const struct {
        const char* layout;
        const char* written;
    } cases[] = {
        {R"(<label/>)", R"(<label COMMON/>)"},
        {R"(<label halign="left" valign="center">Start countdown time</label>)",
         R"(<label COMMON valign="center" halign="left">Start countdown time</label>)"},
        {R"(<label label="Attribute">Content</label>)", R"(<label COMMON>Content</label>)"},
        {R"(<label label="Attribute"></label>)", R"(<label COMMON>Attribute</label>)"},
        {R"(<label wrap="yes"/>)", R"(<label COMMON/>)"},
        {R"(<label wrap="no"/>)", R"(<label COMMON wrap="no"/>)"},
        {R"(<label wrap="No"/>)", R"(<label COMMON/>)"},
        {R"(<label selectable="yes" hyperlinks="yes"/>)",
         R"(<label COMMON selectable="yes" hyperlinks="yes"/>)"},
        {R"(<label selectable="true" hyperlinks="Yes"/>)", R"(<label COMMON/>)"},
        {R"(<label style="normal"/>)", R"(<label COMMON/>)"},
        {R"(<label style="plain"/>)", R"(<label COMMON/>)"},
        {R"(<label style="raised"/>)", R"(<label COMMON style="raised"/>)"},
        {R"(<label style="thin"/>)", R"(<label COMMON style="thin"/>)"},
        {R"(<label style="sunken"/>)", R"(<label COMMON style="sunken"/>)"},
        {R"(<label style="Sunken" valign="middle" halign="Left"/>)", R"(<label COMMON/>)"},
        {R"(<label valign="bottom" halign="right"/>)", R"(<label COMMON valign="bottom" halign="right"/>)"},
        {R"(<label valign="top" halign="center"/>)", R"(<label COMMON valign="top" halign="center"/>)"},
        {R"(<label imagepath="[images]/ok.png">Text</label>)",
         R"(<label COMMON imagepath="[images]/ok.png">Text</label>)"},
        {R"(<label id="4" wrap="no" selectable="yes" style="thin" valign="top" halign="right" )"
         R"(imagepath="a.png"><tooltip>Tip</tooltip>Both</label>)",
         R"(<label id="4" COMMON wrap="no" selectable="yes" style="thin" valign="top" halign="right" )"
         R"(imagepath="a.png"><tooltip>Tip</tooltip>Both</label>)"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        std::string expected = testCase.written;
        // Swaps the six letters of the placeholder for the real attributes, at position 7 in most
        // rows but after id="4" in the last one. A row without the placeholder would make replace
        // throw, because find then returns npos.
        expected.replace(expected.find("COMMON"), std::string("COMMON").size(), common);
        const ComponentPtr label = build(testCase.layout);
        ASSERT_NE(label, nullptr);
        const std::string written = compact(label->serialize());
        EXPECT_EQ(written, expected);
        // The second pass feeds the written form back in. It must come out unchanged, which also
        // covers the position and size attributes that the layouts in the table leave out.
        const ComponentPtr again = build(written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(compact(again->serialize()), written) << "read back";
    }
}

TEST_F(LabelTest, WidgetShowsTheSettingsOfTheElement) {
    const ComponentPtr component =
        build(R"(<label wrap="no" selectable="yes" style="sunken" valign="bottom" halign="center">)"
              R"(&#60;b>Bold&#60;/b></label>)");
    ASSERT_NE(component, nullptr);
    const QLabel* widget = qLabelOf(component.get());
    // The layout spells the opening bracket as a character reference, so the XML parser hands the
    // tags over as plain text and Qt then treats that text as rich text.
    EXPECT_EQ(widget->text(), "<b>Bold</b>");
    EXPECT_EQ(widget->textFormat(), Qt::RichText);
    EXPECT_FALSE(widget->wordWrap());
    EXPECT_EQ(widget->alignment(), Qt::AlignBottom | Qt::AlignHCenter);
    EXPECT_EQ(widget->frameShape(), QFrame::Panel);
    EXPECT_EQ(widget->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(widget->lineWidth(), 2);
    EXPECT_EQ(widget->midLineWidth(), 1);
    // In Qt's flags 13 is 1 + 4 + 8: text selectable by mouse, links reachable by mouse and links
    // reachable by keyboard.
    EXPECT_EQ(static_cast<int>(widget->textInteractionFlags()), 13);
    // Selectable text makes links reachable but does not open them; that takes the hyperlinks
    // setting, which this element lacks.
    EXPECT_FALSE(widget->openExternalLinks());
}

// Relative luminance and contrast ratio as screen readability is measured (sRGB).
double luminance(const QColor& colour) {
    // Undoes the sRGB curve for a channel between 0 and 1. A channel of 0.5 takes the power branch
    // and gives about 0.214, so mid grey counts as much darker than half of white.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The order of the two colours does not matter. The result runs from 1 for equal colours to 21 for
// black on white (1.05 / 0.05), and the added 0.05 keeps the divisor above zero for black.
double contrast(const QColor& one, const QColor& other) {
    const double light = std::max(luminance(one), luminance(other));
    const double dark = std::min(luminance(one), luminance(other));
    return (light + 0.05) / (dark + 0.05);
}

// A disabled label is how layouts show a description; its darkest drawn pixel must stand out from
// the window it is drawn on, yet less than enabled text does.
TEST_F(LabelTest, ADisabledLabelsTextStaysReadableOnItsWindow) {
    // Declared before the component, so it is destroyed after it. addWidget makes the label's
    // widget a child of this window, and a window deletes its children when it goes.
    QWidget window;
    window.setLayout(new QVBoxLayout);
    const ComponentPtr component = build(R"(<label enabled="no" wrap="no" width="300" height="30" fixed="yes">Set how the group behaves</label>)");
    ASSERT_NE(component, nullptr);
    QLabel* widget = qLabelOf(component.get());
    window.layout()->addWidget(widget);
    component->start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_FALSE(widget->isEnabled());
    const QImage drawn = widget->grab().toImage();
    // White has the highest luminance, so any darker pixel replaces it. Smoothed glyph edges blend
    // into the window and are lighter than the strokes, so the darkest pixel comes closest to the
    // real text colour. This relies on text being darker than the window.
    QColor darkest = Qt::white;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (luminance(pixel) < luminance(darkest)) {
                darkest = pixel;
            }
        }
    }
    // Taken from the active group, as is the text colour below, so both limits are measured
    // against the colours of an enabled label.
    const QColor background = widget->palette().color(QPalette::Active, QPalette::Window);
    // On a white window a grey of 118 in each channel reaches about 4.54 and passes, while 119
    // gives about 4.48 and fails.
    EXPECT_GE(contrast(darkest, background), 4.5) << darkest.name().toStdString() << " on "
                                              << background.name().toStdString();
    EXPECT_LT(contrast(darkest, background),
              contrast(widget->palette().color(QPalette::Active, QPalette::WindowText), background));
}

TEST_F(LabelTest, InterfaceChangesReachTheWidget) {
    const ComponentPtr component = build("<label>Text</label>");
    Label* label = interfaceOf<Label>(component.get());
    ASSERT_NE(label, nullptr);
    const QLabel* widget = qLabelOf(component.get());

    label->setVAlign(Label::AlignCenter);
    label->setHAlign(Label::AlignEnd);
    EXPECT_EQ(widget->alignment(), Qt::AlignVCenter | Qt::AlignRight);
    label->wrap(false);
    EXPECT_FALSE(label->isWrapping());
    EXPECT_FALSE(widget->wordWrap());

    // Going from sunken to plain removes the frame shape but leaves the shadow, so the shadow
    // alone does not tell which style is set.
    label->setStyle(Label::StyleSunken);
    label->setStyle(Label::StylePlain);
    EXPECT_EQ(label->getStyle(), Label::StylePlain);
    EXPECT_EQ(widget->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(widget->frameShadow(), QFrame::Sunken) << "kept, though not drawn";

    label->setInteraction(Label::InteractionHyperlinks);
    // 12 is 4 + 8, links by mouse and by keyboard, without the 1 for selecting text.
    EXPECT_EQ(static_cast<int>(widget->textInteractionFlags()), 12);
    EXPECT_TRUE(widget->openExternalLinks());
    // Clearing the interaction takes the flags away but leaves link opening switched on, so
    // getInteraction cannot be answered from openExternalLinks alone.
    label->setInteraction(0);
    EXPECT_EQ(widget->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_TRUE(widget->openExternalLinks()) << "stays on once set";
    EXPECT_EQ(label->getInteraction(), 0);

    // A word with an o-umlaut and a sharp s, in UTF-8.
    const std::string nonAscii = "Gr\xC3\xB6\xC3\x9F\x65";
    // The seven bytes are five characters to Qt. The last letter is spelled as an escape because a
    // plain e after \x9F would be read as another hex digit of it.
    component->setLabel(nonAscii);
    EXPECT_EQ(widget->text(), QString::fromUtf8(nonAscii.c_str()));
    EXPECT_EQ(component->getLabel(), nonAscii) << "read back as written";
}

TEST_F(LabelTest, ImageIsLoadedAtStartAndPinsTheLabelToItsSize) {
    writeImage("ok.png", QSize(24, 16), Qt::red);
    const ComponentPtr component = build(R"(<label imagepath="[images]/ok.png">Caption</label>)");
    ASSERT_NE(component, nullptr);
    // Must come before start, which replaces the [images] part of the path and loads the file.
    component->setEnv("[images]", folder());
    const QLabel* widget = qLabelOf(component.get());
    EXPECT_TRUE(widget->pixmap(Qt::ReturnByValue).isNull()) << "not before the first start";
    EXPECT_EQ(component->getLabel(), "Caption");

    component->start();
    EXPECT_EQ(widget->pixmap(Qt::ReturnByValue).size(), QSize(24, 16));
    // Minimum and maximum both become the image size, which is why the element below is written
    // with fixed="yes" and no size limits.
    EXPECT_EQ(component->getMinSize(), (Component::Coordinate{24, 16}));
    EXPECT_EQ(component->getMaxSize(), (Component::Coordinate{24, 16}));
    EXPECT_EQ(widget->minimumSize(), QSize(24, 16));
    EXPECT_EQ(widget->maximumSize(), QSize(24, 16));

    Label* label = interfaceOf<Label>(component.get());
    // After start the component holds the resolved path, so serializing it no longer gives the
    // [images] placeholder of the layout.
    const std::string substituted = folder() + "/ok.png";
    EXPECT_EQ(label->getImagePath(), substituted);
    EXPECT_EQ(component->getLabel(), "") << "the image replaced the text";
    EXPECT_EQ(compact(component->serialize()),
              R"(<label left="0" top="0" fixed="yes" imagepath=")" + substituted + R"("/>)");

    label->setImagePath("");
    EXPECT_TRUE(widget->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(widget->text(), "");
    EXPECT_EQ(label->getImagePath(), "");
    component->stop();
}

TEST_F(LabelTest, ImageThatDoesNotLoadKeepsTheTextAndIsNotRetried) {
    const ComponentPtr component =
        build(R"(<label width="50" height="10" imagepath="[images]/late.png">Caption</label>)");
    ASSERT_NE(component, nullptr);
    component->setEnv("[images]", folder());
    component->start();
    const QLabel* widget = qLabelOf(component.get());
    EXPECT_TRUE(widget->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(widget->text(), "Caption");
    // A failed load does not pin the size: the maximum is still Qt's own limit, not that of an
    // image.
    EXPECT_EQ(component->getMaxSize(), (Component::Coordinate{16777215, 16777215}));

    // The file exists from here on, so a second attempt to load it would succeed. The pixmap that
    // is still null after the restart shows that no attempt was made.
    writeImage("late.png", QSize(8, 8), Qt::blue);
    component->stop();
    component->start();
    EXPECT_TRUE(widget->pixmap(Qt::ReturnByValue).isNull()) << "counted as applied";
    component->stop();
}

TEST_F(LabelTest, LabelShowsTheTooltipOfAComponentThatNamesIt) {
    const ComponentPtr panel = build(
        R"(<panel><label id="7"/><tag id="8" tooltipid="7"><tooltip>Help text</tooltip></tag></panel>)");
    ASSERT_NE(panel, nullptr);
    panel->start();
    // Sent straight to the tag's widget, so neither a shown window nor a real pointer is needed.
    // sendEvent returns after the event is handled, so the label can be read at once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widgetOf(panel->find(8)), &enter);
    EXPECT_EQ(qLabelOf(panel->find(7))->text(), "Help text");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widgetOf(panel->find(8)), &leave);
    EXPECT_EQ(qLabelOf(panel->find(7))->text(), "");
    panel->stop();
}

} // namespace
} // namespace kiv::gui::testkind
