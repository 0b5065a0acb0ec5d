#include "ControlFixture.h"

#include "kiv/gui/componentinterface/TextBox.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::TextBox;
using Entry = MessageRecorder::Entry;

// Answers every key press it hears, which consumes the key.
class KeyConsumer : public util::MessageNode {
public:
    KeyConsumer() : util::MessageNode("consumer") {}

    void onMessage(const util::Message& message, bool) override {
        if (message.code == Component::KeyPressed) {
            message.addReturnValue(new util::Message::ReturnValue);
        }
    }
};

class TextBoxTest : public ControlFixture {
protected:
    TextBox* placeBox(const std::string& attributes) {
        return placeAs<TextBox>("<textbox " + attributes + "/>");
    }

    static QLineEdit* widgetOf(TextBox* box) { return dynamic_cast<QLineEdit*>(box); }
    static Component* componentOf(TextBox* box) { return dynamic_cast<Component*>(box); }

    // The key and edit messages, in arrival order.
    std::vector<Entry> keyAndEditMessages() const {
        std::vector<Entry> kept;
        for (const Entry& entry : recorder.entries) {
            if (entry.first == Component::KeyPressed || entry.first == Component::KeyReleased ||
                entry.first == TextBox::EditFinished) {
                kept.push_back(entry);
            }
        }
        return kept;
    }
};

struct AttributeCase {
    std::string attributes;
    bool readOnly;
    std::string shown;
};

TEST_F(TextBoxTest, OnlyNoMakesTheBoxReadOnlyAndTheDefaultTextIsShown) {
    const std::vector<AttributeCase> cases = {
        {"", false, ""},
        {"editable=\"false\"", false, ""},
        {"editable=\"No\"", false, ""},
        {"editable=\"\"", false, ""},
        {"editable=\"no\" defaulttext=\"fixed\"", true, "fixed"},
    };
    for (const AttributeCase& test : cases) {
        SCOPED_TRACE(test.attributes);
        TextBox* box = placeBox(test.attributes);
        EXPECT_EQ(widgetOf(box)->isReadOnly(), test.readOnly);
        EXPECT_EQ(box->getText(), test.shown);
        EXPECT_EQ(box->getDefaultText(), test.shown);
        const util::xml::Element written = componentOf(box)->serialize();
        EXPECT_EQ(written.getAttribute("editable"), test.readOnly ? "no" : "");
        EXPECT_EQ(written.getAttribute("defaulttext"), test.shown);
    }
}

TEST_F(TextBoxTest, TheShownTextAndTheWrittenDefaultTextAreSeparate) {
    TextBox* box = placeBox("defaulttext=\"start\"");
    box->setText("typed");
    EXPECT_EQ(box->getText(), "typed");
    EXPECT_EQ(box->getDefaultText(), "start");
    EXPECT_EQ(componentOf(box)->serialize().getAttribute("defaulttext"), "start");
    box->setDefaultText("later");
    EXPECT_EQ(box->getText(), "typed");
    EXPECT_EQ(componentOf(box)->serialize().getAttribute("defaulttext"), "later");
    EXPECT_TRUE(kindMessages().empty());
}

TEST_F(TextBoxTest, Utf8TextsReadBackUnchanged) {
    TextBox* box = placeBox("defaulttext=\"Stra\xC3\x9F"
                            "e\"");
    EXPECT_EQ(box->getText(), "Stra\xC3\x9F"
                              "e");
    box->setText("\xC3\xA9");
    EXPECT_EQ(widgetOf(box)->text(), QString(QChar(0xE9)));
    for (const std::string text : {"\xC3\xA9", "\xE2\x82\xAC 5", "\xE6\x97\xA5\xE6\x9C\xAC"}) {
        box->setText(text);
        EXPECT_EQ(box->getText(), text);
    }
}

TEST_F(TextBoxTest, ReturnFinishesTheEditBetweenTheKeyMessages) {
    TextBox* box = placeBox("id=\"12\"");
    QTest::keyClick(widgetOf(box), Qt::Key_Return);
    EXPECT_EQ(keyAndEditMessages(), (std::vector<Entry>{{Component::KeyPressed, Qt::Key_Return},
                                                        {TextBox::EditFinished, 12},
                                                        {Component::KeyReleased, Qt::Key_Return}}));
}

TEST_F(TextBoxTest, AConsumedKeyNeverReachesTheLineEdit) {
    TextBox* box = placeBox("id=\"12\"");
    KeyConsumer consumer;
    consumer.listenTo(componentOf(box));
    QTest::keyClicks(widgetOf(box), "ab");
    QTest::keyClick(widgetOf(box), Qt::Key_Return);
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(recorder.only(TextBox::EditFinished).empty());
}

TEST_F(TextBoxTest, ReadOnlyRefusesTypingButStaysEnabledUnlikeADisabledBox) {
    TextBox* readOnly = placeBox("editable=\"no\"");
    TextBox* disabled = placeBox("");
    componentOf(disabled)->enable(false, false);
    QTest::keyClicks(widgetOf(readOnly), "ab");
    EXPECT_EQ(readOnly->getText(), "");
    EXPECT_TRUE(componentOf(readOnly)->isEnabled());
    EXPECT_FALSE(componentOf(disabled)->isEnabled());
    EXPECT_FALSE(widgetOf(disabled)->isEnabled());
}

} // namespace

} // namespace kiv::gui::testkind
