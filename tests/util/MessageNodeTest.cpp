#include "kiv/util/MessageNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

std::string nameOf(const MessageNode* node) {
    return node == nullptr ? "-" : node->getName();
}

// Logs every message it gets, with the fields the bus set for the delivery, then runs the
// reaction a test gave it.
class Recorder : public MessageNode {
public:
    Recorder(const std::string& name, std::vector<std::string>& log) : MessageNode(name), log(log) {}

    void onMessage(const Message& message, bool broadcast) override {
        log.push_back(getName() + " got " + std::to_string(message.code) +
                      (broadcast ? " broadcast" : " direct") + " sender=" + nameOf(message.sender) +
                      " constSender=" + nameOf(message.constSender) +
                      " receiver=" + nameOf(message.receiver));
        if (reaction) {
            reaction(message);
        }
    }

    std::function<void(const Message&)> reaction;

private:
    std::vector<std::string>& log;
};

// Destroys itself when it receives a broadcast.
class SelfDestroying : public MessageNode {
public:
    SelfDestroying() : MessageNode("self-destroying") {}
    void onMessage(const Message&, bool broadcast) override {
        if (broadcast) {
            delete this;
        }
    }
};

// Refuses to stop listening, which breaks the contract the bus relies on.
class Stubborn : public MessageNode {
public:
    Stubborn() : MessageNode("stubborn") {}
    bool stopListenTo(MessageNode*) override { return false; }
};

class MessageNodeTest : public ::testing::Test {
protected:
    // The nodes still exchange messages while they are torn down, after the locals that the
    // reactions refer to are gone.
    void TearDown() override {
        for (Recorder* node : {&source, &a, &b, &c}) {
            node->reaction = nullptr;
        }
    }

    // Receivers a, b and c listen to the source, in that order.
    void linkReceivers() {
        for (Recorder* receiver : {&a, &b, &c}) {
            ASSERT_TRUE(receiver->listenTo(&source));
        }
        log.clear();
    }

    std::vector<std::string> log;
    Recorder source{"S", log};
    Recorder a{"A", log};
    Recorder b{"B", log};
    Recorder c{"C", log};
};

TEST_F(MessageNodeTest, ListeningTwiceMakesOneLinkAndOneMessage) {
    bool linkedOnArrival = false;
    source.reaction = [&](const Message& message) { linkedOnArrival = source.isReceiver(message.sender); };

    EXPECT_TRUE(a.listenTo(&source));
    EXPECT_TRUE(a.listenTo(&source));

    EXPECT_EQ(log, (std::vector<std::string>{"S got -1 direct sender=A constSender=A receiver=-"}));
    EXPECT_TRUE(linkedOnArrival);
    EXPECT_EQ(source.getReceivers(), 1);
    EXPECT_EQ(a.getSources(), 1);
    EXPECT_TRUE(a.isSource(&source));
    EXPECT_FALSE(source.isSource(&a));
}

TEST_F(MessageNodeTest, NullNodesAreRefused) {
    EXPECT_FALSE(a.listenTo(nullptr));
    EXPECT_FALSE(a.stopListenTo(nullptr));
    const Message message(1);
    a.sendMessage(nullptr, message);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageNodeTest, StoppingWithoutALinkSendsNothing) {
    EXPECT_TRUE(a.stopListenTo(&source));
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageNodeTest, StoppingTellsTheSourceWhileStillLinked) {
    a.listenTo(&source);
    log.clear();
    bool linkedOnArrival = false;
    source.reaction = [&](const Message& message) { linkedOnArrival = source.isReceiver(message.sender); };

    EXPECT_TRUE(a.stopListenTo(&source));

    EXPECT_EQ(log, (std::vector<std::string>{"S got -2 direct sender=A constSender=A receiver=-"}));
    EXPECT_TRUE(linkedOnArrival);
    EXPECT_FALSE(source.isReceiver(&a));
    EXPECT_FALSE(a.isSource(&source));
}

