#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace kiv::mrl::core::configadaptor::test {
namespace {

using util::xml::Element;

std::string row(const std::string& label, const std::string& tooltip, const std::string& control) {
    return "<list type=\"horizontal\"><label minheight=\"20\">" + label + "<tooltip>" + tooltip +
           "</tooltip></label>" + control + "</list>";
}

TEST(PanelLayoutTest, SpinnerWritesItsBoundsAndCurrentValueWithoutDecimals) {
    double value = 1234567;
    element::Spinner spinner(3, "Speed", "How fast", &value, 0.0001, 1000000, 0.5, 4, nullptr);
    EXPECT_EQ(oneLine(spinner.getLayout()),
              oneLine(row("Speed", "How fast",
                          "<spinner fixed=\"no\" minheight=\"20\" minwidth=\"20\" id=\"3\" min=\"0.0001\" "
                          "max=\"1e+06\" step=\"0.5\" triggerlength=\"4\" defaultvalue=\"1.23457e+06\">"
                          "<tooltip>How fast</tooltip></spinner>")));

    value = 0.0000001;
    EXPECT_EQ(spinner.getLayout()[1].getAttribute("defaultvalue"), "1e-07");
}

TEST(PanelLayoutTest, IntegerSpinnerAlwaysShowsNoDecimals) {
    int value = -4;
    element::Spinner_Int spinner(0, "Count", "", &value, -10, 10, 2, 1, nullptr);
    EXPECT_EQ(
        oneLine(spinner.getLayout()),
        oneLine(
            row("Count", "",
                "<spinner fixed=\"no\" minheight=\"20\" minwidth=\"20\" id=\"0\" decimals=\"0\" min=\"-10\" "
                "max=\"10\" step=\"2\" triggerlength=\"1\" defaultvalue=\"-4\"><tooltip/></spinner>")));
}

TEST(PanelLayoutTest, CheckBoxWritesItsState) {
    bool value = true;
    element::CheckBox box(1, "Loop", "Repeat", &value, nullptr);
    EXPECT_EQ(
        oneLine(box.getLayout()),
        oneLine(row("Loop", "Repeat",
                    "<checkbox fixed=\"no\" minheight=\"20\" minwidth=\"20\" id=\"1\" defaultstate=\"true\">"
                    "<tooltip>Repeat</tooltip></checkbox>")));
    value = false;
    EXPECT_EQ(box.getLayout()[1].getAttribute("defaultstate"), "false");
}

TEST(PanelLayoutTest, ComboBoxListsItsItemsAfterTheTooltip) {
    std::string value = "B";
    element::ComboBox combo(2, "Mode", "Pick", {"A", "B"}, &value, nullptr);
    EXPECT_EQ(
        oneLine(combo.getLayout()),
        oneLine(row("Mode", "Pick",
                    "<combobox id=\"2\" fixed=\"no\" minheight=\"20\" minwidth=\"20\"><tooltip>Pick</tooltip>"
                    "<item>A</item><item>B</item></combobox>")));

    combo.setData({});
    EXPECT_EQ(oneLine(combo.getLayout()[1]), oneLine("<combobox id=\"2\" fixed=\"no\" minheight=\"20\" "
                                                     "minwidth=\"20\"><tooltip>Pick</tooltip></combobox>"));
}

TEST(PanelLayoutTest, TextBoxCarriesItsLabelAndLeavesOutEmptyTexts) {
    std::string value = "A1";
    element::TextBox box(2, "Tag", "A name", &value, nullptr);
    EXPECT_EQ(
        oneLine(box.getLayout()),
        oneLine("<list type=\"horizontal\"><textbox id=\"2\" label=\"Tag\" fixed=\"no\" minheight=\"20\" "
                "minwidth=\"20\" defaulttext=\"A1\"><tooltip>A name</tooltip></textbox></list>"));

    std::string empty;
    element::TextBox unlabelled(5, "", "", &empty, nullptr);
    EXPECT_EQ(
        oneLine(unlabelled.getLayout()),
        oneLine("<list type=\"horizontal\"><textbox id=\"5\" fixed=\"no\" minheight=\"20\" minwidth=\"20\">"
                "<tooltip/></textbox></list>"));
}

TEST(PanelLayoutTest, ButtonAndLabelStandAlone) {
    element::Button button(3, "Reset", "Start over", nullptr);
    EXPECT_EQ(oneLine(button.getLayout()),
              oneLine("<button label=\"Reset\" fixed=\"no\" minheight=\"20\" minwidth=\"20\" id=\"3\">"
                      "<tooltip>Start over</tooltip></button>"));

    element::Label label(7, "Read me", 40, nullptr);
    EXPECT_EQ(oneLine(label.getLayout()), oneLine("<label id=\"7\" minheight=\"40\">Read me</label>"));
}

TEST(PanelLayoutTest, GroupShowsItsTooltipAsAGreyedLine) {
    element::Group described(-1, "Options", "Fine tuning");
    EXPECT_EQ(
        oneLine(described.getLayout()),
        oneLine("<group label=\"Options\" id=\"-1\" valign=\"top\" padding=\"5 0 0 0\" desiredwidth=\"500\">"
                "<list type=\"vertical\"><label label=\"Fine tuning\" enabled=\"no\" minheight=\"30\" "
                "minwidth=\"30\"/><border style=\"none\" padding=\"0 15 0 0\"><list id=\"1\"/></border>"
                "</list></group>"));

    element::Group plain(-1, "Options", "");
    EXPECT_EQ(oneLine(plain.getLayout()[0][0]), oneLine("<label/>"));
}

TEST(PanelLayoutTest, RootIsAScrollAreaAroundAVerticalList) {
    element::Root root;
    EXPECT_EQ(oneLine(root.getLayout()), oneLine("<scroll><list type=\"vertical\"/></scroll>"));
}

} // namespace
} // namespace kiv::mrl::core::configadaptor::test
