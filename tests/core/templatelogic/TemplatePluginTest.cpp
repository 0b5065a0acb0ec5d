/*
 * Runs each test once for every name in templateFrontNames and checks how a template front is
 * described, created, saved and computed. Custom data text goes through toolElement into a new
 * instance, which builds inputs, published controls and triggers from it. Results are then
 * observed at three places: the custom data written back, the controls after a device update, and
 * the panel values after a 0x9000 message. Device tests must set the axis or spinner before
 * calling updateDevices, since the controls are recomputed during that call.
 */
#include "TemplateLogicSupport.h"

#include "runtime/CoreLibrary.h"
#include "runtime/LibraryManager.h"
#include "runtime/Plugin.h"
#include "sdk/Common.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/Property.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// The test parameter is the tool type, so the registered names must all behave alike apart from
// the name itself.
class TemplateFrontTest : public TakeCoreTest, public testing::WithParamInterface<std::string> {
protected:
    // The type comes from the parameter while the instance is called "Rig" each time. The
    // qualified call selects InstanceManager's own createInstance, which takes a whole element;
    // the test without custom data uses the one taking a type.
    InstanceReference& createFromTemplate(const std::string& customData) {
        InstanceReference* node =
            core().InstanceManager::createInstance(toolElement(GetParam(), "Rig", customData), nullptr);
        EXPECT_NE(node, nullptr);
        return *node;
    }

    // Updates the process-wide device handler, so no front is passed in; the fronts' published
    // controls are computed in the course of it.
    static void updateDevices() { util::Singleton<unidevice::DeviceHandler>::instance()->update(); }
};

TEST_P(TemplateFrontTest, TheDescriptorIsAHiddenFrontNamedAsRegistered) {
    Tool* tool = LibraryManager::instance()->getTool(GetParam());
    ASSERT_NE(tool, nullptr);
    // The library hands out the general Tool type; the cast gives null if the registered tool is
    // not a plugin, which the next check catches before the descriptor is used.
    auto* plugin = dynamic_cast<Plugin*>(tool);
    ASSERT_NE(plugin, nullptr);
    CCameraPlugin& descriptor = *plugin->getPlugin();
    const std::string text =
        "This is the " + GetParam() + " tool, which is used as a front for more complicated tool structures.";

    EXPECT_EQ(tool->getLibrary(), CoreLibrary::instance());
    EXPECT_EQ(descriptor.getName(), GetParam());
    EXPECT_EQ(descriptor.getFilename(), "core/template");
    // The category is "PRS" and the file name "core/template" under each of the names; only the
    // name and the texts built from it vary.
    EXPECT_EQ(descriptor.getCategory(), "PRS");
    EXPECT_EQ(descriptor.getTooltips(), text);
    EXPECT_EQ(descriptor.getAboutText(), text);
    EXPECT_EQ(descriptor.getVersion(), 8101);
    EXPECT_EQ(descriptor.getExtensions(), std::vector<int>{ExtensionCode::HiddenTool});
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(tool->getType(), 1);
    EXPECT_EQ(tool->getNames(), std::vector<std::string>{GetParam()});
    EXPECT_EQ(tool->getDataPath(), Common::getPersonalPath() + "/data/core/template");
}

TEST_P(TemplateFrontTest, WithoutCustomDataItHasNoInputsControlsPanelOrLogic) {
    InstanceReference* node = core().createInstance(GetParam(), "", nullptr);
    ASSERT_NE(node, nullptr);
    Instance& instance = *node->getInstance();

    // The instance is named after its type: "PRM" becomes "PRM_01".
    EXPECT_EQ(instance.getName(), GetParam() + "_01");
    EXPECT_EQ(instance.getPropertyCount(), 0);
    EXPECT_EQ(instance.numControls(), 0);
    EXPECT_EQ(instance.getConfigRoot(), nullptr);
    EXPECT_EQ(instance.getTreeIconPath(), Common::getPath("data") + "/core/images/treeicons/template.png");
    EXPECT_EQ(node->getSuffix(), "");
    // Vector equality also compares order, so moving an extension in the front's list fails here
    // even if the set stays the same.
    EXPECT_EQ(instance.owner->getExtensions(),
              (std::vector<int>{ExtensionCode::ComputeControl, ExtensionCode::GetCustomData,
                                ExtensionCode::SetCustomData, ExtensionCode::AfterCreate,
                                ExtensionCode::SelectObjectNode, ExtensionCode::SelectAnchorNode,
                                ExtensionCode::NoTypeSuffix}));
    // The logic, input, virtualdevice and datapath elements are written even when empty, whereas
    // config is left out because there is no panel.
    EXPECT_EQ(writtenCustomData(*node),
              "<customdata><logic/><input/><virtualdevice/><datapath/></customdata>");
    // The saved template must carry the same custom data that the instance hands out directly, so
    // that saving and reloading lose nothing.
    const util::xml::Element saved = node->getTemplate(0);
    EXPECT_EQ(saved.find("type").getText(), GetParam());
    EXPECT_EQ(oneLine(saved.find("customdata")), writtenCustomData(*node));
}

