/*
 * Checks the items, selection, editable text and messages of a combo box. Two lists are compared
 * throughout: the items the box shows and the items it serializes. insert, remove and clear change
 * both, but an entry typed by the user joins the shown list alone. Selecting through the interface
 * is quiet, while keyboard input is reported in a fixed order: text, then index, then activation.
 * Tests that send keys call showWindow() first.
 */
#include "ControlFixture.h"
#include "ModalDriver.h"

#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/util/xml/Element.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::ComboBox;
using Entry = MessageRecorder::Entry;

constexpr int indexChanged = ComboBox::IndexChanged;
constexpr int textChanged = ComboBox::TextChanged;
constexpr int activated = ComboBox::Activated;

const std::string threeItems = "<item>low</item><item>mid</item><item>high</item>";

class ComboBoxTest : public ControlFixture {
protected:
    // The given attributes follow the built-in id of 7, so passing another id puts a second one in
    // the tag; the messages then carry the later value.
    ComboBox* placeBox(const std::string& attributes, const std::string& items = threeItems) {
        return placeAs<ComboBox>("<combobox id=\"7\" " + attributes + ">" + items + "</combobox>");
    }

    static QComboBox* widgetOf(ComboBox* box) { return dynamic_cast<QComboBox*>(box); }

    // Reads the items out of the serialized markup, as a saved layout would hold them, independent
    // of what the widget shows.
    static std::vector<std::string> writtenItems(ComboBox* box) {
        const util::xml::Element written = dynamic_cast<Component*>(box)->serialize();
        std::vector<std::string> texts;
        for (int index = 0; index < written.findCount("item"); ++index) {
            texts.push_back(written.find("item", index).getText());
        }
        return texts;
    }

    // Reads the items through the interface; getItems() is the count, getItem() the text at an
    // index.
    static std::vector<std::string> shownItems(ComboBox* box) {
        std::vector<std::string> texts;
        for (int index = 0; index < box->getItems(); ++index) {
            texts.push_back(box->getItem(index));
        }
        return texts;
    }
};

// A box with items starts on index 0 and an empty one on -1. The flag is accepted as the exact
// word "yes"; "Yes" and "true" leave the box plain and are not written back.
TEST_F(ComboBoxTest, ItemsAndTheEditableFlagRoundTripButTheSelectionIsNotWritten) {
    ComboBox* box = placeBox("editable=\"yes\"");
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"low", "mid", "high"}));
    EXPECT_EQ(box->getCurrentIndex(), 0);
    EXPECT_TRUE(box->isEditable());
    box->select(2);
    const util::xml::Element written = dynamic_cast<Component*>(box)->serialize();
    EXPECT_EQ(written.getAttribute("editable"), "yes");
    EXPECT_EQ(writtenItems(box), (std::vector<std::string>{"low", "mid", "high"}));

    for (const char* word : {"no", "Yes", "true"}) {
        ComboBox* plain = placeBox(std::string("editable=\"") + word + "\"", "");
        EXPECT_FALSE(plain->isEditable()) << word;
        EXPECT_FALSE(dynamic_cast<Component*>(plain)->serialize().isAttribute("editable")) << word;
        EXPECT_EQ(plain->getCurrentIndex(), -1);
    }
    EXPECT_TRUE(kindMessages().empty());
}

// From b, an insert at -1 appends c, one at 0 puts a in front, and one at 10, past the end,
// appends d: a, b, c, d. Removing at -1 or 4 does nothing, and removing at 1 drops b. Reading
// outside the list gives an empty text.
TEST_F(ComboBoxTest, InsertAndRemoveChangeBothListsAlikeAndRefuseWhatIsOutside) {
    ComboBox* box = placeBox("", "<item>b</item>");
    box->insert("c", -1);
    box->insert("a", 0);
    box->insert("d", 10);
    box->remove(-1);
    box->remove(4);
    box->remove(1);
    const std::vector<std::string> expected = {"a", "c", "d"};
    EXPECT_EQ(shownItems(box), expected);
    EXPECT_EQ(writtenItems(box), expected);
    EXPECT_EQ(box->getItem(-1), "");
    EXPECT_EQ(box->getItem(3), "");
    EXPECT_TRUE(kindMessages().empty());
}

// An index past the end deselects, giving -1, and still returns true. A text is matched with its
// case and the first match wins, so "mid" gives 0 and not 2. A text that is not found returns
// false and keeps the selection.
TEST_F(ComboBoxTest, SelectingByIndexOrTextIsQuiet) {
    ComboBox* box = placeBox("", "<item>mid</item><item>Mid</item><item>mid</item>");
    EXPECT_TRUE(box->select(5));
    EXPECT_EQ(box->getCurrentIndex(), -1);
    EXPECT_TRUE(box->select("mid"));
    EXPECT_EQ(box->getCurrentIndex(), 0);
    EXPECT_TRUE(box->select("Mid"));
    EXPECT_EQ(box->getCurrentIndex(), 1);
    EXPECT_FALSE(box->select("MID"));
    EXPECT_FALSE(box->contains("MID"));
    EXPECT_EQ(box->getCurrentIndex(), 1);
    EXPECT_FALSE(box->hasCustomText());
    box->clear();
    EXPECT_EQ(box->getCurrentIndex(), -1);
    EXPECT_TRUE(writtenItems(box).empty());
    EXPECT_TRUE(kindMessages().empty());
}

