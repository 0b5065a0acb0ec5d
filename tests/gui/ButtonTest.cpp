/*
 * Drives the button component through layouts given as markup and checks its messages, child
 * faces, images, flat colours and serialized form. A test builds a component, reaches it through
 * the Button interface and, where the look or the clicks matter, starts it and works on its
 * QWidget with QTest. Messages are caught by a probe that listens to the component. Looks are
 * judged from pixels of a grabbed image, with hover and press set by hand on the widget. Image
 * paths carry the key [images], which a test has to set in the component's environment before the
 * files can be found.
 */
#include "ControlImagesFixture.h"

#include "kiv/gui/componentinterface/Button.h"
#include "kiv/util/xml/Element.h"

#include <QColor>
#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using Button = componentinterface::Button;
using ButtonTest = ControlImagesFixture;

// Gives the whole markup, children included, as one string, so that a test can search it or
// compare it in full.
std::string compact(const util::xml::Element& element) {
    return element.serialize("", "", "");
}

// Paints the widget once, as the screen would, and hands back what it drew.
QImage paintedImage(QWidget* widget) {
    // grab() renders at once instead of waiting for a paint event, so a hover, down or toggle
    // state set on the line before is already in the picture.
    return widget->grab().toImage();
}

// One left click on a toggle button gives three messages, and the state has already changed when
// the last of them arrives. An owner can therefore read isToggled() from its Clicked handler and
// get the new value.
TEST_F(ButtonTest, ToggleClickSendsPressReleaseClickAndIsToggledAtTheClick) {
    const ComponentPtr component =
        build(R"(<button id="12" toggle="yes" width="80" height="24" label="Record"/>)");
    ASSERT_NE(component, nullptr);
    Button* button = interfaceOf<Button>(component.get());
    ASSERT_NE(button, nullptr);
    std::vector<std::pair<int, int>> sent;
    bool toggledAtClick = false;
    MessageCheck probe([&](const util::Message& message) {
        // Other messages of the component may pass through the probe too; this range keeps the
        // expected list down to the three mouse messages.
        if (message.code >= Button::Pressed && message.code <= Button::Clicked) {
            sent.emplace_back(message.code, message.value);
        }
        // The state has to be sampled inside the callback. Read after the click, it would not tell
        // whether the toggle came before or after the message.
        if (message.code == Button::Clicked) {
            toggledAtClick = button->isToggled();
        }
    });
    probe.listenTo(component.get());
    component->start();
    QWidget* widget = widgetOf(component.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));

    QTest::mouseClick(widget, Qt::LeftButton);
    // The codes are written as numbers and not by their enum names, so a renumbering of the enum
    // fails here. The value sent with each is the button's id, 12.
    const std::vector<std::pair<int, int>> clickMessages = {{0x4140, 12}, {0x4141, 12}, {0x4142, 12}};
    EXPECT_EQ(sent, clickMessages);
    EXPECT_TRUE(toggledAtClick);

    // The click left the button toggled, so false and then true are both real changes. Emptying
    // the list first makes any message from these two calls visible.
    sent.clear();
    button->setToggled(false);
    EXPECT_FALSE(button->isToggled());
    button->setToggled(true);
    EXPECT_TRUE(button->isToggled());
    EXPECT_TRUE(sent.empty()) << "the owner's own changes are not reported";
    component->stop();
}

// The children of a button act as its faces: one is started at a time, and each click moves on to
// the next, starting again after the last. With three faces the clicks show 1, 2, 0 and 1.
TEST_F(ButtonTest, ClicksCycleTheChildFacesAndReportAfterTheChange) {
    const ComponentPtr component =
        build(R"(<button id="1" flat="yes" width="60" height="30">)"
              R"(<label id="10">A</label><tooltip>Faces</tooltip>)"
              R"(<label id="11">B</label><unknown/><label id="12">C</label></button>)");
    ASSERT_NE(component, nullptr);
    // The tooltip and the unknown element between the labels do not count as children, so the
    // faces have the indexes 0, 1 and 2 without gaps.
    ASSERT_EQ(component->getChildCount(), 3);
    int shownAtClick = -1;
    MessageCheck probe([&](const util::Message& message) {
        if (message.code != Button::Clicked) {
            return;
        }
        // Looks for the started face while Clicked is being delivered, which proves that the
        // switch is finished before the owner hears of the click.
        for (int index = 0; index < component->getChildCount(); ++index) {
            if (component->getChild(index)->isStarted()) {
                shownAtClick = index;
            }
        }
    });
    probe.listenTo(component.get());
    component->start();
    QWidget* widget = widgetOf(component.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));

    // Returns a list instead of one index, so that two faces started together, or none at all,
    // fail the comparison as well.
    const auto shownFaces = [&]() {
        std::vector<int> started;
        for (int index = 0; index < component->getChildCount(); ++index) {
            if (component->getChild(index)->isStarted()) {
                started.push_back(index);
            }
        }
        return started;
    };
    EXPECT_EQ(shownFaces(), std::vector<int>{0});
    for (const int expected : {1, 2, 0, 1}) {
        SCOPED_TRACE(expected);
        QTest::mouseClick(widget, Qt::LeftButton);
        EXPECT_EQ(shownFaces(), std::vector<int>{expected});
        EXPECT_EQ(shownAtClick, expected);
        // The layout must hold just the new face. A face left behind by the previous click would
        // raise the count to 2.
        ASSERT_EQ(widget->layout()->count(), 1);
        EXPECT_EQ(widget->layout()->itemAt(0)->widget(), widgetOf(component->getChild(expected)));
    }
    component->stop();
    // The last click showed face 1. It stays started through the stop, and the next start shows it
    // again instead of going back to face 0.
    EXPECT_TRUE(component->getChild(1)->isStarted()) << "the button's stop leaves its face started";
    component->start();
    EXPECT_EQ(shownFaces(), std::vector<int>{1});
    component->stop();
}

