#include "AdapterFixture.h"

#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::gui::testkind {
namespace {

// Answers every key message it receives, and so consumes the key.
class KeyConsumer : public util::MessageNode {
public:
    KeyConsumer() : util::MessageNode("consumer") {}

    void onMessage(const util::Message& message, bool) override {
        if (message.code == Component::KeyPressed || message.code == Component::KeyReleased) {
            const auto* record = static_cast<const Component::KeyRecord*>(message.data);
            seen.push_back({record->key, record->modifiers});
            message.addReturnValue(new util::Message::ReturnValue);
        }
    }

    std::vector<Component::KeyRecord> seen;
};

// A tag inside a started panel, with a log on each; keys are typed on the tag.
class KeyHandlingTest : public AdapterFixture {
protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        root = build(R"(<panel id="1"><tag id="2"/></panel>)");
        root->start();
        tag = root->find(2);
        tagLog.listenTo(tag);
        panelLog.listenTo(root.get());
    }

    // The key alone, without the presses of its modifier keys; Qt passes an ignored key event on
    // to the parent widget.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) { send(QEvent::KeyPress, key, modifiers); }
    void release(Qt::Key key, Qt::KeyboardModifiers modifiers) { send(QEvent::KeyRelease, key, modifiers); }
    void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(widgetOf(tag), &event);
    }

    ComponentPtr root;
    Component* tag = nullptr;
    EventLog tagLog;
    EventLog panelLog;
};

TEST_F(KeyHandlingTest, CtrlZIsSwallowedOnPressAndPassedUpOnRelease) {
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tagLog.entries, (std::vector<std::string>{"keyPressed 90"}));
    EXPECT_TRUE(panelLog.entries.empty());

    release(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tagLog.entries, (std::vector<std::string>{"keyPressed 90", "keyReleased 90"}));
    EXPECT_EQ(panelLog.entries, (std::vector<std::string>{"keyReleased 90"}));
}

TEST_F(KeyHandlingTest, OtherKeysGoToTheWidgetsOwnHandling) {
    // A label handles no keys, so whatever reaches its own handling travels on to the panel.
    const Qt::KeyboardModifiers modifiers[] = {Qt::ControlModifier | Qt::ShiftModifier,
                                               Qt::ControlModifier | Qt::AltModifier, Qt::NoModifier};
    for (const Qt::KeyboardModifiers held : modifiers) {
        SCOPED_TRACE(static_cast<int>(held));
        tagLog.entries.clear();
        panelLog.entries.clear();
        press(Qt::Key_Z, held);
        release(Qt::Key_Z, held);
        const std::vector<std::string> both{"keyPressed 90", "keyReleased 90"};
        EXPECT_EQ(tagLog.entries, both);
        EXPECT_EQ(panelLog.entries, both);
    }
}

TEST_F(KeyHandlingTest, AnAnsweredPressGoesOnToTheParentAndAnAnsweredReleaseStops) {
    KeyConsumer consumer;
    consumer.listenTo(tag);
    press(Qt::Key_Z, Qt::ControlModifier);
    release(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(panelLog.entries, (std::vector<std::string>{"keyPressed 90"}));
    ASSERT_EQ(consumer.seen.size(), 2u);
    EXPECT_EQ(consumer.seen[0].key, Qt::Key_Z);
    EXPECT_EQ(consumer.seen[0].modifiers, static_cast<int>(Qt::ControlModifier));
}

} // namespace
} // namespace kiv::gui::testkind
