#include "ControlImagesFixture.h"

#include "kiv/gui/component/qt/FloatingMenu.h"
#include "kiv/gui/component/qt/TearOffButton.h"
#include "kiv/gui/component/qt/TearedOffMenu.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/FlmButton.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using component::qt::FloatingMenu;
using component::qt::TearedOffMenu;
using component::qt::TearOffButton;
using FlmButton = componentinterface::FlmButton;

// The menu button has no typed lookup: owners check the type themselves.
FlmButton* flmButtonOf(Component* component) {
    if (component == nullptr || component->getType() != "flmbutton") {
        return nullptr;
    }
    return static_cast<FlmButton*>(component->_getInterfacePtr());
}

FloatingMenu* menuOf(const Component* button) {
    return qobject_cast<FloatingMenu*>(static_cast<QToolButton*>(button->getHandle())->menu());
}

// Lets windows closed meanwhile destroy themselves.
void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openMenu(FloatingMenu* menu) {
    menu->popup(QPoint(0, 0));
    settle();
}

void clickStrip(FloatingMenu* menu) {
    TearOffButton* strip = menu->findChild<TearOffButton*>();
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton);
    settle();
}

// A menu button whose floating menu carries a list of two labels.
class FlmButtonTest : public ControlImagesFixture {
protected:
    void SetUp() override {
        ControlImagesFixture::SetUp();
        button = build(R"(<flmbutton id="30" label="Tools" width="40" height="30">)"
                       R"(<list id="31"><label id="32">One</label><label id="33">Two</label></list>)"
                       R"(<label id="34">Never shown</label></flmbutton>)");
        ASSERT_NE(button, nullptr);
        button->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(button.get())));
        menu = menuOf(button.get());
        ASSERT_NE(menu, nullptr);
        content = widgetOf(button->getChild(0));
    }

    void TearDown() override {
        button.reset();
        ControlImagesFixture::TearDown();
    }

    // The content sits in the menu's layout, under the strip.
    bool contentInMenu() const {
        return content->parentWidget() == menu && menu->layout()->indexOf(content) == 1;
    }

    ComponentPtr button;
    FloatingMenu* menu = nullptr;
    QWidget* content = nullptr;
};

TEST_F(FlmButtonTest, ShortClickReportsLikeAPushButtonAndOpensNoMenu) {
    std::vector<std::pair<int, int>> sent;
    MessageCheck probe([&](const util::Message& message) {
        if (message.code >= componentinterface::Button::Pressed &&
            message.code <= componentinterface::Button::Clicked) {
            sent.emplace_back(message.code, message.value);
        }
    });
    probe.listenTo(button.get());
    QTest::mouseClick(widgetOf(button.get()), Qt::LeftButton);
    const std::vector<std::pair<int, int>> expected = {{0x4140, 30}, {0x4141, 30}, {0x4142, 30}};
    EXPECT_EQ(sent, expected);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(button->getReservedMessageSpace(), (Component::MessageSpace{0x4340, 0x4380}));
}

TEST_F(FlmButtonTest, OnlyTheFirstChildIsCarriedAndStarted) {
    EXPECT_EQ(menu->getContent(), content);
    EXPECT_TRUE(contentInMenu());
    EXPECT_EQ(menu->title(), "Tools");
    EXPECT_TRUE(button->getChild(0)->isStarted());
    EXPECT_FALSE(button->getChild(1)->isStarted());
    button->stop();
    EXPECT_FALSE(button->getChild(0)->isStarted());
}

TEST_F(FlmButtonTest, TearingOffAndReopeningKeepsTheSameContent) {
    openMenu(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(contentInMenu());

    clickStrip(menu);
    EXPECT_FALSE(menu->isVisible());
    const QPointer<TearedOffMenu> window = menu->getTearedOffMenu();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(content->parentWidget(), window.data());
    EXPECT_EQ(window->windowTitle(), "Tools");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);

    openMenu(menu);
    EXPECT_TRUE(window.isNull()) << "the torn-off window closed and went";
    EXPECT_EQ(menu->getTearedOffMenu(), nullptr);
    EXPECT_TRUE(contentInMenu());
    EXPECT_EQ(widgetOf(button->getChild(0)), content);
    EXPECT_EQ(widgetOf(button->find(32))->parentWidget(), content);
    menu->hide();
}

