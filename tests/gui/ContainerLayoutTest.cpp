#include "ContainerFixture.h"

#include "kiv/gui/componentinterface/Border.h"
#include "kiv/gui/componentinterface/Group.h"
#include "kiv/gui/componentinterface/List.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLayout>
#include <QMargins>
#include <QPainter>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using ContainerLayoutTest = ContainerFixture;

// The widget's rectangle in the coordinates of `ancestor`.
QRect placeOf(const QWidget* widget, const QWidget* ancestor) {
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Lets Qt lay out what was shown.
void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// dialog > horizontal list > group > vertical list > tags: each level adds its padding, the
// children of a list touch, and the single-child kinds build no second child.
TEST_F(ContainerLayoutTest, NestedLayoutIsPlacedByPaddingAndOrder) {
    const ComponentPtr dialog = build(R"(
        <dialog id="1" padding="4 4 4 4" width="300" height="200">
          <list id="2" type="horizontal" padding="10 5 10 5">
            <group id="3" label="Settings">
              <list id="4">
                <tag id="5" width="40" height="20" fixed="yes"/>
                <tag id="6" width="40" height="20" fixed="yes"/>
              </list>
              <tag id="8"/>
            </group>
            <tag id="7" width="30" height="30" fixed="yes"/>
          </list>
          <tag id="9"/>
        </dialog>)");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->find(8), nullptr);
    EXPECT_EQ(dialog->find(9), nullptr);
    dialog->start();
    settle();

    const QWidget* window = widgetOf(dialog.get());
    const QWidget* row = widgetOf(dialog->find(2));
    const QRect group = placeOf(widgetOf(dialog->find(3)), row);
    const QRect tall = placeOf(widgetOf(dialog->find(7)), row);
    const QRect first = placeOf(widgetOf(dialog->find(5)), row);
    const QRect second = placeOf(widgetOf(dialog->find(6)), row);

    // The dialog's padding around the row, which is as large as its padding and children ask.
    EXPECT_EQ(placeOf(row, window), QRect(4, 4, row->width(), row->height()));
    EXPECT_EQ(window->size(), row->size() + QSize(8, 8));
    EXPECT_EQ(row->width(), 10 + group.width() + 30 + 10);
    EXPECT_EQ(row->height(), 5 + group.height() + 5);
    // Left to right from the padding on, without spacing; the shorter child sits in the middle.
    EXPECT_EQ(group.topLeft(), QPoint(10, 5));
    EXPECT_EQ(tall, QRect(10 + group.width(), 5 + (group.height() - 30) / 2, 30, 30));
    // The vertical list inside the group stacks its tags.
    EXPECT_EQ(first.size(), QSize(40, 20));
    EXPECT_EQ(second, first.translated(0, 20));
    EXPECT_TRUE(group.contains(first) && group.contains(second));
    EXPECT_EQ(static_cast<const QGroupBox*>(widgetOf(dialog->find(3)))->title(), "Settings");
    // World coordinates are those of the dialog's client area, however deep the nesting.
    EXPECT_EQ(dialog->find(5)->getWorldSize(), dialog->getClientSize());
    EXPECT_EQ(dialog->getClientSize(), (Component::Coordinate{window->width(), window->height()}));
}

// The content frame follows the viewport until the content cannot shrink any further.
TEST_F(ContainerLayoutTest, ScrollBarAppearsOnceTheContentOutgrowsTheViewport) {
    std::string rows;
    for (int index = 0; index < 6; ++index) {
        rows += R"(<tag width="50" height="50" fixed="yes"/>)";
    }
    const ComponentPtr dialog = build(R"(<dialog width="200" height="500"><scroll id="2"><list id="3">)" +
                                      rows + "</list></scroll></dialog>");
    ASSERT_NE(dialog, nullptr);
    dialog->start();
    settle();
    auto* area = static_cast<QScrollArea*>(widgetOf(dialog->find(2)));
    ASSERT_NE(area->widget(), nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    dialog->setSize({200, 150});
    settle();
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

// A short content keeps its natural height at the top of the viewport, however stretchable its rows.
TEST_F(ContainerLayoutTest, AShortContentKeepsItsNaturalHeightAtTheTopOfTheScrollArea) {
    const ComponentPtr dialog = build(R"(<dialog width="300" height="500"><scroll id="2"><list id="3">)"
                                      R"(<button id="4" label="Initialize" fixed="no" minheight="20" minwidth="20"/>)"
                                      "</list></scroll></dialog>");
    ASSERT_NE(dialog, nullptr);
    dialog->start();
    settle();
    auto* area = static_cast<QScrollArea*>(widgetOf(dialog->find(2)));
    QWidget* content = widgetOf(dialog->find(3));
    QWidget* button = widgetOf(dialog->find(4));
    ASSERT_GT(area->viewport()->height(), 3 * button->sizeHint().height());
    const QMargins margins = area->widget()->layout()->contentsMargins();
    EXPECT_EQ(content->y(), margins.top());
    EXPECT_LE(content->height(), 2 * button->sizeHint().height());
    EXPECT_LE(button->height(), 2 * button->sizeHint().height());
    EXPECT_EQ(content->width(), area->widget()->width() - margins.left() - margins.right());
}

// A panel's own scroll area inside the window's: it fills the outer viewport, so the button it holds
// is shown whole.
TEST_F(ContainerLayoutTest, AScrollAreaInsideAScrollAreaFillsItsViewport) {
    const ComponentPtr dialog = build(R"(<dialog width="300" height="500"><scroll id="2"><scroll id="3"><list>)"
                                      R"(<button id="4" label="Initialize" minheight="20" minwidth="20"/>)"
                                      "</list></scroll></scroll></dialog>");
    ASSERT_NE(dialog, nullptr);
    dialog->start();
    settle();
    auto* outer = static_cast<QScrollArea*>(widgetOf(dialog->find(2)));
    QWidget* inner = widgetOf(dialog->find(3));
    QWidget* button = widgetOf(dialog->find(4));
    const QMargins margins = outer->widget()->layout()->contentsMargins();
    EXPECT_EQ(inner->height(), outer->widget()->height() - margins.top() - margins.bottom());
    EXPECT_GE(button->height(), button->sizeHint().height());
    EXPECT_TRUE(button->visibleRegion().boundingRect().size() == button->size());
}

// Stopping keeps the content frame; every start gives it a new layout that holds the child once.
TEST_F(ContainerLayoutTest, ScrollAreaKeepsItsContentFrameAcrossStops) {
    const ComponentPtr scroll =
        build(R"(<scroll visible="no" label="Panel"><tag id="1"/><tag id="2"/></scroll>)");
    ASSERT_NE(scroll, nullptr);
    auto* area = static_cast<QScrollArea*>(widgetOf(scroll.get()));
    scroll->start();
    QWidget* frame = area->widget();
    ASSERT_NE(frame, nullptr);
    scroll->stop();
    EXPECT_EQ(area->widget(), frame);
    EXPECT_EQ(frame->layout()->count(), 0);
    scroll->start();
    EXPECT_EQ(area->widget(), frame);
    ASSERT_EQ(frame->layout()->count(), 1);
    EXPECT_EQ(frame->layout()->itemAt(0)->widget(), widgetOf(scroll->find(1)));
    // Hidden by its own flag while its content runs; the label is kept, not shown.
    EXPECT_FALSE(area->isVisible());
    EXPECT_TRUE(scroll->find(1)->isStarted());
    EXPECT_EQ(scroll->serialize().getAttribute("label"), "Panel");
    EXPECT_TRUE(area->windowTitle().isEmpty());

    const ComponentPtr empty = build("<scroll/>");
    empty->start();
    EXPECT_EQ(static_cast<QScrollArea*>(widgetOf(empty.get()))->widget()->layout()->count(), 0);
}

// The block of children inside a border and a list, placed by the alignment set while started.
TEST_F(ContainerLayoutTest, AlignmentPlacesTheChildrenAsOneBlock) {
    using Alignment = componentinterface::List::Alignment;
    const struct {
        Alignment vertical;
        Alignment horizontal;
        QRect expected;
    } cases[] = {
        // The block is 30 + 6 wide and 20 + 4 high: the padding goes with the child.
        {componentinterface::List::AlignEnd, componentinterface::List::AlignEnd, {164, 96, 200, 120}},
        {componentinterface::List::AlignStart, componentinterface::List::AlignStart, {0, 0, 200, 120}},
        {componentinterface::List::AlignCenter, componentinterface::List::AlignCenter, {82, 48, 200, 120}},
        // Without alignment on an axis the layout fills the frame there, and the frame grows no
        // larger than the block on that axis: the frame's limits follow its layout's.
        {componentinterface::List::AlignEnd, componentinterface::List::AlignDefault, {0, 96, 36, 120}},
        {componentinterface::List::AlignDefault, componentinterface::List::AlignDefault, {0, 0, 36, 24}},
    };
    for (const std::string kind : {"border", "list"}) {
        SCOPED_TRACE(kind);
        const ComponentPtr dialog =
            build(R"(<dialog width="200" height="120"><)" + kind +
                  R"( id="2" style="none" padding="0 0 6 4" valign="top" halign="left">)"
                  R"(<tag id="3" width="30" height="20" fixed="yes"/></)" +
                  kind + "></dialog>");
        ASSERT_NE(dialog, nullptr);
        dialog->start();
        Component* container = dialog->find(2);
        for (const auto& testCase : cases) {
            SCOPED_TRACE(testCase.vertical * 10 + testCase.horizontal);
            if (kind == "border") {
                auto* border = interfaceOf<componentinterface::Border>(container);
                border->setVAlign(static_cast<componentinterface::Border::Alignment>(testCase.vertical));
                border->setHAlign(static_cast<componentinterface::Border::Alignment>(testCase.horizontal));
            } else {
                auto* list = interfaceOf<componentinterface::List>(container);
                list->setVAlign(testCase.vertical);
                list->setHAlign(testCase.horizontal);
            }
            settle();
            EXPECT_EQ(widgetOf(container)->size(),
                      QSize(testCase.expected.width(), testCase.expected.height()));
            EXPECT_EQ(placeOf(widgetOf(dialog->find(3)), widgetOf(container)).topLeft(),
                      testCase.expected.topLeft());
        }
    }
}

// The frame look changes at once, started or not; "none" only drops the shape and "thin" keeps the
// mid-line width; an unknown style is stored but draws nothing different.
TEST_F(ContainerLayoutTest, FrameLooksFollowTheStyle) {
    struct Look {
        QFrame::Shape shape;
        QFrame::Shadow shadow;
        int lineWidth;
        int midLineWidth;
    };
    const struct {
        int style;
        Look look;
    } steps[] = {
        {0, {QFrame::Panel, QFrame::Raised, 2, 1}},  {2, {QFrame::Box, QFrame::Plain, 1, 1}},
        {1, {QFrame::NoFrame, QFrame::Plain, 1, 1}}, {3, {QFrame::Panel, QFrame::Sunken, 2, 1}},
        {7, {QFrame::Panel, QFrame::Sunken, 2, 1}},
    };
    const auto lookOf = [](const QWidget* widget) {
        const auto* frame = static_cast<const QFrame*>(widget);
        return Look{frame->frameShape(), frame->frameShadow(), frame->lineWidth(), frame->midLineWidth()};
    };
    const auto expectLook = [](const Look& actual, const Look& expected) {
        EXPECT_EQ(actual.shape, expected.shape);
        EXPECT_EQ(actual.shadow, expected.shadow);
        EXPECT_EQ(actual.lineWidth, expected.lineWidth);
        EXPECT_EQ(actual.midLineWidth, expected.midLineWidth);
    };

    const ComponentPtr border = build("<border/>");
    const ComponentPtr list = build("<list/>");
    expectLook(lookOf(widgetOf(border.get())), {QFrame::Panel, QFrame::Raised, 2, 1});
    expectLook(lookOf(widgetOf(list.get())), {QFrame::NoFrame, QFrame::Plain, 1, 0});
    for (const auto& step : steps) {
        SCOPED_TRACE(step.style);
        interfaceOf<componentinterface::Border>(border.get())
            ->setStyle(static_cast<componentinterface::Border::Style>(step.style));
        interfaceOf<componentinterface::List>(list.get())
            ->setStyle(static_cast<componentinterface::List::Style>(step.style));
        expectLook(lookOf(widgetOf(border.get())), step.look);
        expectLook(lookOf(widgetOf(list.get())), step.look);
        EXPECT_EQ(interfaceOf<componentinterface::List>(list.get())->getStyle(), step.style);
    }
}

// Setters before start only store; start builds a fresh layout from what is stored, and setters
// while started reach it at once.
TEST_F(ContainerLayoutTest, ListSettingsReachTheLayoutWhileStarted) {
    const ComponentPtr list = build(R"(<list id="1" visible="no"><tag id="2"/><tag id="3"/></list>)");
    ASSERT_NE(list, nullptr);
    auto* settings = interfaceOf<componentinterface::List>(list.get());
    QWidget* frame = widgetOf(list.get());
    settings->setOrientation(componentinterface::List::OrientationHorizontal);
    settings->setPadding(1, 2, 3, 4);
    EXPECT_EQ(frame->layout(), nullptr);

    list->start();
    auto* layout = qobject_cast<QBoxLayout*>(frame->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_STREQ(layout->metaObject()->className(), "kiv::gui::qt::QBoxLayoutLimited");
    EXPECT_EQ(layout->direction(), QBoxLayout::LeftToRight);
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 1, 2, 3));
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->sizeConstraint(), QLayout::SetMinAndMaxSize);
    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->widget(), widgetOf(list->find(2)));
    EXPECT_EQ(layout->itemAt(1)->widget(), widgetOf(list->find(3)));
    // Hidden by its own flag, while its children run.
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(list->find(3)->isStarted());

    settings->setOrientation(componentinterface::List::OrientationVertical);
    EXPECT_EQ(layout->direction(), QBoxLayout::TopToBottom);
    settings->setPadding(componentinterface::List::DirectionTop, 9);
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 9, 2, 3));
    settings->setVAlign(componentinterface::List::AlignCenter);
    settings->setHAlign(componentinterface::List::AlignEnd);
    EXPECT_EQ(layout->alignment(), Qt::AlignVCenter | Qt::AlignRight);

    list->stop();
    EXPECT_EQ(frame->layout(), nullptr);
    EXPECT_FALSE(list->find(2)->isStarted());
    EXPECT_EQ(settings->getOrientation(), componentinterface::List::OrientationVertical);
    const util::xml::Element written = list->serialize();
    EXPECT_EQ(written.getAttribute("padding"), "4 9 2 3");
    EXPECT_EQ(written.getAttribute("valign"), "center");
    EXPECT_EQ(written.getAttribute("halign"), "right");
}

