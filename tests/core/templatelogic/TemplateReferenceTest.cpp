#include "TemplateLogicSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// The front "Rig" refers to its nested front "Other" three ways: a trigger on its own spinner 1
// writes Other's spinner 1 and reads Other's spinner 2 into its own spinner 3, and an external
// trigger on Other's spinner 2 copies it into its own spinner 4. It also refers to the nested
// probe, a tool without a panel.
const char* const referringCustomData = R"(<customdata>
    <config name="Rig"><list type="vertical">
        <spinner id="1" name="S1" min="-1000" max="1000" defaultvalue="5"/>
        <spinner id="3" name="S3" min="-1000" max="1000" defaultvalue="0"/>
        <spinner id="4" name="S4" min="-1000" max="1000" defaultvalue="0"/>
        <spinner id="6" name="S6" min="-1000" max="1000" defaultvalue="-1"/>
    </list></config>
    <logic>
        <trigger id="1">
            <target external="Other" id="1"><parameters><source id="1"/></parameters>
                <script><mul><parameter>0</parameter><constant>2</constant></mul></script></target>
            <target id="3"><parameters><source external="Other" id="2"/></parameters>
                <script><add><parameter>0</parameter><constant>1</constant></add></script></target>
            <target external="Probe" id="1"><parameters/><script><constant>9</constant></script></target>
            <target id="6"><parameters><source external="Probe" id="1"/></parameters>
                <script><parameter>0</parameter></script></target>
        </trigger>
        <trigger external="Other" id="2"><target id="4"><parameters><source external="Other" id="2"/></parameters>
            <script><parameter>0</parameter></script></target></trigger>
    </logic>
</customdata>)";

const char* const otherCustomData = R"(<customdata><config name="Other"><list type="vertical">
    <spinner id="1" name="Written" min="-1000" max="1000" defaultvalue="0"/>
    <spinner id="2" name="Read" min="-1000" max="1000" defaultvalue="7"/>
</list></config></customdata>)";

class TemplateReferenceTest : public TakeCoreTest {
protected:
    void SetUp() override {
        TakeCoreTest::SetUp();
        Element rigElement = toolElement("PRS", "Rig", referringCustomData);
        rigElement << toolElement("PRS", "Other", otherCustomData);
        rigElement << toolElement(takeTool, "Probe");
        rig = core().InstanceManager::createInstance(rigElement, nullptr);
        ASSERT_NE(rig, nullptr);
        other = findTool(core(), "Other");
        ASSERT_NE(other, nullptr);
        adaptor().flushUndoBuffer();
    }

    // The user edits spinner 1, and a frame passes.
    void editAndStep(double value) {
        setPanelValue(*rig, 1, value);
        logicOf(*rig).updateConfig(1);
        logicOf(*rig).onFrame(0);
    }

    InstanceReference* rig = nullptr;
    InstanceReference* other = nullptr;
};

TEST_F(TemplateReferenceTest, ReferencesReachTheOtherInstanceWhileItStandsInTheTree) {
    EXPECT_EQ(panelValue(*other, 1), 10.0);
    EXPECT_EQ(panelValue(*rig, 3), 8.0);
    EXPECT_EQ(panelValue(*rig, 4), 7.0);

    setPanelValue(*other, 2, 20);
    editAndStep(6);

    EXPECT_EQ(panelValue(*other, 1), 12.0);
    EXPECT_EQ(panelValue(*rig, 3), 21.0);
    EXPECT_EQ(panelValue(*rig, 4), 20.0);

    // The external trigger also answers a change of the id it watches reported by the own panel.
    setPanelValue(*other, 2, 30);
    util::MessageNode panel("panel");
    panel.sendMessage(&logicOf(*rig), util::Message(0x9000, 2));
    EXPECT_EQ(panelValue(*rig, 4), 30.0);
    EXPECT_EQ(panelValue(*rig, 3), 21.0);
}

// The probe's panel holds no control with the id the rig reads and writes.
TEST_F(TemplateReferenceTest, AnIdMissingFromTheToolsPanelReadsZeroAndTakesNoWrites) {
    configadaptor::Node* probePanel = findTool(core(), "Probe")->getInstance()->getConfigRoot();
    ASSERT_NE(probePanel, nullptr);
    EXPECT_EQ(probePanel->find(1), nullptr);
    EXPECT_EQ(panelValue(*rig, 6), 0.0);

    editAndStep(1);
    EXPECT_EQ(panelValue(*rig, 6), 0.0);
}

TEST_F(TemplateReferenceTest, AnInstanceDeletedForGoodReadsZeroAndTakesNoWrites) {
    const std::string written = writtenCustomData(*rig);

    other->deleteMe(true);
    editAndStep(6);
    EXPECT_EQ(panelValue(*rig, 3), 1.0);
    EXPECT_EQ(panelValue(*rig, 4), 0.0);

    adaptor().undo();
    ASSERT_TRUE(other->isAlive());
    editAndStep(7);
    EXPECT_EQ(panelValue(*other, 1), 14.0);
    EXPECT_EQ(panelValue(*rig, 3), 8.0);
    EXPECT_EQ(panelValue(*rig, 4), 7.0);

    adaptor().redo();
    ASSERT_FALSE(other->isAlive());
    adaptor().flushUndoBuffer();
    ASSERT_EQ(findTool(core(), "Other"), nullptr);
    other = nullptr;

    editAndStep(8);
    EXPECT_EQ(panelValue(*rig, 3), 1.0);
    EXPECT_EQ(panelValue(*rig, 4), 0.0);
    logicOf(*rig).onStart(0);
    EXPECT_EQ(panelValue(*rig, 4), 0.0);
    // The name it was given still stands in the written custom data.
    EXPECT_EQ(writtenCustomData(*rig), written);

    // A take over the gone instance, its external trigger firing every frame.
    ASSERT_EQ(core().start(), 0);
    ASSERT_TRUE(waitFor([] { return log().frameTimes().size() >= 5; }));
    core().stop();
    EXPECT_EQ(panelValue(*rig, 4), 0.0);
}

TEST_F(TemplateReferenceTest, StrayObjectsLinkedToTheTemplatesNodesAreClaimedForTheFront) {
    ScriptedNode* body = nullptr;
    ScriptedNode* marker = nullptr;
    for (ScriptedNode* node : adaptor().nodes) {
        body = node->getNodeName() == "body" ? node : body;
        marker = node->getNodeName() == "marker" ? node : marker;
    }
    ASSERT_NE(body, nullptr);
    ASSERT_NE(marker, nullptr);
    auto* stage = new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "stage", nullptr);
    auto* prop = new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "prop", marker);
    auto* beside = new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "beside", stage);
    auto* apart = new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "apart", nullptr);
    body->setParent(stage);
    const CInterface* probeHost = findTool(core(), "Probe")->getInstance();

    logicOf(*rig).collectStrayObjects();

    const CInterface* front = rig->getInstance();
    for (const ScriptedNode* claimed : {stage, prop, beside}) {
        EXPECT_EQ(claimed->getOwner(), front) << claimed->getNodeName();
    }
    EXPECT_EQ(apart->getOwner(), nullptr);
    EXPECT_EQ(body->getOwner(), probeHost);
    EXPECT_EQ(marker->getOwner(), probeHost);
    EXPECT_EQ(adaptor().lentViews, 0);
    // The claimed objects go with the front; the host's scene keeps no other leftover.
    apart->destroyMe();
}

} // namespace
} // namespace kiv::mrl::core::test
