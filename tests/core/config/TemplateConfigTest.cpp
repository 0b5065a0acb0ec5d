#include "PanelWindow.h"

#include "config/element/TemplateConfig.h"

#include "kiv/util/Base64.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core::configadaptor::test {
namespace {

using element::TemplateConfig;
using util::xml::Element;

// A template's panel: a spinner with more digits than are kept, check boxes without a default,
// with a default the panel does not know and with "false", a spinner without an id, two spinners
// sharing an id and a button.
const char* const layoutText = R"(<config name="Rig">
    <list type="vertical">
        <label>Rig</label>
        <spinner id="1" name="Speed" min="-1000" max="1000" decimals="7" defaultvalue="0.1234567"/>
        <checkbox id="2" name="Loop"/>
        <checkbox id="3" name="Mirror" defaultstate="yes"/>
        <checkbox id="4" name="Ghost" defaultstate="false"/>
        <spinner name="Free" min="0" max="10" step="1" defaultvalue="5"/>
        <spinner id="6" name="Twin" min="0" max="10" step="1" defaultvalue="1"/>
        <spinner id="6" name="Twin" min="0" max="10" step="1" defaultvalue="2"/>
        <button id="7" label="Go"/>
    </list>
</config>)";

// Listens to the element as the template logic and the configuration window do, and keeps what it
// hears.
class HeardLog : public util::MessageNode {
public:
    using Heard = std::pair<int, int>;

    HeardLog() : util::MessageNode("heard") {}
    void onMessage(const util::Message& message, bool) override {
        heard.emplace_back(message.code, message.value);
    }

    std::vector<Heard> heard;
};

// The user's report of the control with that id: Changed with the id, then ConfigurationChanged.
std::vector<HeardLog::Heard> reportOf(int id) {
    return {{TemplateConfig::Changed, id}, {Node::ConfigurationChanged, 0}};
}

// The value text the element keeps for a check box, read from its profile entry.
std::string checkBoxText(const TemplateConfig& config, int id) {
    const Element profile = config.getProfile();
    for (int index = 0; index < profile.findCount("item"); ++index) {
        const Element& entry = profile.find("item", index);
        if (entry.getAttribute("id") == std::to_string(id)) {
            return entry.getText();
        }
    }
    return "(no entry)";
}

std::string blobOf(double value) {
    return util::Base64(&value, sizeof value).serialize();
}

class TemplateConfigTest : public ::testing::Test {
protected:
    TemplateConfigTest() : config(new TemplateConfig(Element(layoutText), "")) { log.listenTo(config.get()); }

    TemplateConfig& element() { return *static_cast<TemplateConfig*>(config.get()); }

    NodePtr config;
    HeardLog log;
};

TEST_F(TemplateConfigTest, ValuesAreTheLayoutsDefaultsReadAsNumbers) {
    const struct {
        int id;
        double parameter;
    } cases[] = {
        {1, 0.1234567}, // read as it stands until a value is stored
        {2, 0.0},       // no default: the empty text
        {3, 0.0},       // "yes" is no number
        {4, 0.0},       // "false" was kept as "0"
        {6, 1.0},       // the first of two items of one id
        {5, 0.0},       // the spinner without an id has no item
        {7, 0.0},       // a button has no item
        {0, 0.0},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(element().getParameter(entry.id), entry.parameter) << entry.id;
    }
    EXPECT_EQ(checkBoxText(element(), 2), "");
    EXPECT_EQ(checkBoxText(element(), 3), "yes");
    EXPECT_EQ(checkBoxText(element(), 4), "0");

    // Storing a number keeps six significant digits.
    element().setParameter(1, 0.1234567);
    EXPECT_EQ(element().getParameter(1), 0.123457);
    // Only the first item of an id is written.
    element().setParameter(6, 9.0);
    EXPECT_EQ(element().getParameter(6), 9.0);
    EXPECT_EQ(element().getProfile().find("item", 5).getText(), blobOf(2.0));
    // An id without an item changes nothing.
    element().setParameter(5, 3.0);
    EXPECT_EQ(element().getParameter(5), 0.0);
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(TemplateConfigTest, TheElementIsItsWholeTreeAndGivesItsLayoutBack) {
    EXPECT_EQ(config->find(0), config.get());
    EXPECT_EQ(config->find(1), nullptr);
    EXPECT_EQ(config->getID(), 0);
    EXPECT_EQ(config->getLabel(), "Template");

    element().setParameter(1, 4.0);
    EXPECT_TRUE(config->serialize().equals(Element(layoutText)));
}

TEST_F(TemplateConfigTest, ProfileHoldsEveryItemInLayoutOrder) {
    const Element profile = element().getProfile();
    EXPECT_EQ(profile.value, "configprofile");
    EXPECT_EQ(profile.getAttribute("version"), "2.0");
    EXPECT_EQ(oneLine(profile), oneLine(R"(<configprofile version="2.0">
                  <item id="1" type="blob" label="Speed">)" +
                                        blobOf(0.1234567) + R"(</item>
                  <item id="2" label="Loop"/>
                  <item id="3" label="Mirror">yes</item>
                  <item id="4" label="Ghost">0</item>
                  <item id="6" type="blob" label="Twin">)" +
                                        blobOf(1.0) + R"(</item>
                  <item id="6" type="blob" label="Twin">)" +
                                        blobOf(2.0) + R"(</item>
              </configprofile>)"));
}

