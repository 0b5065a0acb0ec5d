/*
 * Feeds the core a template whose scripts are partly unreadable and checks that it loads, computes
 * what could be built and writes the rest back as it was read. One test brings the template in as
 * a compressed file through the file dialog, the other as saved state that is saved and loaded a
 * second time. Both end in the same check of panel values, controls and written data, so the two
 * ways in must give the same result.
 */
#include "TemplateLogicSupport.h"

#include "runtime/InstanceReferenceCommands.h"

#include "gui/ModalDriver.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/util/HuffCode.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <string>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;
using ModalDriver = gui::testkind::ModalDriver;

// Scripts damaged in the ways files get damaged: an element no factory knows, text where an
// operand belongs, text in place of a script, and an operand of no known kind.
const char* const damagedCustomData = R"(<customdata>
    <config name="Damaged"><list type="vertical">
        <spinner id="1" name="S1" min="-1000" max="1000" defaultvalue="4"/>
        <spinner id="2" name="S2" min="-1000" max="1000" defaultvalue="-1"/>
    </list></config>
    <virtualdevice>
        <control><name>Unknown</name><index>0</index><finite/>
            <script><bogus><parameter>0</parameter></bogus></script><parameters><spinner>1</spinner></parameters>
        </control>
        <control><name>Lenient</name><index>1</index><finite/>
            <script><add>oops<mul><parameter>0</parameter><constant>3</constant></mul></add></script>
            <parameters><spinner>1</spinner></parameters>
        </control>
        <control><name>Text</name><index>2</index><finite/><script>add</script></control>
    </virtualdevice>
    <logic>
        <trigger id="1"><target id="2"><parameters><source id="1"/></parameters>
            <script><sub>oops<parameter>0</parameter><nothing/></sub></script></target></trigger>
        <trigger id="1"><target id="2"><parameters><source id="1"/></parameters>
            <script><frobnicate/></script></target></trigger>
    </logic>
</customdata>)";

// What the front writes back: unbuilt scripts as they were read, built ones in their lenient form.
const char* const damagedWritten = R"(<customdata>
    <config name="Damaged"><list type="vertical">
        <spinner id="1" name="S1" min="-1000" max="1000" defaultvalue="4"/>
        <spinner id="2" name="S2" min="-1000" max="1000" defaultvalue="-1"/>
    </list></config>
    <logic>
        <trigger id="1"><target id="2"><parameters><source id="1"/></parameters>
            <script><sub><parameter>0</parameter><zero/></sub></script></target></trigger>
        <trigger id="1"><target id="2"><parameters><source id="1"/></parameters>
            <script><frobnicate/></script></target></trigger>
    </logic>
    <input/>
    <virtualdevice>
        <control><name>Unknown</name><index>0</index><finite/>
            <script><bogus><parameter>0</parameter></bogus></script><parameters><spinner>1</spinner></parameters>
        </control>
        <control><name>Lenient</name><index>1</index><finite/>
            <script><add><mul><parameter>0</parameter><constant>3</constant></mul><zero/></add></script>
            <parameters><spinner>1</spinner></parameters>
        </control>
        <control><name>Text</name><index>2</index><finite/><script>add</script></control>
    </virtualdevice>
    <datapath/>
</customdata>)";

class TemplateDamagedTest : public TakeCoreTest {
protected:
    // The front's behaviour as the lenient reading gives it: the target whose script was built
    // set spinner 2 to spinner 1, the other changed nothing; only the lenient control is
    // computed.
    static void expectLenientBehaviour(const InstanceReference& front) {
        // Spinner 2 starts at -1 and spinner 1 at 4. The readable trigger subtracts a zero, put in
        // for the unknown operand, from spinner 1: 4 - 0 = 4. Equality thus shows that this
        // trigger ran and that the unreadable one did not disturb the result.
        EXPECT_EQ(panelValue(front, 2), panelValue(front, 1));
        Instance& instance = *front.getInstance();
        // Controls whose script could not be built still exist and keep their index; they merely
        // stay at 0.
        ASSERT_EQ(instance.numControls(), 3);
        // The controls are read after this update, in which the device handler has their values
        // computed.
        util::Singleton<unidevice::DeviceHandler>::instance()->update();
        EXPECT_EQ(instance.getControl(0)->get(), 0.0);
        // The stray text is skipped and the missing second operand counts as zero: 4 * 3 + 0 = 12.
        EXPECT_EQ(instance.getControl(1)->get(), 3 * panelValue(front, 1));
        EXPECT_EQ(instance.getControl(2)->get(), 0.0);
        // Built scripts come back with the zero written out and the stray text gone, unbuilt ones
        // word for word.
        EXPECT_EQ(writtenCustomData(front), oneLine(damagedWritten));
    }
};

TEST_F(TemplateDamagedTest, ATemplateFileWithDamagedScriptsLoadsThroughBrowse) {
    InstanceReference* holder = createTool("Holder");
    ASSERT_NE(holder, nullptr);
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("damaged.prm");
    Element document = util::xml::Tag("VXK");
    document << toolElement("PRS", "Damaged", damagedCustomData);
    const std::string text = document.serialize("\n", "\t", "");
    // The file holds the XML in Huffman-coded form, and `text` stays alive until the compressed
    // copy is saved.
    ASSERT_TRUE(util::HuffCode(text.data(), text.size()).compress().save(path.toStdString()));
    // The driver has to exist before the menu event, because the modal dialog blocks that call
    // until it is closed. The function returns false for a widget that is not a file dialog, so
    // choosing the file is what counts as success.
    ModalDriver driver(ModalDriver::Target::Modal, [&path](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        return dialog && gui::testkind::chooseFile(*dialog, path);
    });

    InstanceReferenceCommands::onMenuEvent(*holder, InstanceReferenceCommands::Browse);

    // Tells a dialog that never came up, or in which the file was not chosen, apart from a
    // template that failed to load.
    ASSERT_TRUE(driver.isDone());
    // The template chosen in the dialog becomes the child of the tool whose menu was used.
    ASSERT_EQ(holder->getChildCount(), 1);
    expectLenientBehaviour(*holder->getChild(0));
}

TEST_F(TemplateDamagedTest, SavedStateWithDamagedScriptsLoadsAndIsSavedAgainUnchanged) {
    Element plugin = toolElement("PRS", "Damaged", damagedCustomData);
    plugin << util::xml::Tag("savedata");
    Element state = util::xml::Tag("VXK");
    state << plugin;

    // Writing the state to text and parsing it again sends it through the serialiser, as a stored
    // document would go.
    InstanceReference* front = core().addState(Element(state.serialize("\n", "\t", "")));
    ASSERT_NE(front, nullptr);
    expectLenientBehaviour(*front);

    Element saved;
    core().saveState(saved);
    // The first tool must be gone before the saved state is loaded, or the two would stand side by
    // side in the tree. `front` is not to be used from here on.
    core().resetContent();
    adaptor().flushUndoBuffer();
    InstanceReference* reloaded = core().addState(Element(saved.serialize("\n", "\t", "")));
    ASSERT_NE(reloaded, nullptr);
    // The second load starts from the form written by the first, so passing again shows that this
    // form reads back to itself and does not change with each save.
    expectLenientBehaviour(*reloaded);
}

} // namespace
} // namespace kiv::mrl::core::test