// Every part of the custom data read and written back in the written order, with what the writer
// leaves out or mends: triggers before property triggers, a property trigger beyond the inputs
// dropped, an input source naming none written with the number of inputs, names of no instance
// dropped, unbuilt scripts kept, the categories and data path not taken over.
const char* const everyPart = R"(<customdata>
    <category>Rigs</category>
    <datapath>elsewhere</datapath>
    <virtualdevice>
        <control><name>Out</name><index>2</index><finite/><infinite/>
            <script><add><parameter>0</parameter><constant>1</constant></add></script>
            <parameters><spinner>1</spinner></parameters></control>
        <control><name>Broken</name><finite/><script><unknown><constant>3</constant></unknown></script></control>
    </virtualdevice>
    <input>
        <property><name>Throttle</name><finite/></property>
        <property><name>Fire</name><binary/><trinary/></property>
    </input>
    <logic>
        <trigger type="property" id="1"><target id="2"><script><constant>5</constant></script></target></trigger>
        <anything id="1"><target id="2">
            <parameters><source type="property" id="-1"/><source type="property" id="0"/>
                <source type="panel" id="1"/><source external="Nobody" id="1"/></parameters>
            <script><sum><parameter>0</parameter><parameter>1</parameter><parameter>2</parameter>
                <parameter>3</parameter></sum></script></target></anything>
        <trigger type="property" id="7"><target id="3"/></trigger>
        <trigger external="Nobody"><target id="3"><script><foo/></script></target></trigger>
    </logic>
    <config name="Rig"><list type="vertical">
        <spinner id="1" name="A" min="-100" max="100" defaultvalue="4"/>
        <spinner id="2" name="B" min="-100" max="100" defaultvalue="0"/>
        <spinner id="3" name="C" min="-100" max="100" defaultvalue="0"/>
    </list></config>
    <buildmode/>
</customdata>)";

// The expected result for everyPart. The source with id -1 becomes 2, the number of inputs, so it
// still names none. The element called "anything" is written as a plain trigger, and the one
// naming "Nobody" loses that name and, having no id, gets -1. A control without an index also gets
// -1. Spinner defaults stay as given, although the triggers have changed the panel's values by
// then.
const char* const everyPartWritten = R"(<customdata>
    <buildmode/>
    <config name="Rig"><list type="vertical">
        <spinner id="1" name="A" min="-100" max="100" defaultvalue="4"/>
        <spinner id="2" name="B" min="-100" max="100" defaultvalue="0"/>
        <spinner id="3" name="C" min="-100" max="100" defaultvalue="0"/>
    </list></config>
    <logic>
        <trigger id="1"><target id="2">
            <parameters><source type="property" id="2"/><source type="property" id="0"/>
                <source id="1"/><source id="1"/></parameters>
            <script><sum><parameter>0</parameter><parameter>1</parameter><parameter>2</parameter>
                <parameter>3</parameter></sum></script></target></trigger>
        <trigger id="-1"><target id="3"><parameters/><script><foo/></script></target></trigger>
        <trigger type="property" id="1"><target id="2"><parameters/><script><constant>5</constant></script>
            </target></trigger>
    </logic>
    <input>
        <property><name>Throttle</name><finite/></property>
        <property><name>Fire</name><binary/><trinary/></property>
    </input>
    <virtualdevice>
        <control><name>Out</name><index>2</index><finite/><infinite/>
            <script><add><parameter>0</parameter><constant>1</constant></add></script>
            <parameters><spinner>1</spinner></parameters></control>
        <control><name>Broken</name><index>-1</index><finite/>
            <script><unknown><constant>3</constant></unknown></script></control>
    </virtualdevice>
    <datapath/>
</customdata>)";