TEST_F(TemplateConfigTest, ProfileEntriesAreMatchedByIdAndName) {
    const struct {
        const char* entries;
        double speed;
        const char* loop;
    } cases[] = {
        // Two matching blobs for the spinner: the second wins; for the check box the first.
        {"<item id='1' type='blob'>BLOB3</item><item id='1' type='blob'>BLOB4</item>"
         "<item id='2'>1</item><item id='2'>0</item>",
         4.0, "1"},
        // A name that differs skips the entry; an entry without a name matches by id.
        {"<item id='1' label='Other'>7</item><item id='2' label='Loop'>0</item>", 0.1234567, "0"},
        // A generic entry gives its first word; a blank one changes nothing.
        {"<item id='1' type='generic'>  2.5 more</item><item id='1'>   </item><item id='2' "
         "type='generic'>x</item>",
         2.5, "x"},
        // More than eight bytes, or a type the item does not take, change nothing.
        {"<item id='1' type='blob'>AAAAAAAAAAAA</item><item id='2' type='blob'>1</item>", 0.1234567, ""},
        // An entry without an id is meant for nobody.
        {"<item type='blob'>BLOB4</item><item>1</item>", 0.1234567, ""},
    };
    for (const auto& entry : cases) {
        std::string entries = entry.entries;
        for (const auto& [key, value] : {std::pair<std::string, double>{"BLOB3", 3.0}, {"BLOB4", 4.0}}) {
            for (std::size_t at = entries.find(key); at != std::string::npos; at = entries.find(key)) {
                entries.replace(at, key.size(), blobOf(value));
            }
        }
        NodePtr fresh(new TemplateConfig(Element(layoutText), ""));
        fresh->setProfile(Element("<configprofile version='2.0'>" + entries + "</configprofile>"));
        EXPECT_EQ(fresh->getParameter(1), entry.speed) << entry.entries;
        EXPECT_EQ(checkBoxText(static_cast<TemplateConfig&>(*fresh), 2), entry.loop) << entry.entries;
    }
}

TEST_F(TemplateConfigTest, APanelIsBuiltOnlyFromAConfigLayout) {
    NodePtr other(new TemplateConfig(Element("<list><spinner id='1' defaultvalue='0.5'/></list>"), ""));
    EXPECT_EQ(other->createComponent(), nullptr);
    EXPECT_EQ(other->getParameter(1), 0.5);
}

// The panel shown in a window, as the configuration window shows it.
class TemplatePanelTest : public TemplateConfigTest {
protected:
    void SetUp() override {
        panel = window.show(*config);
        ASSERT_NE(panel, nullptr);
    }

    QDoubleSpinBox* spinner(int id) { return widgetOf<QDoubleSpinBox>(panel->find(id)); }
    QCheckBox* checkBox(int id) { return widgetOf<QCheckBox>(panel->find(id)); }
    // The second of the two spinners of id 6.
    QDoubleSpinBox* secondTwin() {
        gui::Component* list = panel->getChild(0);
        return widgetOf<QDoubleSpinBox>(list->getChild(list->getChildCount() - 2));
    }

    PanelWindow window;
    gui::Component* panel = nullptr;
};

TEST_F(TemplatePanelTest, ThePanelShowsTheValuesAndOpeningItReportsNothing) {
    EXPECT_EQ(panel->getType(), "list");
    EXPECT_EQ(spinner(1)->value(), 0.1234567);
    EXPECT_TRUE(checkBox(2)->isChecked());
    EXPECT_TRUE(checkBox(3)->isChecked());
    EXPECT_FALSE(checkBox(4)->isChecked());
    // Both spinners of id 6 were given both values in turn.
    EXPECT_EQ(spinner(6)->value(), 2.0);
    EXPECT_EQ(secondTwin()->value(), 2.0);

    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(element().getParameter(1), 0.1234567);
}

