/*
 * Checks how components and their Qt widgets stay in step: messages on start, stop and
 * destruction, places in the parent's layout, visibility and enabled flags, size limits, focus,
 * tooltips and painting. The tests build components from XML, act on the component or send events
 * to its widget, and then look at the other side. An event log attached as a listener records the
 * messages in the order they arrive. Whether a component has been started matters throughout,
 * because it decides whether its own flags or its widget answer a question.
 */
#include "AdapterFixture.h"

#include "kiv/gui/Component.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QMoveEvent>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using WidgetAdapterTest = AdapterFixture;

// Ids follow the order of the children, so an expected list of ids reads as the layout order.
constexpr const char* threeTags = R"(<panel id="1"><tag id="2"/><tag id="3"/><tag id="4"/></panel>)";

// The log without the size and position messages that Qt's own layout work adds.
std::vector<std::string> lifecycleOf(const EventLog& log) {
    std::vector<std::string> kept;
    std::copy_if(log.entries.begin(), log.entries.end(), std::back_inserter(kept),
                 [](const std::string& entry) {
                     // A search backwards from position 0 can match only at the very start, so
                     // this tests for a prefix.
                     return entry.rfind("start", 0) == 0 || entry.rfind("stop", 0) == 0 ||
                            entry.rfind("destroying", 0) == 0;
                 });
    return kept;
}

// The components whose widgets the panel's layout holds, in layout order, by id.
std::vector<int> laidOut(const Component* root) {
    // Finds the owner of each layout item by comparing widget pointers. The root has to be a
    // Panel; one without a layout gives an empty list.
    std::vector<int> ids;
    const auto* panel = dynamic_cast<const Panel*>(root);
    for (int index = 0; panel->boxLayout() != nullptr && index < panel->boxLayout()->count(); ++index) {
        for (int child = 0; child < root->getChildCount(); ++child) {
            if (root->getChild(child)->getHandle() == panel->boxLayout()->itemAt(index)->widget()) {
                ids.push_back(root->getChild(child)->getID());
            }
        }
    }
    return ids;
}

TEST_F(WidgetAdapterTest, StartAndStopSendTheirMessagesAroundTheChildren) {
    ComponentPtr root = build(threeTags);
    EventLog log;
    log.listenToTree(root.get());

    // A parent's two messages enclose those of its children, which start in order. Stopping below
    // encloses them in the same way but runs through the children backwards.
    root->start();
    EXPECT_EQ(lifecycleOf(log),
              (std::vector<std::string>{"startBegins 1", "startBegins 2", "startEnded 2", "startBegins 3",
                                        "startEnded 3", "startBegins 4", "startEnded 4", "startEnded 1"}));
    EXPECT_TRUE(root->isStarted());
    EXPECT_TRUE(widgetOf(root->find(3))->isVisible());

    log.entries.clear();
    // Starting a component that is already started stops it first, so its messages come in two
    // pairs.
    root->find(3)->start();
    EXPECT_EQ(lifecycleOf(log),
              (std::vector<std::string>{"stopBegins 3", "stopEnded 3", "startBegins 3", "startEnded 3"}));

    log.entries.clear();
    root->stop();
    // The second call finds the component stopped and must send nothing.
    root->stop();
    EXPECT_EQ(lifecycleOf(log),
              (std::vector<std::string>{"stopBegins 1", "stopBegins 4", "stopEnded 4", "stopBegins 3",
                                        "stopEnded 3", "stopBegins 2", "stopEnded 2", "stopEnded 1"}));
    EXPECT_FALSE(widgetOf(root.get())->isVisible());

    log.entries.clear();
    // The children report before their parent, the last one first. The log is still alive here to
    // hear it.
    root.reset();
    EXPECT_EQ(lifecycleOf(log),
              (std::vector<std::string>{"destroying 4", "destroying 3", "destroying 2", "destroying 1"}));
}