// In an editable box a text that is no item is taken as it is. The index stays at 0, so
// hasCustomText() is what tells that the text shown is not that item.
TEST_F(ComboBoxTest, AnEditableBoxShowsATextThatIsNoItemAsCustomText) {
    ComboBox* box = placeBox("editable=\"yes\"");
    EXPECT_FALSE(box->hasCustomText());
    EXPECT_TRUE(box->select("other"));
    EXPECT_EQ(box->getCurrentText(), "other");
    EXPECT_EQ(box->getCurrentIndex(), 0);
    EXPECT_TRUE(box->hasCustomText());
    EXPECT_TRUE(kindMessages().empty());
}

TEST_F(ComboBoxTest, TypedEntriesReachTheWidgetButAreNotWrittenBack) {
    ComboBox* box = placeBox("editable=\"yes\"");
    showWindow();
    widgetOf(box)->lineEdit()->clear();
    // Emptying the line edit may itself be reported, so the recorder is cleared afterwards and the
    // list begins with the first key.
    recorder.entries.clear();
    QTest::keyClicks(widgetOf(box), "top");
    EXPECT_EQ(box->getCurrentText(), "top");
    EXPECT_TRUE(box->hasCustomText());
    QTest::keyClick(widgetOf(box), Qt::Key_Return);

    // Each of the three letters reports a text change. Return adds "top" after the three items, so
    // the index moves to 3 and is reported before the activation; the text is already "top" and
    // gives no fourth text message.
    EXPECT_EQ(kindMessages(),
              (std::vector<Entry>{
                  {textChanged, 7}, {textChanged, 7}, {textChanged, 7}, {indexChanged, 7}, {activated, 7}}));
    EXPECT_EQ(box->getItems(), 4);
    EXPECT_EQ(box->getCurrentIndex(), 3);
    EXPECT_FALSE(box->hasCustomText());
    EXPECT_EQ(writtenItems(box), (std::vector<std::string>{"low", "mid", "high"}));
}

// One Down key moves each box from item 0 to 1. The editable box also reports its changed text,
// and does so before the index.
TEST_F(ComboBoxTest, AChoiceOfAnotherItemReportsTheIndexBeforeTheActivation) {
    ComboBox* plain = placeBox("id=\"8\"");
    ComboBox* editable = placeBox("editable=\"yes\"");
    showWindow();
    QTest::keyClick(widgetOf(plain), Qt::Key_Down);
    QTest::keyClick(widgetOf(editable), Qt::Key_Down);
    EXPECT_EQ(kindMessages(),
              (std::vector<Entry>{
                  {indexChanged, 8}, {activated, 8}, {textChanged, 7}, {indexChanged, 7}, {activated, 7}}));
    EXPECT_EQ(plain->getCurrentText(), "mid");
    EXPECT_EQ(editable->getCurrentText(), "mid");
}

// Item 0 is current already, so accepting it in the popup sends the activation without an index
// message.
TEST_F(ComboBoxTest, ChoosingTheCurrentItemFromThePopupOnlyActivates) {
    ComboBox* box = placeBox("");
    showWindow();
    widgetOf(box)->showPopup();
    QTest::keyClick(widgetOf(box)->view(), Qt::Key_Return);
    EXPECT_EQ(kindMessages(), (std::vector<Entry>{{activated, 7}}));
    EXPECT_EQ(box->getCurrentIndex(), 0);
}

TEST_F(ComboBoxTest, Utf8TextsReadBackUnchanged) {
    // The characters beyond ASCII are spelled as byte escapes, so the test does not depend on the
    // encoding of the source. A hex escape takes in every hex digit that follows it, so a letter
    // from a to f placed right after one needs a split literal.
    const std::string name = "Gr\xC3\xBC\xC3\x9F\xE2\x82\xAC";
    ComboBox* box = placeBox("", "<item>" + name + "</item>");
    box->insert("\xC3\xA9t\xC3\xA9", -1);
    EXPECT_EQ(box->getItem(0), name);
    EXPECT_EQ(box->getItem(1), "\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(box->contains(name));
    EXPECT_TRUE(box->select("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(box->getCurrentText(), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(writtenItems(box), (std::vector<std::string>{name, "\xC3\xA9t\xC3\xA9"}));
}

} // namespace

} // namespace kiv::gui::testkind