// The layout asks for 80 by 40 but the images are 30 by 20. Once painted, the widget has its
// minimum and maximum both at the image size, so the images overrule the layout.
TEST_F(ButtonTest, ImagesFoundThroughTheEnvironmentSetTheButtonSize) {
    writeImage("rec.png", QSize(30, 20), Qt::red);
    writeImage("rec_down.png", QSize(30, 20), Qt::darkRed);
    writeImage("rec_over.png", QSize(30, 20), Qt::magenta);
    const ComponentPtr component =
        build(R"(<button id="2" width="80" height="40" img_default="[images]/rec.png" )"
              R"(img_pressed="[images]/rec_down.png" img_hover="[images]/rec_over.png"/>)");
    ASSERT_NE(component, nullptr);
    component->setEnv("[images]", folder());
    Button* button = interfaceOf<Button>(component.get());
    EXPECT_FALSE(button->hasImages()) << "the keys are replaced when the images load at start";
    component->start();
    EXPECT_TRUE(button->hasImages());
    QWidget* widget = widgetOf(component.get());

    // The paint comes before the size checks on purpose: the limits are read as they stand after
    // the button has been drawn once.
    const QImage idle = paintedImage(widget);
    EXPECT_EQ(widget->minimumSize(), QSize(30, 20));
    EXPECT_EQ(widget->maximumSize(), QSize(30, 20));
    EXPECT_EQ(idle.pixelColor(5, 5), QColor(Qt::red));
    // Qt normally sets this attribute when the pointer enters. Setting it by hand gives the hover
    // look without moving a real pointer.
    widget->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(paintedImage(widget).pixelColor(5, 5), QColor(Qt::magenta));
    // The widget is now both hovered and down, and the pressed image wins over the hover image.
    static_cast<QPushButton*>(widget)->setDown(true);
    EXPECT_EQ(paintedImage(widget).pixelColor(5, 5), QColor(Qt::darkRed));
    component->stop();
}

// Only the default and pressed images are given for each toggle state. Hovered or disabled, the
// button then draws the default image of its current state: play.png when untoggled, stop.png when
// toggled.
TEST_F(ButtonTest, MissingStateImageFallsBackToTheStateBaseImage) {
    writeImage("play.png", QSize(26, 18), Qt::green);
    writeImage("play_down.png", QSize(26, 18), Qt::darkGreen);
    writeImage("stop.png", QSize(26, 18), Qt::blue);
    writeImage("stop_down.png", QSize(26, 18), Qt::darkBlue);
    const ComponentPtr component =
        build(R"(<button toggle="yes" width="60" height="30" img_default="[images]/play.png" )"
              R"(img_pressed="[images]/play_down.png"/>)");
    ASSERT_NE(component, nullptr);
    component->setEnv("[images]", folder());
    Button* button = interfaceOf<Button>(component.get());
    component->start();
    EXPECT_FALSE(button->hasImages()) << "a toggle button needs its toggle images too";

    // The button is already started here, so these paths are loaded by the calls themselves. The
    // second one completes the set and hasImages() turns true without a restart.
    button->setImagePath(Button::ImageToggleDefault, "[images]/stop.png");
    button->setImagePath(Button::ImageTogglePressed, "[images]/stop_down.png");
    ASSERT_TRUE(button->hasImages());
    QWidget* widget = widgetOf(component.get());
    const struct {
        bool underMouse;
        bool toggled;
        bool enabled;
        QColor shown;
    } cases[] = {
        {true, false, true, Qt::green},
        {true, true, true, Qt::blue},
        {false, false, false, Qt::green},
        {false, true, false, Qt::blue},
    };
    // The same widget goes through all rows, so each pass sets hover, toggle and enabled anew and
    // nothing is carried over from the row before.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.shown.name().toStdString());
        widget->setAttribute(Qt::WA_UnderMouse, testCase.underMouse);
        button->setToggled(testCase.toggled);
        component->enable(testCase.enabled, false);
        const QImage painted = paintedImage(widget);
        EXPECT_EQ(widget->minimumSize(), QSize(26, 18));
        EXPECT_EQ(widget->maximumSize(), QSize(26, 18));
        EXPECT_EQ(painted.pixelColor(5, 5), testCase.shown);
    }
    component->stop();
}