TEST_F(WidgetAdapterTest, AStartingChildIsLaidOutAtItsIndex) {
    const ComponentPtr root = build(threeTags);
    root->start();
    EXPECT_EQ(laidOut(root.get()), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(widgetOf(root->find(2))->parentWidget(), widgetOf(root.get()));

    // Stopping takes the widget out of the layout, and starting puts it back in its old place, in
    // front of its siblings and not behind them.
    root->find(2)->stop();
    EXPECT_EQ(laidOut(root.get()), (std::vector<int>{3, 4}));
    root->find(2)->start();
    EXPECT_EQ(laidOut(root.get()), (std::vector<int>{2, 3, 4}));

    for (const int id : {2, 3, 4}) {
        root->find(id)->stop();
    }
    EXPECT_EQ(laidOut(root.get()), (std::vector<int>{}));
    // Index 2 in an empty layout goes to the end.
    root->find(4)->start();
    EXPECT_EQ(laidOut(root.get()), (std::vector<int>{4}));
    // With only 4 laid out, 2 goes in at index 0 and 3 then at index 1, which restores the order
    // although 4 was started first.
    root->find(2)->start();
    root->find(3)->start();
    EXPECT_EQ(laidOut(root.get()), (std::vector<int>{2, 3, 4}));
}

TEST_F(WidgetAdapterTest, AStoppedComponentReportsItsFlagsAndAStartedOneItsWidget) {
    const ComponentPtr root = build(R"(<panel><tag id="2" visible="no"/><tag id="3" enabled="no"/></panel>)");
    Component* hidden = root->find(2);
    Component* disabled = root->find(3);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(disabled->isEnabled()) << "the panel's own enabled state must not overwrite its child's";
    EXPECT_FALSE(widgetOf(disabled)->isEnabled());

    root->start();
    EXPECT_FALSE(widgetOf(hidden)->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    // Once started, the change must reach the widget and not only the flag.
    hidden->setVisibility(true, false);
    EXPECT_TRUE(widgetOf(hidden)->isVisible());
    EXPECT_TRUE(hidden->isVisible());
    // Started, Qt decides: a disabled parent widget disables the child's, whatever the flags say.
    widgetOf(root.get())->setEnabled(false);
    EXPECT_FALSE(hidden->isEnabled());
    // Taken back, so that the next two checks see the effect of enable alone.
    widgetOf(root.get())->setEnabled(true);
    root->enable(false, false);
    EXPECT_FALSE(widgetOf(hidden)->isEnabled());
    EXPECT_FALSE(hidden->isEnabled());

    root->stop();
    EXPECT_FALSE(widgetOf(hidden)->isVisible());
    // The flag set to visible while running has outlived the stop, although the widget itself is
    // hidden now.
    EXPECT_TRUE(hidden->isVisible()) << "the component's own flags while stopped";
    hidden->setVisibility(false, false);
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(WidgetAdapterTest, SizesAreClampedToWhatQtAccepts) {
    const ComponentPtr root = build(R"(<panel minwidth="30" width="50" height="20"><tag id="2"/></panel>)");
    Component* tag = root->find(2);
    // 16777215 is the largest size Qt allows a widget, and it also serves as the limit when none
    // is given.
    EXPECT_EQ(tag->getMaxSize(), (Component::Coordinate{16777215, 16777215}));
    EXPECT_EQ(tag->serialize().getAttribute("maxwidth"), "16777215");
    EXPECT_EQ(widgetOf(tag)->minimumSizeHint(), QSize(1, 1));
    EXPECT_EQ(widgetOf(root.get())->sizeHint(), QSize(50, 20));
    // The width comes from minwidth; no minimum height was given, so it falls back to 1.
    EXPECT_EQ(widgetOf(root.get())->minimumSizeHint(), QSize(30, 1));

    // 0x4FFFFFFF lies far above Qt's limit and is cut down to it, while the height of 20 passes
    // unchanged. Each direction is clamped by itself.
    tag->setMaxSize({0x4FFFFFFF, 20});
    EXPECT_EQ(tag->getMaxSize(), (Component::Coordinate{16777215, 20}));
    EXPECT_EQ(widgetOf(tag)->maximumSize(), QSize(16777215, 20));

    root->start();
    auto* panel = dynamic_cast<Panel*>(root.get());
    root->setMinSize({40, 10});
    root->setMaxSize({0x4FFFFFFF, 300});
    // A started panel has to hand new limits on to its layout as well as to its widget.
    EXPECT_EQ(panel->boxLayout()->minimumLimit(), QSize(40, 10));
    EXPECT_EQ(panel->boxLayout()->maximumLimit(), QSize(16777215, 300));
    EXPECT_EQ(widgetOf(root.get())->minimumSize(), QSize(40, 10));
}

TEST_F(WidgetAdapterTest, ResizingAStartedWidgetReportsTheNewSize) {
    const ComponentPtr tag = build(R"(<tag id="5"/>)");
    tag->start();
    EventLog log;
    log.listenTo(tag.get());
    tag->setSize({70, 30});
    // A single call is heard three times; the test pins that number down.
    EXPECT_EQ(log.entries, (std::vector<std::string>(3, "sizeChanged 5")));
    EXPECT_EQ(tag->getSize(), (Component::Coordinate{70, 30}));
    EXPECT_EQ(widgetOf(tag.get())->size(), QSize(70, 30));
}

TEST_F(WidgetAdapterTest, FocusChangesAndMovesAreReported) {
    const ComponentPtr tag = build(R"(<tag id="5"/>)");
    EventLog log;
    log.listenTo(tag.get());
    // The events are sent straight to the widget, so the test needs neither a visible window nor
    // the real focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(widgetOf(tag.get()), &focusIn);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(widgetOf(tag.get()), &focusOut);
    QMoveEvent move(QPoint(12, 34), QPoint(0, 0));
    QApplication::sendEvent(widgetOf(tag.get()), &move);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"focusGained 5", "focusLost 5", "positionChanged 5",
                                                     "positionChanged 5"}));
    // The widget itself was never moved, so the position is the one carried by the event.
    EXPECT_EQ(tag->getPosition(), (Component::Coordinate{12, 34}));
}