// Spinner 2 shows the build order: the property trigger comes first in the document and sets it to
// 5, then the panel trigger overwrites it with a sum. Both input sources give 0 and both panel
// sources read spinner 1, as the source naming "Nobody" falls back to the own panel, so 0 + 0 + 4
// + 4 = 8.
TEST_P(TemplateFrontTest, CustomDataIsWrittenBackInTheWritersOrderWithNothingLost) {
    InstanceReference& node = createFromTemplate(everyPart);
    Instance& instance = *node.getInstance();

    EXPECT_EQ(writtenCustomData(node), oneLine(everyPartWritten));
    EXPECT_EQ(instance.getPropertyCount(), 2);
    // An input with several type elements accepts all of them, so the flags are combined.
    EXPECT_EQ(instance.getProperty(1)->acceptedTypes,
              unidevice::Control::TYPE_BINARY | unidevice::Control::TYPE_TRINARY);
    // A wrong count ends the test here, before the controls are fetched by position.
    ASSERT_EQ(instance.numControls(), 2);
    EXPECT_EQ(instance.getControl(0)->index, 2);
    EXPECT_EQ(instance.getControl(0)->description, "Out");
    EXPECT_EQ(instance.getControl(1)->index, -1);
    // Each target was evaluated as its trigger was built, in document order; the scripts that
    // were not built changed nothing.
    EXPECT_EQ(panelValue(node, 2), 8.0);
    // Neither trigger aimed at spinner 3 can write it: one watches input 7 of only two and is
    // dropped, the other has a script that cannot be built.
    EXPECT_EQ(panelValue(node, 3), 0.0);

    // What is read back is written the same way again.
    InstanceReference* again = core().InstanceManager::createInstance(node.getTemplate(0), nullptr);
    ASSERT_NE(again, nullptr);
    // The mended values must be stable: a source id of 2 is still beyond the two inputs, and a
    // trigger id of -1 stays -1, so a second pass changes nothing.
    EXPECT_EQ(writtenCustomData(*again), oneLine(everyPartWritten));
}

TEST_P(TemplateFrontTest, CustomDataHandedAfterInitOnlyReplacesTheStoredElement) {
    InstanceReference& node = createFromTemplate(everyPart);
    Element other(R"(<customdata><input><property><name>Other</name></property></input></customdata>)");

    // The call reports 0, yet the front keeps what it built at creation. Had the new data been
    // taken over, the property count would fall from 2 to 1 and the written text would change.
    EXPECT_EQ(node.getInstance()->setCustomInitData(other), 0);

    EXPECT_EQ(writtenCustomData(node), oneLine(everyPartWritten));
    EXPECT_EQ(node.getInstance()->getPropertyCount(), 2);
}

// A control fed by a spinner, a child of another name and an input property; another fed by a
// property no one registered.
const char* const mixedFeeds = R"(<customdata>
    <config name="Rig"><list type="vertical"><spinner id="1" name="A" min="0" max="100" defaultvalue="7"/>
    </list></config>
    <input><property><name>Throttle</name><finite/></property></input>
    <virtualdevice>
        <control><name>Mixed</name><index>0</index><finite/>
            <script><sum><mul><parameter>0</parameter><constant>100</constant></mul>
                <mul><parameter>1</parameter><constant>10</constant></mul><parameter>2</parameter></sum></script>
            <parameters><spinner>1</spinner><foo>9</foo><property>Throttle</property></parameters></control>
        <control><name>Unfed</name><index>1</index><finite/>
            <script><add><parameter>0</parameter><constant>1</constant></add></script>
            <parameters><property>Nothing</property></parameters></control>
        <control><name>Scriptless</name><index>2</index><finite/></control>
    </virtualdevice>
</customdata>)";

// Parameters are numbered by their position among the feeds, and the unknown child "foo" keeps its
// place with the value 0. The first update therefore gives 7 * 100 + 0 * 10 + 0.5 = 700.5. If
// "foo" were skipped, the axis would become parameter 1 and the result would be 705.
TEST_P(TemplateFrontTest, ControlsAreComputedFromTheirFeedsAtEveryDeviceUpdate) {
    InstanceReference& node = createFromTemplate(mixedFeeds);
    Instance& instance = *node.getInstance();
    TestPad pad;
    unidevice::Property* throttle = instance.getProperty("Throttle");
    // The input has to be bound before the first update. With the dead zone at 0, the axis value
    // reaches the script unaltered.
    throttle->bindControl(&pad.axis);
    throttle->deadzone = 0;
    ASSERT_EQ(instance.numControls(), 3);
    unidevice::Control& mixed = *instance.getControl(0);
    unidevice::Control& unfed = *instance.getControl(1);
    unidevice::Control& scriptless = *instance.getControl(2);
    // A value other than 0 is set beforehand so that any write to the control without a script
    // would show.
    scriptless.setValue(-4);

    pad.axis.setValue(0.5);
    updateDevices();
    EXPECT_DOUBLE_EQ(mixed.get(), 700.5);
    // No input is called "Nothing", so parameter 0 stays 0 and the script yields 0 + 1 = 1.
    EXPECT_EQ(unfed.get(), 1.0);

    pad.axis.setValue(0.25);
    setPanelValue(node, 1, 2);
    updateDevices();
    // Both feeds are read afresh: 2 * 100 + 0 * 10 + 0.25 = 200.25. The result of the update
    // before is kept as the previous value.
    EXPECT_DOUBLE_EQ(mixed.get(), 200.25);
    EXPECT_DOUBLE_EQ(mixed.previous.load(), 700.5);
    EXPECT_EQ(scriptless.get(), -4.0);

    // Controls it never published, and none at all, are left alone.
    EXPECT_EQ(instance.owner->execute(ExtensionCode::ComputeControl, &pad.axis), 0);
    EXPECT_EQ(instance.owner->execute(ExtensionCode::ComputeControl, nullptr), 0);
    // The axis still holds what the test gave it, so the refused request wrote nothing.
    EXPECT_EQ(pad.axis.get(), 0.25);
}