// Separates the path a button remembers from the image it holds. A path that fails to load does
// not remove the image already held, while clearImages() removes the images and the paths
// together.
TEST_F(ButtonTest, ImagePathsFollowTheEnvironmentAndOnlyClearImagesDropsThem) {
    writeImage("a.png", QSize(30, 20), Qt::red);
    writeImage("b.png", QSize(30, 20), Qt::red);
    const ComponentPtr component = build(
        R"(<button width="60" height="30" img_default="[images]/a.png" img_pressed="[images]/b.png"/>)");
    ASSERT_NE(component, nullptr);
    component->setEnv("[images]", folder());
    Button* button = interfaceOf<Button>(component.get());
    component->start();
    ASSERT_TRUE(button->hasImages());

    button->setImagePath(Button::ImageDefault, "");
    button->setImagePath(Button::ImageDefault, "[images]/missing.png");
    button->setImagePath(7, "[images]/a.png");
    EXPECT_TRUE(button->hasImages()) << "a path that does not load keeps the image held";
    button->clearImages();
    EXPECT_FALSE(button->hasImages());
    // No image attribute may be left in the markup, which shows that the paths are gone as well
    // and would not come back through a saved layout.
    EXPECT_EQ(compact(component->serialize()).find("img_"), std::string::npos);

    button->setImagePath(Button::ImageDefault, "[images]/a.png");
    button->setImagePath(Button::ImagePressed, "[images]/b.png");
    // The key now points to a folder that has neither file. Starting again reloads the paths,
    // finds nothing, and the two images loaded just before stay in use.
    component->setEnv("[images]", folder() + "/none");
    component->start();
    EXPECT_TRUE(button->hasImages()) << "reloading from a folder without them keeps them";
    // Only a.png appears in the new folder, and in another size, 40 by 25 instead of 30 by 20. The
    // size checked at the end can therefore come from no image but this reloaded one.
    writeImage("none/a.png", QSize(40, 25), Qt::red);
    component->stop();
    component->start();
    // The picture is dropped; the call is made so that the widget has been painted before its size
    // is read.
    paintedImage(widgetOf(component.get()));
    EXPECT_EQ(widgetOf(component.get())->maximumSize(), QSize(40, 25)) << "reloaded with the keys valid now";
    component->stop();
}