TEST_F(MessageNodeTest, BroadcastServesTheNewestReceiverFirst) {
    linkReceivers();
    const Message message(0x4000);

    source.sendMessage(message);

    const std::vector<std::string> expected = {
        "C got 16384 broadcast sender=S constSender=S receiver=C",
        "B got 16384 broadcast sender=S constSender=S receiver=B",
        "A got 16384 broadcast sender=S constSender=S receiver=A",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(message.sender, nullptr);
    EXPECT_EQ(message.constSender, nullptr);
    EXPECT_EQ(message.receiver, nullptr);
}

TEST_F(MessageNodeTest, ReadOnlySendsRecordOnlyTheConstSender) {
    linkReceivers();
    a.stopListenTo(&source);
    b.stopListenTo(&source);
    log.clear();
    const MessageNode& readOnly = source;
    const Message message(5);

    readOnly.sendMessage(message);
    readOnly.sendMessage(&a, message);

    const std::vector<std::string> expected = {
        "C got 5 broadcast sender=- constSender=S receiver=C",
        "A got 5 direct sender=- constSender=S receiver=-",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(message.sender, nullptr);
    EXPECT_EQ(message.constSender, nullptr);
}

TEST_F(MessageNodeTest, AForwardedMessageGetsItsOuterFieldsBack) {
    linkReceivers();
    Recorder target("T", log);
    b.reaction = [&](const Message& message) { b.sendMessage(&target, message); };
    const Message message(9);

    source.sendMessage(message);

    const std::vector<std::string> expected = {
        "C got 9 broadcast sender=S constSender=S receiver=C",
        "B got 9 broadcast sender=S constSender=S receiver=B",
        "T got 9 direct sender=B constSender=B receiver=B",
        "A got 9 broadcast sender=S constSender=S receiver=A",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(MessageNodeTest, AReceiverDetachingItselfLeavesTheOthersServedOnce) {
    linkReceivers();
    b.reaction = [&](const Message& message) {
        if (message.code == 1) {
            b.stopListenTo(&source);
        }
    };

    source.sendMessage(Message(1));

    const std::vector<std::string> expected = {
        "C got 1 broadcast sender=S constSender=S receiver=C",
        "B got 1 broadcast sender=S constSender=S receiver=B",
        "S got -2 direct sender=B constSender=B receiver=-",
        "A got 1 broadcast sender=S constSender=S receiver=A",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(MessageNodeTest, AReceiverDetachedBeforeItsTurnIsSkipped) {
    linkReceivers();
    c.reaction = [&](const Message& message) {
        if (message.code == 1) {
            a.stopListenTo(&source);
        }
    };

    source.sendMessage(Message(1));

    const std::vector<std::string> expected = {
        "C got 1 broadcast sender=S constSender=S receiver=C",
        "S got -2 direct sender=A constSender=A receiver=-",
        "B got 1 broadcast sender=S constSender=S receiver=B",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(MessageNodeTest, AReceiverAttachedDuringABroadcastMissesIt) {
    linkReceivers();
    Recorder late("L", log);
    c.reaction = [&](const Message& message) {
        if (message.code == 1) {
            late.listenTo(&source);
        }
    };

    source.sendMessage(Message(1));

    const std::vector<std::string> expected = {
        "C got 1 broadcast sender=S constSender=S receiver=C",
        "S got -1 direct sender=L constSender=L receiver=-",
        "B got 1 broadcast sender=S constSender=S receiver=B",
        "A got 1 broadcast sender=S constSender=S receiver=A",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(MessageNodeTest, ReceiversDestroyedDuringABroadcastAreSkipped) {
    a.listenTo(&source);
    auto* doomed = new Recorder("D", log);
    doomed->listenTo(&source);
    (new SelfDestroying)->listenTo(&source);
    b.listenTo(&source);
    log.clear();
    b.reaction = [&](const Message& message) {
        if (message.code == 1) {
            delete doomed;
        }
    };

    source.sendMessage(Message(1));

    const std::vector<std::string> expected = {
        "B got 1 broadcast sender=S constSender=S receiver=B",
        "S got -2 direct sender=D constSender=D receiver=-",
        "S got -2 direct sender=self-destroying constSender=self-destroying receiver=-",
        "A got 1 broadcast sender=S constSender=S receiver=A",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(source.getReceivers(), 2);
}

TEST_F(MessageNodeTest, ADyingNodeTellsItsReceiversAndLeavesItsSources) {
    auto dying = std::make_unique<Recorder>("D", log);
    dying->listenTo(&source);
    a.listenTo(dying.get());
    b.listenTo(dying.get());
    log.clear();

    dying.reset();

    const std::vector<std::string> expected = {
        "B got -3 broadcast sender=D constSender=D receiver=B",
        "A got -3 broadcast sender=D constSender=D receiver=A",
        "S got -2 direct sender=D constSender=D receiver=-",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(source.getReceivers(), 0);
    EXPECT_EQ(a.getSources(), 0);
    EXPECT_EQ(b.getSources(), 0);
}

TEST_F(MessageNodeTest, AReceiverThatRefusesToStopIsStillUnlinkedFromADyingNode) {
    auto stubborn = std::make_unique<Stubborn>();
    {
        MessageNode dying("dying");
        stubborn->listenTo(&dying);
    }
    EXPECT_EQ(stubborn->getSources(), 0);
}

TEST_F(MessageNodeTest, IndexedAccessCountsFromTheOldestAndMissesGiveNull) {
    linkReceivers();
    a.listenTo(&b);

    EXPECT_EQ(source.getReceiver(0), &a);
    EXPECT_EQ(source.getReceiver(2), &c);
    EXPECT_EQ(a.getSource(1), &b);
    for (const int index : {-1, 3}) {
        EXPECT_EQ(source.getReceiver(index), nullptr) << index;
    }
    for (const int index : {-1, 2}) {
        EXPECT_EQ(a.getSource(index), nullptr) << index;
    }
}

TEST_F(MessageNodeTest, AssignmentReplacesTheLinksButNotTheName) {
    Recorder node("N", log);
    node.listenTo(&a);
    b.listenTo(&node);
    Recorder model("O", log);
    Recorder r1("R1", log);
    Recorder r2("R2", log);
    r1.listenTo(&model);
    r2.listenTo(&model);
    model.listenTo(&c);
    log.clear();
    MessageNode& assigned = node;

    assigned = model;

    const std::vector<std::string> expected = {
        "A got -2 direct sender=N constSender=N receiver=-",
        "N got -2 direct sender=B constSender=B receiver=-",
        "N got -1 direct sender=R1 constSender=R1 receiver=-",
        "N got -1 direct sender=R2 constSender=R2 receiver=-",
        "C got -1 direct sender=N constSender=N receiver=-",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(node.getName(), "N");
    EXPECT_EQ(node.getReceiver(0), &r1);
    EXPECT_EQ(node.getReceiver(1), &r2);
    EXPECT_EQ(node.getSource(0), &c);
    EXPECT_EQ(model.getReceivers(), 2);
    EXPECT_EQ(a.getReceivers(), 0);
    EXPECT_EQ(b.getSources(), 0);
}

TEST_F(MessageNodeTest, SelfAssignmentKeepsTheLinks) {
    linkReceivers();
    MessageNode& sameNode = source;

    sameNode = source;

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(source.getReceivers(), 3);
}

} // namespace
} // namespace kiv::util