TEST_F(WidgetAdapterTest, ATooltipShownElsewhereAppearsWhileThePointerIsOver) {
    const ComponentPtr root = build(
        R"(<panel><tag id="5" tooltipid="9"><tooltip>Throttle</tooltip></tag><tag id="6"><tooltip>Own</tooltip></tag>)"
        R"(<tag id="9"/></panel>)");
    Component* source = root->find(5);
    // The cast relies on a tag's widget being a QLabel.
    auto* display = static_cast<QLabel*>(widgetOf(root->find(9)));
    // With a tooltipid the text goes to component 9, so the widget's own tooltip must stay empty
    // or it would appear twice. Component 6 names no other place and keeps its own.
    EXPECT_EQ(widgetOf(source)->toolTip(), "");
    EXPECT_EQ(widgetOf(root->find(6))->toolTip(), "Own");
    EventLog log;
    log.listenTo(source);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widgetOf(source), &enter);
    EXPECT_EQ(display->text(), "Throttle");
    EXPECT_EQ(root->find(9)->getLabel(), "Throttle");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widgetOf(source), &leave);
    EXPECT_EQ(display->text(), "");
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pointerEntered 5", "pointerLeft 5"}));
}

TEST_F(WidgetAdapterTest, TheHighlightTintsThePaintedBackground) {
    const ComponentPtr tag = build(R"(<tag><background type="color" r="255"/></tag>)");
    tag->setSize({20, 20});
    EXPECT_EQ(widgetOf(tag.get())->grab().toImage().pixelColor(10, 10), QColor(255, 0, 0));

    tag->highlight(true);
    const QColor tinted = widgetOf(tag.get())->grab().toImage().pixelColor(10, 10);
    // Red is 0.7 * 255 + 30 = 208.5, green 0 + 30 and blue 0 + 76.5, within a tolerance of 3 for
    // rounding.
    EXPECT_NEAR(tinted.red(), 208, 3);
    EXPECT_NEAR(tinted.green(), 30, 3);
    EXPECT_NEAR(tinted.blue(), 77, 3);
}

TEST_F(WidgetAdapterTest, ADetachedChildLeavesItsFormerParentsWidget) {
    ComponentPtr root = build(threeTags);
    root->start();
    // The operator takes the child out of the root, and the new pointer becomes its owner. Leaving
    // also stops the child and clears its widget's parent, because a Qt parent deletes its child
    // widgets along with itself.
    ComponentPtr detached(*root >> root->find(3));
    EXPECT_FALSE(detached->isStarted());
    EXPECT_EQ(widgetOf(detached.get())->parentWidget(), nullptr);
    EXPECT_EQ(laidOut(root.get()), (std::vector<int>{2, 4}));

    // The former parent's widget must not take the detached component with it.
    root.reset();
    EXPECT_EQ(detached->getID(), 3);
}

} // namespace
} // namespace kiv::gui::testkind