TEST_F(TemplatePanelTest, ASpinnerEditFinishedWithReturnIsStoredAndReportedOnce) {
    QDoubleSpinBox* speed = spinner(1);
    speed->setFocus();
    speed->selectAll();
    QTest::keyClicks(speed, "-2.5");
    log.heard.clear();

    QTest::keyClick(speed, Qt::Key_Return);
    EXPECT_EQ(log.heard, reportOf(1));
    EXPECT_EQ(element().getParameter(1), -2.5);
}

TEST_F(TemplatePanelTest, UserActionsAreStoredWhereAnItemHasTheControlsId) {
    // Unchecking a box whose value was "yes".
    checkBox(3)->click();
    EXPECT_EQ(checkBoxText(element(), 3), "0");
    EXPECT_EQ(log.heard, reportOf(3));

    // A spinner shared by two items stores into both.
    log.heard.clear();
    QTest::keyClick(secondTwin(), Qt::Key_Up);
    EXPECT_EQ(element().getProfile().find("item", 4).getText(), blobOf(3.0));
    EXPECT_EQ(element().getProfile().find("item", 5).getText(), blobOf(3.0));
    EXPECT_EQ(log.heard, reportOf(6));

    // A spinner without an id and a button are reported with their ids, and store nothing.
    log.heard.clear();
    const Element before = element().getProfile();
    gui::Component* list = panel->getChild(0);
    QTest::keyClick(widgetOf<QDoubleSpinBox>(list->getChild(5)), Qt::Key_Up);
    widgetOf<QPushButton>(panel->find(7))->click();
    EXPECT_TRUE(element().getProfile().equals(before));
    std::vector<HeardLog::Heard> expected = reportOf(-1);
    const std::vector<HeardLog::Heard> button = reportOf(7);
    expected.insert(expected.end(), button.begin(), button.end());
    EXPECT_EQ(log.heard, expected);
}

TEST_F(TemplatePanelTest, ValuesTheElementWritesIntoItsPanelAreNotReportedBack) {
    element().setParameter(1, 0.75);
    element().setParameter(2, 0.0);
    element().setParameter(6, 4.0);
    EXPECT_EQ(spinner(1)->value(), 0.75);
    EXPECT_FALSE(checkBox(2)->isChecked());
    EXPECT_EQ(spinner(6)->value(), 4.0);
    EXPECT_EQ(secondTwin()->value(), 2.0);

    const Element profile = element().getProfile();
    config->updateComponents();
    config->setProfile(profile);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(element().getParameter(1), 0.75);
}

TEST_F(TemplatePanelTest, AProfileWrittenAndAppliedGivesBackEveryValue) {
    spinner(1)->setValue(-12.5);
    checkBox(3)->click();
    element().setParameter(4, 1.0);
    const Element saved = element().getProfile();
    EXPECT_EQ(saved.find("item", 0).getText(), blobOf(-12.5));

    element().setParameter(1, 1.0);
    element().setParameter(2, 0.0);
    element().setParameter(3, 1.0);
    element().setParameter(4, 0.0);
    log.heard.clear();
    config->setProfile(saved);

    EXPECT_EQ(element().getParameter(1), -12.5);
    EXPECT_EQ(checkBoxText(element(), 2), "");
    EXPECT_EQ(checkBoxText(element(), 3), "0");
    EXPECT_EQ(checkBoxText(element(), 4), "1");
    EXPECT_EQ(spinner(1)->value(), -12.5);
    EXPECT_TRUE(checkBox(2)->isChecked());
    EXPECT_FALSE(checkBox(3)->isChecked());
    EXPECT_TRUE(checkBox(4)->isChecked());
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(TemplatePanelTest, MessagesFromNoControlAreIgnored) {
    util::MessageNode stranger("stranger");
    config->listenTo(&stranger);
    stranger.sendMessage(util::Message(0x4201, 1));
    config->onMessage(util::Message(0x4142, 7), false);
    EXPECT_TRUE(log.heard.empty());
}

TEST(TemplateDataPathTest, TheDataPathStandsForItsKeyInThePanel) {
    const struct {
        const char* dataPath;
        const char* image;
    } cases[] = {
        {"", "[datapath]/images/rig.png"},
        {"/home/user/rig", "/home/user/rig/images/rig.png"},
    };
    for (const auto& entry : cases) {
        NodePtr config(new TemplateConfig(Element(layoutText), entry.dataPath));
        PanelWindow window;
        gui::Component* panel = window.show(*config);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->find(7)->parseString("[datapath]/images/rig.png"), entry.image);
    }
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