TEST_F(ContainerLayoutTest, GroupShowsItsTitleAndLaysOutItsChildInsideThePadding) {
    const ComponentPtr group = build(
        R"(<group id="1" label="Wheels" padding="1 2 3 4" minwidth="50" valign="center" halign="right"><tag/></group>)");
    ASSERT_NE(group, nullptr);
    auto* box = static_cast<QGroupBox*>(widgetOf(group.get()));
    EXPECT_EQ(box->title(), "Wheels");
    EXPECT_FALSE(box->isFlat());
    EXPECT_FALSE(box->isCheckable());

    MessageRecorder recorder;
    recorder.listenTo(group.get());
    group->start();
    group->start();
    EXPECT_EQ(recorder.lifecycle(),
              (std::vector<MessageRecorder::Entry>{
                  {0x4000, 1}, {0x4001, 1}, {0x4002, 1}, {0x4003, 1}, {0x4000, 1}, {0x4001, 1}}));
    const auto* layout = qobject_cast<gui::qt::QBoxLayoutLimited*>(box->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(1, 2, 3, 4));
    EXPECT_EQ(layout->alignment(), Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_EQ(layout->minimumLimit(), QSize(50, 0));
    EXPECT_EQ(layout->maximumLimit(), QSize(16777215, 16777215));
    EXPECT_EQ(layout->count(), 1);

    group->setLabel("Brakes");
    EXPECT_EQ(box->title(), "Brakes");
    EXPECT_EQ(group->getLabel(), "Brakes");
    interfaceOf<componentinterface::Group>(group.get())
        ->setPadding(componentinterface::Group::DirectionLeft, 7);
    EXPECT_EQ(layout->contentsMargins(), QMargins(7, 2, 3, 4));
    group->stop();
    EXPECT_EQ(box->layout(), nullptr);
    EXPECT_EQ(interfaceOf<componentinterface::Group>(group.get())
                  ->getPadding(componentinterface::Group::DirectionLeft),
              7);
}

// The first and last column where the band of rows holds a pixel darker than its top-left one.
std::pair<int, int> inkColumns(const QImage& image, int rows) {
    const int paper = qGray(image.pixel(0, 0));
    int first = image.width();
    int last = -1;
    for (int y = 0; y < std::min(rows, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < paper - 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// A title ending in a narrow glyph is drawn whole: its ink is as wide as the same text drawn freely.
TEST_F(ContainerLayoutTest, AGroupTitleIsDrawnToItsLastGlyph) {
    const QString title = "Spinner: Spread Angle (degrees)";
    const ComponentPtr dialog = build(R"(<dialog width="400" height="120"><group id="2" label=")" +
                                      title.toStdString() + R"("><tag/></group></dialog>)");
    ASSERT_NE(dialog, nullptr);
    dialog->start();
    settle();
    QWidget* box = widgetOf(dialog->find(2));
    const QFontMetrics metrics(box->font());
    const QImage drawn = box->grab().toImage();

    QImage free(metrics.horizontalAdvance(title) + 20, metrics.height(), QImage::Format_RGB32);
    free.fill(Qt::white);
    QPainter painter(&free);
    painter.setFont(box->font());
    painter.setPen(Qt::black);
    painter.drawText(10, metrics.ascent(), title);
    painter.end();

    const auto [first, last] = inkColumns(drawn, metrics.height());
    const auto [freeFirst, freeLast] = inkColumns(free, metrics.height());
    ASSERT_GE(last, first);
    EXPECT_GE(last - first, freeLast - freeFirst - 1);
}

} // namespace
} // namespace kiv::gui::testkind
