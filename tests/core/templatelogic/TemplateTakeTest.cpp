#include "TemplateLogicSupport.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Kind = TakeEvent::Kind;
using util::xml::Element;

// The front "Rig": spinner 1 feeds the control "Out" = 2 × spinner 1 + Throttle and, through a
// trigger, spinner 2 = spinner 1 + 10; a property trigger on Throttle counts its changes in
// spinner 3, one on the unbound Brake counts in spinner 4; an external trigger on the nested front
// "Inner" copies spinner 3 into Inner's spinner 1.
const char* const rigCustomData = R"(<customdata>
    <config name="Rig"><list type="vertical">
        <spinner id="1" name="S1" min="-100000" max="100000" step="1" decimals="3" defaultvalue="3"/>
        <spinner id="2" name="S2" min="-100000" max="100000" step="1" decimals="3" defaultvalue="0"/>
        <spinner id="3" name="S3" min="-100000" max="100000" step="1" decimals="3" defaultvalue="0"/>
        <spinner id="4" name="S4" min="-100000" max="100000" step="1" decimals="3" defaultvalue="0"/>
    </list></config>
    <input>
        <property><name>Throttle</name><finite/></property>
        <property><name>Brake</name><finite/></property>
    </input>
    <virtualdevice><control><name>Out</name><index>0</index><finite/>
        <script><add><mul><constant>2</constant><parameter>0</parameter></mul><parameter>1</parameter></add></script>
        <parameters><spinner>1</spinner><property>Throttle</property></parameters>
    </control></virtualdevice>
    <logic>
        <trigger external="Inner" id="5"><target external="Inner" id="1">
            <parameters><source id="3"/></parameters><script><parameter>0</parameter></script></target></trigger>
        <trigger id="1"><target id="2"><parameters><source id="1"/></parameters>
            <script><add><parameter>0</parameter><constant>10</constant></add></script></target></trigger>
        <trigger type="property" id="0"><target id="3"><parameters><source id="3"/></parameters>
            <script><add><parameter>0</parameter><constant>1</constant></add></script></target></trigger>
        <trigger type="property" id="1"><target id="4"><parameters><source id="4"/></parameters>
            <script><add><parameter>0</parameter><constant>1</constant></add></script></target></trigger>
    </logic>
</customdata>)";

const char* const innerCustomData = R"(<customdata><config name="Inner"><list type="vertical">
    <spinner id="1" name="Copy" min="-100000" max="100000" step="1" defaultvalue="0"/>
    <spinner id="5" name="Watched" min="-100000" max="100000" step="1" defaultvalue="0"/>
</list></config></customdata>)";

// What the test saw in one frame of the probe, which runs after both fronts.
struct SeenFrame {
    double counter;
    double copied;
    double throttle;
};

class TemplateTakeTest : public TakeCoreTest {
protected:
    // The rig as a template describes it: the front with its input bound to the pad, the nested
    // front, and a take probe whose input reads "Out" with dead zone 0.
    Element rigTemplate() {
        Element rig = toolElement("PRS", "Rig", rigCustomData);
        rig << inputProfile({{"Throttle", pad.axis.getIdentifier()}});
        rig << toolElement("PRS", "Inner", innerCustomData);
        Element probe = toolElement(takeTool, "Probe");
        probe << inputProfile({{"Steering", publishedControlIdentity("Rig", "Out", 0)}});
        rig << probe;
        return rig;
    }

    InstanceReference& create(const Element& rig) {
        InstanceReference* node = core().InstanceManager::createInstance(rig, nullptr);
        EXPECT_NE(node, nullptr);
        inner = findTool(core(), "Inner");
        EXPECT_NE(inner, nullptr);
        return *node;
    }

