#include "AdapterFixture.h"
#include "ModalDriver.h"

#include "kiv/gui/component/qt/PopupMenu.h"
#include "kiv/util/xml/Element.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

using PopupMenuTest = AdapterFixture;

constexpr const char* tagWithMenu =
    R"(<tag id="1"><popup label="Tools"><item label="Three" id="3"/><separator/>)"
    R"(<popup label="More"><item label="Seven" id="7"/></popup><item label="Unnumbered"/>)"
    R"(<item label="Negative" id="-5"/><item label="Twelve" id="12abc"/><item label="Blank" id=""/>)"
    R"(<unknown label="Ignored" id="8"/></popup></tag>)";

std::vector<std::string> entriesOf(const QMenu* menu) {
    std::vector<std::string> entries;
    for (const QAction* action : menu->actions()) {
        entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return entries;
}

// Right-clicks the component's widget and, in the menu that opens, walks the labels (opening
// submenus on the way) and chooses the last; an empty path dismisses the menu.
bool rightClickAndChoose(Component* component, const QStringList& path) {
    int step = 0;
    ModalDriver driver(ModalDriver::Target::Popup, [&](QWidget* shown) {
        auto* menu = qobject_cast<QMenu*>(shown);
        if (step == path.size()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return true;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == path[step]) {
                menu->setActiveAction(action);
                if (++step == path.size()) {
                    QTest::keyClick(menu, Qt::Key_Return);
                    return true;
                }
                QTest::keyClick(menu, Qt::Key_Right);
                return false;
            }
        }
        return false;
    });
    auto* widget = static_cast<QWidget*>(component->getHandle());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    release.ignore();
    const bool consumed = QApplication::sendEvent(widget, &release);
    EXPECT_TRUE(driver.isDone());
    return consumed && release.isAccepted();
}

TEST_F(PopupMenuTest, APopupElementBuildsItsMenuThenItsNestedMenus) {
    const util::xml::Element popup = util::xml::Element(tagWithMenu).find("popup");
    component::qt::PopupItemIDs ids;
    std::vector<QMenu*> menus = component::qt::makePopupMenus(popup, ids);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0]->title(), "Tools");
    EXPECT_EQ(entriesOf(menus[0]),
              (std::vector<std::string>{"Three", "-", "More", "Unnumbered", "Negative", "Twelve", "Blank"}));
    EXPECT_EQ(menus[0]->actions()[2]->menu(), menus[1]);
    EXPECT_EQ(entriesOf(menus[1]), (std::vector<std::string>{"Seven"}));

    std::vector<int> itemIDs;
    for (const QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (ids.count(action) != 0) {
                itemIDs.push_back(ids[action]);
            }
        }
    }
    EXPECT_EQ(itemIDs, (std::vector<int>{3, -1, -5, 12, -1, 7}));
    for (auto menu = menus.rbegin(); menu != menus.rend(); ++menu) {
        delete *menu;
    }

    EXPECT_TRUE(
        component::qt::makePopupMenus(util::xml::Element(R"(<menu><item id="1"/></menu>)"), ids).empty());
}

TEST_F(PopupMenuTest, AChosenItemIsReportedWithItsIdWhenItHasOne) {
    const ComponentPtr tag = build(tagWithMenu);
    const struct {
        QStringList path;
        std::vector<std::string> messages;
    } cases[] = {
        {{"Three"}, {"popupItemChosen 3"}},
        {{"More", "Seven"}, {"popupItemChosen 7"}},
        {{"Twelve"}, {"popupItemChosen 12"}},
        {{"Unnumbered"}, {}},
        {{"Negative"}, {}},
        {{"Blank"}, {}},
        {{}, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path.join("/").toStdString());
        EventLog log;
        log.listenTo(tag.get());
        EXPECT_TRUE(rightClickAndChoose(tag.get(), testCase.path)) << "the release is consumed";
        EXPECT_EQ(log.entries, testCase.messages);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(PopupMenuTest, AComponentOpensOnlyItsOwnMenu) {
    const ComponentPtr root =
        build(R"(<panel id="1"><popup><item label="Parent's" id="1"/></popup><tag id="2"/></panel>)");
    root->start();
    Component* tag = root->find(2);
    EXPECT_EQ(tag->getPopupMenu().find("item").getAttribute("label"), "Parent's");
    EventLog tagLog;
    tagLog.listenTo(tag);
    EventLog panelLog;
    panelLog.listenTo(root.get());

    // The tag leaves the click to its widget's own handling, and Qt passes it on to the panel.
    EXPECT_TRUE(rightClickAndChoose(tag, {"Parent's"}));
    EXPECT_TRUE(tagLog.entries.empty());
    EXPECT_EQ(panelLog.entries, (std::vector<std::string>{"popupItemChosen 1"}));

    panelLog.entries.clear();
    tag->setPopupMenu(util::xml::Element(R"(<list><item label="Not a popup" id="4"/></list>)"));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    release.ignore();
    EXPECT_TRUE(QApplication::sendEvent(static_cast<QWidget*>(tag->getHandle()), &release));
    EXPECT_TRUE(release.isAccepted()) << "a popup element of another name still takes the click";
    EXPECT_TRUE(tagLog.entries.empty());
    EXPECT_TRUE(panelLog.entries.empty());
}

} // namespace
} // namespace kiv::gui::testkind
