/*
 * Checks the list box through its interface, its QListWidget and its serialized form. The rows on
 * show and the items written back are compared separately after a change, because an edit has to
 * reach both. Messages are read from the fixture's recorder as pairs of a code and the sender's
 * id, and tests clear it between steps to look at one action alone.
 */
#include "ControlFixture.h"

#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/util/xml/Element.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::ListBox;
using Entry = MessageRecorder::Entry;

constexpr int indexChanged = ListBox::IndexChanged;
constexpr int doubleClicked = ListBox::DoubleClicked;

class ListBoxTest : public ControlFixture {
protected:
    // The id is fixed at 3, which is why each expected message below carries a 3.
    ListBox* placeList(const std::string& items) {
        return placeAs<ListBox>("<listbox id=\"3\">" + items + "</listbox>");
    }

    // A cast across the object's base classes: the interface and the Qt widget are two sides of
    // one object. It gives null if the object is not a QListWidget.
    static QListWidget* widgetOf(ListBox* list) { return dynamic_cast<QListWidget*>(list); }

    static std::vector<std::string> shownItems(ListBox* list) {
        std::vector<std::string> texts;
        for (int index = 0; index < list->getItems(); ++index) {
            texts.push_back(list->getItem(index));
        }
        return texts;
    }

    // The texts of the written "item" elements, and whether each has a text child.
    static std::vector<std::string> writtenItems(ListBox* list) {
        const util::xml::Element written = dynamic_cast<Component*>(list)->serialize();
        std::vector<std::string> texts;
        // The index counts "item" elements alone, so other children of the written element do not
        // shift it.
        for (int index = 0; index < written.findCount("item"); ++index) {
            texts.push_back(written.find("item", index).getText());
        }
        return texts;
    }
};

TEST_F(ListBoxTest, AnEmptyListHasNoCurrentRow) {
    ListBox* list = placeList("");
    EXPECT_EQ(list->getItems(), 0);
    EXPECT_EQ(list->getCurrentIndex(), -1);
    EXPECT_EQ(list->getCurrentText(), "");
    // A row that does not exist reads as empty text, the same as a row without text, so getItems
    // has to tell the two apart.
    EXPECT_EQ(list->getItem(0), "");
    EXPECT_TRUE(writtenItems(list).empty());
}

TEST_F(ListBoxTest, ItemsRoundTripInRowOrderAndAnItemWithoutTextStaysEmpty) {
    ListBox* list = placeList("<item>a</item><item/><item>c</item>");
    EXPECT_EQ(shownItems(list), (std::vector<std::string>{"a", "", "c"}));
    const util::xml::Element written = dynamic_cast<Component*>(list)->serialize();
    ASSERT_EQ(written.findCount("item"), 3);
    // The item without text is written as a bare element, not as one holding an empty text child.
    EXPECT_TRUE(written.find("item", 1).children.empty());
    EXPECT_FALSE(written.isAttribute("editable"));
}

TEST_F(ListBoxTest, InsertPlacesTheRowAndRefusesPositionsPastTheEnd) {
    ListBox* list = placeList("<item>b</item>");
    // Position -1 appends, giving b, c. Inserting at 0 gives a, b, c. With three rows, 4 is past
    // the end and is refused, while 3 equals the count and appends d.
    list->insert("c", -1);
    list->insert("a", 0);
    list->insert("z", 4);
    list->insert("d", 3);
    const std::vector<std::string> expected = {"a", "b", "c", "d"};
    EXPECT_EQ(shownItems(list), expected);
    EXPECT_EQ(writtenItems(list), expected);
}

TEST_F(ListBoxTest, RemoveTakesTheRowOutOfBothListsAndRefusesPositionsOutside) {
    ListBox* list = placeList("<item>a</item><item>b</item><item>c</item>");
    // The two refused positions come first, while three rows are there, so 3 is the nearest
    // position past the end.
    list->remove(-1);
    list->remove(3);
    list->remove(1);
    const std::vector<std::string> expected = {"a", "c"};
    EXPECT_EQ(shownItems(list), expected);
    EXPECT_EQ(writtenItems(list), expected);
}