    // A take of at least `frames` probe frames in which the pad's axis moves by a half after every
    // third frame, checked frame by frame.
    void recordAndCheck(InstanceReference& rig, std::size_t frames) {
        const double s1 = panelValue(rig, 1);
        const double counterBefore = panelValue(rig, 3);
        const double brakeCounterBefore = panelValue(rig, 4);
        unidevice::Property* throttle = rig.getInstance()->getProperty("Throttle");
        ASSERT_EQ(throttle->getControl(), &pad.axis);
        pad.axis.setValue(0);
        seen.clear();
        script().duringFrame = [&](int frame) {
            seen.push_back({panelValue(rig, 3), panelValue(*inner, 1), throttle->get()});
            pad.axis.setValue(0.5 * (frame / 3));
        };

        ASSERT_EQ(core().start(), 0);
        ASSERT_TRUE(waitFor([frames] { return log().frameTimes().size() >= frames; }));
        core().stop();
        script().duringFrame = nullptr;

        const std::vector<TakeEvent> probeFrames = log().of(Kind::Frame, "Probe");
        ASSERT_EQ(probeFrames.size(), seen.size());
        // Forced at the start, then once per change of the input.
        double counter = counterBefore + 1;
        double previous = 0;
        for (std::size_t index = 0; index < seen.size(); ++index) {
            SCOPED_TRACE("frame " + std::to_string(index + 1));
            counter += seen[index].throttle != previous ? 1 : 0;
            previous = seen[index].throttle;
            EXPECT_EQ(seen[index].counter, counter);
            EXPECT_EQ(seen[index].copied, counter);
            EXPECT_DOUBLE_EQ(probeFrames[index].input, 2 * s1 + seen[index].throttle);
        }
        EXPECT_GE(counter, counterBefore + 3);
        EXPECT_EQ(panelValue(rig, 4), brakeCounterBefore + 1);
        log().events.clear();
        adaptor().flushUndoBuffer();
    }

    TestPad pad;
    InstanceReference* inner = nullptr;
    std::vector<SeenFrame> seen;
};

TEST_F(TemplateTakeTest, OutputsAreComputedBeforeTheFramesAndTriggersFireInTheirOrder) {
    InstanceReference& rig = create(rigTemplate());
    // Set up at creation: the trigger's target and the external copy are evaluated already.
    EXPECT_EQ(panelValue(rig, 2), 13.0);
    EXPECT_EQ(rig.getInstance()->getControl(0)->name, "Out");

    recordAndCheck(rig, 15);
}

TEST_F(TemplateTakeTest, AReSimulationReplaysTheProbesInputsAndLeavesTheOutputAlone) {
    InstanceReference& rig = create(rigTemplate());
    recordAndCheck(rig, 12);
    InstanceReference* probe = findTool(core(), "Probe");
    ASSERT_NE(probe, nullptr);
    const util::AVar_Linear<double>& recorded = probe->getInstance()->getRecordedInputValues().at(0);
    const double lastFrame = recorded.getKeys().back().time;
    unidevice::Control& out = *rig.getInstance()->getControl(0);
    const double outAfterTake = out.get();
    setPanelValue(rig, 1, 50);

    ASSERT_EQ(core().startResimulate(0, lastFrame), 0);
    ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));

    const std::vector<TakeEvent> frames = log().of(Kind::Frame, "Probe");
    ASSERT_GE(frames.size(), 12u);
    for (const TakeEvent& frame : frames) {
        EXPECT_DOUBLE_EQ(frame.input, recorded(frame.time)) << frame.time;
        EXPECT_LT(frame.input, 100.0) << frame.time;
    }
    EXPECT_EQ(out.get(), outAfterTake);
}

TEST_F(TemplateTakeTest, TheWrittenCustomDataReadBackBehavesTheSameInASecondTake) {
    InstanceReference& first = create(rigTemplate());
    recordAndCheck(first, 10);
    setPanelValue(first, 1, -2);
    const Element written = first.getTemplate(0);
    const std::string customData = writtenCustomData(first);
    core().resetContent();
    adaptor().flushUndoBuffer();

    InstanceReference& second = create(written);

    EXPECT_EQ(writtenCustomData(second), customData);
    EXPECT_EQ(panelValue(second, 1), -2.0);
    EXPECT_EQ(panelValue(second, 2), 8.0);
    recordAndCheck(second, 10);
}

} // namespace
} // namespace kiv::mrl::core::test