TEST_F(FlmButtonTest, ClosingTheTornOffWindowHandsTheContentBack) {
    openMenu(menu);
    clickStrip(menu);
    const QPointer<TearedOffMenu> window = menu->getTearedOffMenu();
    ASSERT_FALSE(window.isNull());
    window->close();
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(menu->getTearedOffMenu(), nullptr) << "no pointer to the window that destroyed itself";
    EXPECT_EQ(content->parentWidget(), menu);

    openMenu(menu);
    EXPECT_TRUE(contentInMenu());
    flmButtonOf(button.get())->hideMenu();
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(FlmButtonTest, DestroyingTheButtonWhileTornOffIsClean) {
    openMenu(menu);
    clickStrip(menu);
    const QPointer<TearedOffMenu> window = menu->getTearedOffMenu();
    ASSERT_FALSE(window.isNull());
    button.reset();
    EXPECT_TRUE(window.isNull());
}

TEST_F(FlmButtonTest, DestroyingTheTornOffWindowFirstLeavesTheContentToItsComponent) {
    openMenu(menu);
    clickStrip(menu);
    delete menu->getTearedOffMenu();
    EXPECT_EQ(menu->getTearedOffMenu(), nullptr);
    EXPECT_EQ(widgetOf(button->getChild(0)), content) << "the content's component is whole";
    openMenu(menu);
    EXPECT_TRUE(contentInMenu());
    menu->hide();
    button.reset();
}

TEST_F(FlmButtonTest, DestroyingTheContentWhileTornOffIsClean) {
    openMenu(menu);
    clickStrip(menu);
    const QPointer<TearedOffMenu> window = menu->getTearedOffMenu();
    ASSERT_FALSE(window.isNull());
    button->getChild(0)->destroyMe();
    EXPECT_EQ(window->getContent(), nullptr);
    EXPECT_EQ(menuOf(button.get()), nullptr) << "a child taken away leaves the button without a menu";
    window->close();
    settle();
    EXPECT_TRUE(window.isNull());
}

TEST_F(FlmButtonTest, AChildAttachedLaterGetsANewMenu) {
    const ComponentPtr bare = build(R"(<flmbutton id="40"/>)");
    ASSERT_NE(bare, nullptr);
    FloatingMenu* stripOnly = menuOf(bare.get());
    ASSERT_NE(stripOnly, nullptr);
    EXPECT_EQ(stripOnly->getContent(), nullptr);
    EXPECT_EQ(stripOnly->layout()->count(), 1);
    openMenu(stripOnly);
    clickStrip(stripOnly);
    EXPECT_FALSE(stripOnly->isVisible());
    EXPECT_EQ(stripOnly->getTearedOffMenu(), nullptr) << "nothing to tear off";

    Component* child = Component::instance()->create(util::xml::Element(R"(<label id="41">Late</label>)"));
    bare->insertAt(child, -1);
    FloatingMenu* rebuilt = menuOf(bare.get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, stripOnly);
    EXPECT_EQ(rebuilt->getContent(), widgetOf(child));
}

TEST_F(FlmButtonTest, MenuOpensBelowTheButtonKeptOnTheScreen) {
    QWidget* widget = widgetOf(button.get());
    const QRect screen = widget->screen()->geometry();
    widget->move(screen.left() + 10, screen.top() + 10);
    settle();
    openMenu(menu);
    const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(menu->pos(), QPoint(corner.x(), corner.y() + widget->height()));
    menu->hide();

    widget->move(screen.right() - 20, screen.bottom() - 20);
    settle();
    openMenu(menu);
    const QSize extent = menu->layout()->sizeHint();
    EXPECT_EQ(menu->pos(), QPoint(screen.right() - extent.width(), screen.bottom() - extent.height()));
    menu->hide();
}

TEST_F(FlmButtonTest, ImagesPinTheSizeAndAMissingHoverImageKeepsIt) {
    writeImage("tool.png", QSize(32, 24), Qt::red);
    writeImage("tool_down.png", QSize(32, 24), Qt::blue);
    FlmButton* flm = flmButtonOf(button.get());
    ASSERT_NE(flm, nullptr);
    button->setEnv("[images]", folder());
    flm->setImagePath(FlmButton::ImageDefault, "[images]/tool.png");
    EXPECT_FALSE(flm->hasImages());
    flm->setImagePath(FlmButton::ImagePressed, "[images]/tool_down.png");
    flm->setImagePath(3, "[images]/tool.png");
    ASSERT_TRUE(flm->hasImages());

    QWidget* widget = widgetOf(button.get());
    widget->setAttribute(Qt::WA_UnderMouse, true);
    widget->grab();
    EXPECT_EQ(widget->minimumSize(), QSize(32, 24));
    EXPECT_EQ(widget->maximumSize(), QSize(32, 24));
    const QImage painted = widget->grab().toImage();
    ASSERT_EQ(painted.size(), QSize(32, 24));
    EXPECT_EQ(painted.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(28, 20), QColor(Qt::white)) << "the menu mark at the corner";
    static_cast<QToolButton*>(widget)->setDown(true);
    EXPECT_EQ(widget->grab().toImage().pixelColor(5, 5), QColor(Qt::blue));

    flm->clearImages();
    EXPECT_FALSE(flm->hasImages());
}

TEST_F(FlmButtonTest, SerializeKeepsDelayImagesAndMarkerColourButNoChildren) {
    const struct {
        const char* layout;
        const char* written;
    } cases[] = {
        {R"(<flmbutton><label/></flmbutton>)",
         R"(<flmbutton left="0" top="0" maxwidth="16777215" maxheight="16777215" delay="0"/>)"},
        {R"(<flmbutton delay="350ms" img_hover="h.png" img_default="d.png" focusmarkercolor="1 2 3"/>)",
         R"(<flmbutton left="0" top="0" maxwidth="16777215" maxheight="16777215" delay="350" )"
         R"(img_default="d.png" img_hover="h.png" focusmarkercolor="1 2 3 255"/>)"},
        {R"(<flmbutton delay="soon" focusmarkercolor="0 0 0 255"/>)",
         R"(<flmbutton left="0" top="0" maxwidth="16777215" maxheight="16777215" delay="0"/>)"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        const ComponentPtr built = build(testCase.layout);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->serialize().serialize("", "", ""), testCase.written);
    }
    flmButtonOf(button.get())->setFocusMarkerColor(9, 8, 7, 6);
    EXPECT_EQ(button->serialize().getAttribute("focusmarkercolor"), "9 8 7 6");
}

} // namespace
} // namespace kiv::gui::testkind