TEST_P(TemplateFrontTest, APanelFeedWithoutAPanelLeavesItsParameterAsItWas) {
    InstanceReference& node = createFromTemplate(R"(<customdata><virtualdevice>
        <control><name>Out</name><index>0</index><finite/>
            <script><add><parameter>0</parameter><constant>1</constant></add></script>
            <parameters><spinner>4</spinner></parameters></control>
    </virtualdevice></customdata>)");

    // Spinner 4 cannot be read without a panel, so parameter 0 stays 0 and the control becomes 0 +
    // 1 = 1 instead of the update failing.
    updateDevices();

    EXPECT_EQ(node.getInstance()->getConfigRoot(), nullptr);
    EXPECT_EQ(node.getInstance()->getControl(0)->get(), 1.0);
}

// Two triggers on spinner 1 and one on spinner 2; spinner 1 counts up, spinner 2 doubles.
const char* const countingTriggers = R"(<customdata>
    <config name="Rig"><list type="vertical">
        <spinner id="1" name="A" min="-1000" max="1000" defaultvalue="1"/>
        <spinner id="2" name="B" min="-1000" max="1000" defaultvalue="1"/>
        <spinner id="3" name="C" min="-1000" max="1000" defaultvalue="0"/>
    </list></config>
    <logic>
        <trigger id="1"><target id="3"><parameters><source id="3"/></parameters>
            <script><add><parameter>0</parameter><constant>1</constant></add></script></target></trigger>
        <trigger id="2"><target id="3"><parameters><source id="3"/></parameters>
            <script><mul><parameter>0</parameter><constant>2</constant></mul></script></target></trigger>
        <trigger id="1"><target id="3"><parameters><source id="3"/></parameters>
            <script><add><parameter>0</parameter><constant>1</constant></add></script></target></trigger>
    </logic>
</customdata>)";

// Each script reads spinner 3 and writes it back, so the total reveals both how many triggers ran
// and in which order.
TEST_P(TemplateFrontTest, APanelChangeFiresEveryTriggerWatchingThatElementInOrder) {
    InstanceReference& node = createFromTemplate(countingTriggers);
    // Set up: 0 + 1, doubled, + 1.
    ASSERT_EQ(panelValue(node, 3), 3.0);
    // A bare message node plays the sender, so no window is needed. The spinners with ids 1 and 2
    // keep their values throughout; the message alone fires the triggers.
    util::MessageNode panel("panel");

    panel.sendMessage(&logicOf(node), util::Message(0x9000, 1));
    // Both triggers on spinner 1 ran, 3 + 1 + 1 = 5, while the doubling one did not.
    EXPECT_EQ(panelValue(node, 3), 5.0);
    panel.sendMessage(&logicOf(node), util::Message(0x9000, 2));
    // Only the trigger on spinner 2 ran: 5 * 2 = 10.
    EXPECT_EQ(panelValue(node, 3), 10.0);
    panel.sendMessage(&logicOf(node), util::Message(0x9001, 1));
    panel.sendMessage(&logicOf(node), util::Message(0x6000, 1));
    panel.sendMessage(&logicOf(node), util::Message(0x9000, 4));
    // Two other message codes with a watched id, and the right code with an id no trigger watches,
    // leave the value at 10.
    EXPECT_EQ(panelValue(node, 3), 10.0);
}

// The registered name is used as the test suffix. GoogleTest needs such suffixes to be unique and
// made of letters, digits or underscores, which also binds names added to the list later.
INSTANTIATE_TEST_SUITE_P(Names, TemplateFrontTest, testing::ValuesIn(templateFrontNames),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace kiv::mrl::core::test