// A flat button fills its whole area with the colour of its state. Every pixel is compared, so a
// border, a focus frame or a trace of the label would fail the test.
TEST_F(ButtonTest, FlatButtonShowsOnlyItsColourAndNoText) {
    const ComponentPtr component = build(
        R"(<button flat="yes" width="40" height="20" fixed="yes" label="Hidden" )"
        R"(flatcolor_default="0 255 0 255" flatcolor_hover="0 0 255 255" flatcolor_pressed="255 0 0 255"/>)");
    ASSERT_NE(component, nullptr);
    component->start();
    QWidget* widget = widgetOf(component.get());
    const auto paintedOnly = [&](QColor color) {
        const QImage painted = paintedImage(widget);
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                if (painted.pixelColor(x, y) != color) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(paintedOnly(Qt::green));
    // Hover gives blue, hover and down give red, but down without hover gives green again. The
    // pressed colour needs both conditions.
    widget->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_TRUE(paintedOnly(Qt::blue));
    static_cast<QPushButton*>(widget)->setDown(true);
    EXPECT_TRUE(paintedOnly(Qt::red));
    widget->setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_TRUE(paintedOnly(Qt::green)) << "down, but the pointer is elsewhere";
    component->stop();
}

// Numbers are read from the left into a colour that starts as 80 80 80 200. Reading ends at the
// first thing that is no number, which leaves 0 in its place and the default in the places after
// it. So "12px 5" gives 12, then 0 for "px", then 80 and 200. Text that merely ends early, as "1
// 2" does, puts in no 0, and a fifth number is ignored.
TEST_F(ButtonTest, ColoursAreReadNumberByNumber) {
    const struct {
        const char* text;
        // Null means that the attribute must not be written at all, which is the case when the
        // colour ends up equal to the default.
        const char* written;
    } cases[] = {
        {"100 255 100 255", "100 255 100 255"},
        {"  1   2 3 4 5", "1 2 3 4"},
        {"1 2", "1 2 80 200"},
        {"x", "0 80 80 200"},
        {"1 x 3 4", "1 0 80 200"},
        {"12px 5", "12 0 80 200"},
        {"", nullptr},
        {"80 80 80 200", nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        util::xml::Element layout = util::xml::Tag("button");
        layout.attribute("flatcolor_pressed") = testCase.text;
        const ComponentPtr component(Component::instance()->create(layout));
        ASSERT_NE(component, nullptr);
        const util::xml::Element written = component->serialize();
        EXPECT_EQ(written.isAttribute("flatcolor_pressed"), testCase.written != nullptr);
        if (testCase.written != nullptr) {
            EXPECT_EQ(written.getAttribute("flatcolor_pressed"), testCase.written);
        }
    }
}

// The expected text fixes the order of the attributes too: img_default comes before img_disabled
// although the layout gives them the other way round. A colour of "0 0 0 0" for flatcolor_default
// is left out, being no change from the default.
TEST_F(ButtonTest, SerializeWritesTheButtonsOwnAttributesAndItsChildren) {
    const std::string layout = R"(<button id="5" default="yes" toggle="yes" flat="yes" )"
                               R"(flatcolor_default="0 0 0 0" flatcolor_hover="1 2 3 4" )"
                               R"(img_disabled="[images]/off.png" img_default="[images]/on.png">)"
                               R"(<label id="6">Face</label></button>)";
    const ComponentPtr component = build(layout);
    ASSERT_NE(component, nullptr);
    Button* button = interfaceOf<Button>(component.get());
    EXPECT_TRUE(button->isDefault());
    const std::string written = compact(component->serialize());
    EXPECT_EQ(
        written,
        R"(<button id="5" left="0" top="0" maxwidth="16777215" maxheight="16777215" toggle="yes" )"
        R"(img_default="[images]/on.png" img_disabled="[images]/off.png" flat="yes" )"
        R"(flatcolor_hover="1 2 3 4">)"
        R"(<label id="6" left="0" top="0" maxwidth="16777215" maxheight="16777215">Face</label></button>)");
    // Building from the written text and writing again must give the same text, so a layout can be
    // saved repeatedly without drifting.
    const ComponentPtr again = build(written);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(compact(again->serialize()), written);
    EXPECT_FALSE(interfaceOf<Button>(again.get())->isDefault()) << "the default flag is not written";
    interfaceOf<Button>(again.get())->setDefault();
    EXPECT_TRUE(interfaceOf<Button>(again.get())->isDefault());
    // The click messages 0x4140 to 0x4142 lie inside this reserved space.
    EXPECT_EQ(component->getReservedMessageSpace(), (Component::MessageSpace{0x4140, 0x4180}));
}

// Settings made through the interface must reach the markup just as attributes do, here without
// the component ever being started. The colour values 1 to 12 are all different, so a swapped
// channel or a swapped state shows up.
TEST_F(ButtonTest, InterfaceSettingsAreWrittenBack) {
    const ComponentPtr component = build(R"(<button label="Go"/>)");
    ASSERT_NE(component, nullptr);
    Button* button = interfaceOf<Button>(component.get());
    button->setToggable(true);
    EXPECT_TRUE(static_cast<QPushButton*>(widgetOf(component.get()))->isCheckable());
    button->setFlat(true);
    button->setFlatColor_Default(1, 2, 3, 4);
    button->setFlatColor_Pressed(5, 6, 7, 8);
    button->setFlatColor_Hover(9, 10, 11, 12);
    const util::xml::Element written = component->serialize();
    EXPECT_EQ(written.getAttribute("label"), "Go");
    EXPECT_EQ(written.getAttribute("toggle"), "yes");
    EXPECT_EQ(written.getAttribute("flat"), "yes");
    EXPECT_EQ(written.getAttribute("flatcolor_default"), "1 2 3 4");
    EXPECT_EQ(written.getAttribute("flatcolor_pressed"), "5 6 7 8");
    EXPECT_EQ(written.getAttribute("flatcolor_hover"), "9 10 11 12");
    // Being flat keeps the label from being painted, but the widget still holds its text.
    EXPECT_EQ(static_cast<QPushButton*>(widgetOf(component.get()))->text(), "Go");
}

} // namespace
} // namespace kiv::gui::testkind
