/*
 * Checks that two triggers feeding each other run once per edit, whether the edit is a key press
 * in a shown panel or a direct call with no panel open. The fixture builds the front from
 * feedingTriggers; open must come before spinner or stepUp, since it sets the panel pointer they
 * use. Each test reads the values back from the configuration, and the widgets must agree with
 * them.
 */
#include "TemplateLogicSupport.h"

#include "config/PanelWindow.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QTest>

#include <string>

namespace kiv::mrl::core::test {
namespace {

using configadaptor::test::MessageLog;
using configadaptor::test::PanelWindow;
using configadaptor::test::widgetOf;

// Two triggers feeding each other: spinner 1 sets spinner 2 to itself + 10, spinner 2 sets
// spinner 1 to twice itself. Set up in document order from 3 and 0: spinner 2 = 13, then
// spinner 1 = 26.
const char* const feedingTriggers = R"(<customdata>
    <config name="Pair"><list type="vertical">
        <spinner id="1" name="First" min="-100000" max="100000" step="1" defaultvalue="3"/>
        <spinner id="2" name="Second" min="-100000" max="100000" step="1" defaultvalue="0"/>
    </list></config>
    <logic>
        <trigger id="1"><target id="2"><parameters><source id="1"/></parameters>
            <script><add><parameter>0</parameter><constant>10</constant></add></script></target></trigger>
        <trigger id="2"><target id="1"><parameters><source id="2"/></parameters>
            <script><mul><parameter>0</parameter><constant>2</constant></mul></script></target></trigger>
    </logic>
</customdata>)";

class TemplateFrontPanelTest : public TakeCoreTest {
protected:
    // Creation already runs both triggers, so a new pair holds 26 and 13, not its defaults.
    InstanceReference& createPair(const std::string& name) {
        InstanceReference* node =
            core().InstanceManager::createInstance(toolElement("PRS", name, feedingTriggers), nullptr);
        EXPECT_NE(node, nullptr);
        return *node;
    }

    // Shows the front's panel, its changes heard as the configuration window hears them.
    void open(InstanceReference& node) {
        configadaptor::Node& root = *node.getInstance()->getConfigRoot();
        // Listening starts before the panel is shown, so a message sent while it opens would be
        // caught as well; the last test relies on this.
        heard.listenTo(&root);
        panel = window.show(root);
        ASSERT_NE(panel, nullptr);
    }

    QDoubleSpinBox* spinner(int id) { return widgetOf<QDoubleSpinBox>(panel->find(id)); }

    // One step up, as the user's arrow key gives it.
    void stepUp(int id) {
        // Earlier codes are dropped so that the count covers this key press alone: the spinner
        // rewritten by the trigger must not add a second 0x9000.
        heard.codes.clear();
        QTest::keyClick(spinner(id), Qt::Key_Up);
        EXPECT_EQ(heard.count(0x9000), 1) << id;
    }

    PanelWindow window;
    gui::Component* panel = nullptr;
    MessageLog heard;
};

TEST_F(TemplateFrontPanelTest, AUsersEditInTheOpenPanelFiresItsTriggerOncePerEdit) {
    InstanceReference& pair = createPair("Pair");
    ASSERT_EQ(panelValue(pair, 1), 26.0);
    ASSERT_EQ(panelValue(pair, 2), 13.0);
    open(pair);
    EXPECT_EQ(spinner(1)->value(), 26.0);

    // 26 + 1 = 27, then 27 + 10 = 37. If that write fired trigger 2 in turn, spinner 1 would end
    // at 74.
    stepUp(1);
    EXPECT_EQ(panelValue(pair, 1), 27.0);
    EXPECT_EQ(panelValue(pair, 2), 37.0);
    EXPECT_EQ(spinner(2)->value(), 37.0);

    stepUp(2);
    EXPECT_EQ(panelValue(pair, 2), 38.0);
    EXPECT_EQ(panelValue(pair, 1), 76.0);
    EXPECT_EQ(spinner(1)->value(), 76.0);
}

TEST_F(TemplateFrontPanelTest, TheSameChangesWithThePanelClosedGiveTheSameValues) {
    InstanceReference& pair = createPair("Closed");
    LogicCode& logic = logicOf(pair);

    setPanelValue(pair, 1, 27);
    // The value must be stored before this call, because the trigger reads its source when it
    // runs.
    logic.updateConfig(1);
    EXPECT_EQ(panelValue(pair, 2), 37.0);
    EXPECT_EQ(panelValue(pair, 1), 27.0);

    setPanelValue(pair, 2, 38);
    logic.updateConfig(2);
    EXPECT_EQ(panelValue(pair, 1), 76.0);
    EXPECT_EQ(panelValue(pair, 2), 38.0);
}

TEST_F(TemplateFrontPanelTest, APanelOpenedAfterTheTriggersRanShowsTheirValues) {
    InstanceReference& pair = createPair("Late");
    setPanelValue(pair, 1, 5);
    logicOf(pair).updateConfig(1);

    open(pair);

    // Spinner 2 is 5 + 10 = 15; a bounce through trigger 2 would have made spinner 1 30.
    EXPECT_EQ(spinner(1)->value(), 5.0);
    EXPECT_EQ(spinner(2)->value(), 15.0);
    EXPECT_TRUE(heard.codes.empty());
}

} // namespace
} // namespace kiv::mrl::core::test
