#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::util {
namespace {

// Logs its release, which must go through destroyMe.
class LoggedAnswer : public Message::ReturnValue {
public:
    LoggedAnswer(const std::string& label, std::vector<std::string>& log) : label(label), log(log) {}
    void destroyMe() override {
        log.push_back(label);
        delete this;
    }

private:
    std::string label;
    std::vector<std::string>& log;
};

// Answers every message it receives.
class Answering : public MessageNode {
public:
    explicit Answering(const std::string& name) : MessageNode(name) {}
    void onMessage(const Message& message, bool) override {
        message.addReturnValue(new Message::ReturnValue);
    }
};

TEST(MessageTest, AFreshMessageCarriesOnlyItsArguments) {
    int payload = 0;
    const Message message(0x4001, 7, &payload);

    EXPECT_EQ(message.code, 0x4001);
    EXPECT_EQ(message.value, 7);
    EXPECT_EQ(message.data, &payload);
    EXPECT_EQ(message.sender, nullptr);
    EXPECT_EQ(message.constSender, nullptr);
    EXPECT_EQ(message.receiver, nullptr);
    EXPECT_TRUE(message.answers.empty());
}

TEST(MessageTest, AnswersAreReleasedOnceNewestFirst) {
    std::vector<std::string> log;
    {
        Message message(1);
        message.addReturnValue(new LoggedAnswer("first", log));
        message.addReturnValue(new LoggedAnswer("second", log));
        message.addReturnValue(nullptr);
        EXPECT_EQ(message.answers.size(), 2u);

        message.clearReturnValues();
        EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
        EXPECT_TRUE(message.answers.empty());

        message.addReturnValue(new LoggedAnswer("third", log));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "third"}));
}

TEST(MessageTest, EachAnswerNamesTheReceiverThatGaveIt) {
    MessageNode sender("sender");
    Answering older("older");
    Answering newer("newer");
    older.listenTo(&sender);
    newer.listenTo(&sender);
    const Message message(1);

    sender.sendMessage(message);
    sender.sendMessage(&older, message);

    ASSERT_EQ(message.answers.size(), 3u);
    EXPECT_EQ(message.answers[0]->responder, &newer);
    EXPECT_EQ(message.answers[1]->responder, &older);
    // A direct send serves no broadcast receiver.
    EXPECT_EQ(message.answers[2]->responder, nullptr);
}

} // namespace
} // namespace kiv::util