TEST_F(ListBoxTest, EveryChangeOfTheCurrentRowIsReportedOnce) {
    ListBox* list = placeList("<item>a</item><item>b</item><item>c</item>");
    // Nothing is current at first, so selecting row 0 already counts as a change. Selecting row 2
    // again does not, which leaves two messages for three calls.
    list->select(0);
    list->select(2);
    list->select(2);
    EXPECT_EQ(list->getCurrentText(), "c");
    EXPECT_EQ(kindMessages(), std::vector<Entry>(2, Entry{indexChanged, 3}));

    recorder.entries.clear();
    // Removing the current last row moves the choice to row 1 and reports it. Clearing then
    // reports once more, not once for each row removed.
    list->remove(2);
    EXPECT_EQ(list->getCurrentIndex(), 1);
    list->clear();
    EXPECT_EQ(list->getCurrentIndex(), -1);
    EXPECT_TRUE(writtenItems(list).empty());
    EXPECT_EQ(kindMessages(), std::vector<Entry>(2, Entry{indexChanged, 3}));
}

TEST_F(ListBoxTest, SelectByTextTakesTheFirstExactMatch) {
    ListBox* list = placeList("<item>a</item><item>b</item><item>a</item><item>ABC</item><item>abc </item>");
    list->select(1);
    // "ABC" differs in case and "abc " by a trailing space, so neither matches, and the failed
    // select leaves row 1 current.
    EXPECT_FALSE(list->contains("abc"));
    EXPECT_FALSE(list->select("abc"));
    EXPECT_EQ(list->getCurrentIndex(), 1);
    EXPECT_TRUE(list->select("a"));
    EXPECT_EQ(list->getCurrentIndex(), 0);
    // Selecting by position returns true even for a row that does not exist and leaves no row
    // current, so its result does not tell whether a row was found.
    EXPECT_TRUE(list->select(9));
    EXPECT_EQ(list->getCurrentIndex(), -1);
}

TEST_F(ListBoxTest, ADoubleClickOnAnotherRowMakesItCurrentFirst) {
    ListBox* list = placeList("<item>a</item><item>b</item>");
    // The row's rectangle is used below, so the list has to be shown and laid out first. That
    // rectangle is in viewport coordinates, hence the clicks go to the viewport.
    showWindow();
    list->select(0);
    recorder.entries.clear();
    QListWidget* widget = widgetOf(list);
    const QPoint rowCentre = widget->visualItemRect(widget->item(1)).center();
    // Qt delivers a double click as a click followed by the double-click event.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre);
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre);
    // The first click changes the row, so a listener that handles the double click already finds
    // the new row current.
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{indexChanged, 3}, {doubleClicked, 3}}));
    EXPECT_EQ(list->getCurrentText(), "b");
}

TEST_F(ListBoxTest, Utf8TextsReadBackUnchanged) {
    const std::string name = "Bj\xC3\xB6rn \xE2\x82\xAC";
    ListBox* list = placeList("");
    list->insert("\xC3\xA9", -1);
    list->insert(name, -1);
    // Looks at the widget itself, because reading back alone proves too little: bytes wrongly
    // taken as two Latin-1 characters could be converted back the same way and still match.
    EXPECT_EQ(widgetOf(list)->item(0)->text(), QString(QChar(0xE9)));
    EXPECT_EQ(list->getItem(0), "\xC3\xA9");
    EXPECT_TRUE(list->select(name));
    EXPECT_EQ(list->getCurrentText(), name);
    EXPECT_EQ(writtenItems(list), (std::vector<std::string>{"\xC3\xA9", name}));
}

} // namespace

} // namespace kiv::gui::testkind
