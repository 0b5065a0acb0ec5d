/*
 * Drives the main window's tool palettes with probe tools and checks what the user would see and
 * get. A case registers its tools in a ProbeRegistry, refills the palettes and opens the window
 * through fillPalettes, then clicks palette buttons or parts of a tool's pop-out product. Results
 * are read back as rows of labels, serialized or drawn button pictures, instances under the root
 * and undo labels. SetUp takes the core's library out of the shared LibraryManager, and TearDown
 * must put it back once the probes are gone.
 */
#include "MainWindowFixture.h"
#include "ProbeRegistry.h"
#include "gui/ModalDriver.h"

#include "runtime/CoreLibrary.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/Plugin.h"
#include "runtime/ToolPalette.h"
#include "sdk/Common.h"
#include "templates/Template.h"

#include "kiv/gui/Component.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using gui::testkind::ModalDriver;

// A Qt resource path; its folder "mainprobe" is the filename that addMainProbe gives its tool.
const std::string probeImages = ":/marlune/data/mainprobe/images";

// The name labels of the products in the palette's rows, row by row.
std::vector<std::vector<std::string>> rowsOf(gui::Component& palette) {
    std::vector<std::vector<std::string>> rows;
    gui::Component* list = palette.find(Id::paletteProducts);
    // A palette without a product list and one whose list has no rows both give an empty result.
    for (int row = 0; list && row < list->getChildCount(); ++row) {
        rows.emplace_back();
        gui::Component* products = list->getChild(row);
        for (int index = 0; index < products->getChildCount(); ++index) {
            // Child 1 of a product is its name label; child 0 is the button that creates the tool,
            // child 2 the one that opens its info dialog.
            rows.back().push_back(products->getChild(index)->find(1)->getLabel());
        }
    }
    return rows;
}

// Every opaque pixel of the image is drawn at the button's corner; the menu mark in the far
// corner of a menu button is left out.
bool showsButtonImage(QWidget& button, const std::string& path) {
    constexpr int menuMark = 6;
    // Clearing the under-mouse flag makes the button draw its default look even when an earlier
    // click left the pointer over it; otherwise the hover picture could be drawn instead.
    button.setAttribute(Qt::WA_UnderMouse, false);
    const QImage picture = drawn(button);
    const QImage image = bundleImage(path);
    // A null image has no pixels, so without this check the loops would be skipped and a missing
    // picture would count as shown. The size checks keep picture.pixel inside the drawing.
    if (image.isNull() || picture.width() < image.width() || picture.height() < image.height()) {
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Leaves out the last 6 columns where they meet the last 6 rows: in a 40 by 40 image,
            // the pixels with both x and y from 34 to 39.
            const bool underMark = x >= image.width() - menuMark && y >= image.height() - menuMark;
            // Pixels that aren't fully opaque blend with the button's background, so their drawn
            // colour can't be compared with the image's.
            if (!underMark && qAlpha(image.pixel(x, y)) == 255 && picture.pixel(x, y) != image.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The shown dialog titled so, as the toolkit's component; null when none is shown.
gui::Component* shownDialog(const std::string& title) {
    // The cast gives null both when no window has the title and when the window found isn't a
    // toolkit component.
    return dynamic_cast<gui::Component*>(shownWindowTitled(title));
}

// Reads the paths from the serialized attributes, in the order default, hover, pressed. A
// placeholder such as "[images]" stays as written, so the result shows how the path was set and
// not only where it leads.
std::vector<std::string> imagePaths(gui::Component& button) {
    const util::xml::Element written = button.serialize();
    return {written.getAttribute("img_default"), written.getAttribute("img_hover"),
            written.getAttribute("img_pressed")};
}

// The palettes hold only the take tools and the tools of each case: the core's own library, whose
// built-in tools would share their palettes, is out of the registry meanwhile.
class PaletteTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Removed but not destroyed, so that TearDown can add the same library back.
        LibraryManager::instance()->removeLibrary(CoreLibrary::instance());
        probes = std::make_unique<ProbeRegistry>("PaletteProbes");
    }

    void TearDown() override {
        // The order matters: the instances go first, then the undo entries that recorded their
        // creation, and only then the registry with the tools behind them. The refill comes after
        // the core's library is back, so that the palettes hold its tools again.
        core().resetContent();
        settle();
        adaptor().flushUndoBuffer();
        probes.reset();
        LibraryManager::instance()->addLibrary(CoreLibrary::instance());
        mainDlg().populatePopoutProductList_Now();
        MainWindowTest::TearDown();
    }

    // The category may name several, separated by semicolons, as in "Camera;Vehicle".
    Plugin* addTool(const std::string& name, const std::string& category, bool hidden = false) {
        return probes->addTool(name, [&](ProbeToolPlugin& tool) {
            tool.category = category;
            tool.hidden = hidden;
        });
    }

    // The probe that brings its own palette pictures.
    Plugin* addMainProbe() {
        return probes->addTool("Main Probe", [](ProbeToolPlugin& tool) {
            tool.category = "Vehicle";
            tool.filename = "mainprobe";
            tool.aboutText = "The main probe, for the palette.";
        });
    }

    // The refill happens at once, so tools must be added before this call to be in the palettes
    // when the window opens.
    void fillPalettes() {
        mainDlg().populatePopoutProductList_Now();
        openWindow();
    }

    // Opens the palette's pop-out and clicks the product's part in it, as the user does.
    static void clickInPopOut(int palette, Tool& tool, int part) {
        // Part is the child id in the product: 0 creates the tool, 2 opens its info dialog. A
        // failed ASSERT here leaves only this helper; the calling case goes on.
        gui::Component* target = tool.getPopoutProduct()->find(part);
        ASSERT_NE(target, nullptr);
        // A click that lands closes the pop-out at once; one that came too early is made again.
        ModalDriver driver(ModalDriver::Target::Popup, [target](QWidget*) {
            QWidget* shown = widgetOf(target);
            // Returning false leaves the driver to try again, as the pop-out may not be on screen
            // yet.
            if (!shown->isVisible()) {
                return false;
            }
            QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->rect().center());
            return QApplication::activePopupWidget() == nullptr;
        });
        // showMenu returns only once the menu has closed, so the driver that clicks in it has to
        // exist before this call.
        static_cast<QToolButton*>(widget(palette))->showMenu();
        ASSERT_TRUE(driver.isDone());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // Held by pointer so that TearDown can end the registry at a chosen point, before the core's
    // library returns.
    std::unique_ptr<ProbeRegistry> probes;
};

// The names are added out of order to show the sorting. Seven visible vehicles, A to G, make rows
// of 3, 3 and 1. "Veh E" names two categories yet appears among the vehicles alone, and the hidden
// tool appears nowhere.
TEST_F(PaletteTest, ToolsFillTheirPalettesInRowsOfThreeByName) {
    for (const char* name : {"Veh F", "Veh B", "Veh D", "Veh A", "Veh G", "Veh C"}) {
        addTool(name, "Vehicle");
    }
    addTool("Veh E", "Camera;Vehicle");
    addTool("Veh Hidden", "Vehicle", true);
    addTool("Cam", "Camera");
    addTool("Weapon", "Accessory;Weapon");
    fillPalettes();

    EXPECT_EQ(rowsOf(*component(Id::vehiclesPalette)),
              (std::vector<std::vector<std::string>>{
                  {"Veh A", "Veh B", "Veh C"}, {"Veh D", "Veh E", "Veh F"}, {"Veh G"}}));
    EXPECT_EQ(rowsOf(*component(Id::camerasPalette)), (std::vector<std::vector<std::string>>{{"Cam"}}));
    // The first three are the take tools, which this case doesn't add; "Weapon" sorts behind them
    // as the fourth and so starts a second row.
    EXPECT_EQ(
        rowsOf(*component(Id::accessoriesPalette)),
        (std::vector<std::vector<std::string>>{{"Blank Probe", "Nodeless Probe", "TakeProbe"}, {"Weapon"}}));
    EXPECT_TRUE(rowsOf(*component(Id::templatesPalette)).empty());
}

TEST_F(PaletteTest, ATemplateIsOfferedAmongTheTemplatesWhateverItsCategories) {
    Plugin* camera = addTool("Cam", "Camera");
    // The template is made from the camera's own data under the name "Rig", so its categories
    // would place it beside "Cam" if they counted.
    ASSERT_NE(Template::instanciate(probes->library, camera->getInstanciationData("Rig"), ""), nullptr);
    fillPalettes();

    EXPECT_EQ(rowsOf(*component(Id::templatesPalette)), (std::vector<std::vector<std::string>>{{"Rig"}}));
    EXPECT_EQ(rowsOf(*component(Id::camerasPalette)), (std::vector<std::vector<std::string>>{{"Cam"}}));
}

TEST_F(PaletteTest, ARefillKeepsEveryProductAndDropsTheToolsThatLeft) {
    std::vector<Tool*> tools;
    for (const char* name : {"Veh A", "Veh B", "Veh C", "Veh D"}) {
        tools.push_back(addTool(name, "Vehicle"));
    }
    fillPalettes();
    std::vector<gui::Component*> products;
    for (Tool* tool : tools) {
        // The products are noted after the first fill; finding the same pointers after the second
        // shows that a refill reuses the components and doesn't rebuild them.
        products.push_back(tool->getPopoutProduct());
    }

    mainDlg().populatePopoutProductList_Now();
    for (std::size_t index = 0; index < tools.size(); ++index) {
        EXPECT_EQ(tools[index]->getPopoutProduct(), products[index]) << index;
    }
    EXPECT_EQ(rowsOf(*component(Id::vehiclesPalette)),
              (std::vector<std::vector<std::string>>{{"Veh A", "Veh B", "Veh C"}, {"Veh D"}}));

    // The last entries of tools and products aren't used after this. With three tools left, the
    // second row must vanish and not stay behind empty.
    tools.back()->destroyMe();
    mainDlg().populatePopoutProductList_Now();
    EXPECT_EQ(rowsOf(*component(Id::vehiclesPalette)),
              (std::vector<std::vector<std::string>>{{"Veh A", "Veh B", "Veh C"}}));
}

TEST_F(PaletteTest, AnEmptyPaletteButtonCreatesNothingAndShowsThePalettesOwnPictures) {
    fillPalettes();
    const std::vector<std::pair<int, std::string>> buttons = {{Id::vehiclesPalette, "veh"},
                                                              {Id::camerasPalette, "cam"},
                                                              {Id::accessoriesPalette, "acc"},
                                                              {Id::templatesPalette, "prm"}};
    for (const auto& [id, base] : buttons) {
        SCOPED_TRACE(base);
        // With no tool chosen, the click must leave neither an instance nor an undo entry.
        click(id);

        EXPECT_EQ(root().getChildCount(), 0);
        EXPECT_TRUE(undoLabels(adaptor()).empty());
        EXPECT_EQ(imagePaths(*component(id)),
                  (std::vector<std::string>{"[images]/" + base + ".png", "[images]/" + base + "_hover.png",
                                            "[images]/" + base + "_pressed.png"}));
        // The drawn picture shows where the placeholder leads: for "veh", "[images]/veh.png" is
        // the core's images/veh.png in the data folder.
        EXPECT_TRUE(showsButtonImage(*widget(id), Common::getPath("data") + "/core/images/" + base + ".png"));
    }
}

TEST_F(PaletteTest, AProductClickPutsItsToolOnThePaletteButtonAndEachLaterClickCreatesOneMore) {
    Plugin* tool = addMainProbe();
    fillPalettes();

    // This one click does two things: it creates the first instance and makes the tool the
    // palette's current item, which the button's later clicks create from.
    clickInPopOut(Id::vehiclesPalette, *tool, 0);
    ASSERT_EQ(root().getChildCount(), 1);
    EXPECT_EQ(root().getChild(0)->getInstance()->getTool(), tool);
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Create Tool"});
    EXPECT_EQ(mainDlg().getCurrentItem(Palette::Vehicles), tool);
    EXPECT_EQ(imagePaths(*component(Id::vehiclesPalette)),
              (std::vector<std::string>{probeImages + "/button_product_default.png",
                                        probeImages + "/button_product_hover.png",
                                        probeImages + "/button_product_pressed.png"}));
    EXPECT_TRUE(showsButtonImage(*widget(Id::vehiclesPalette), probeImages + "/button_product_default.png"));

    click(Id::vehiclesPalette);
    click(Id::vehiclesPalette);
    // One creation from the pop-out and two from the button give the numbers 01 to 03, each with
    // an undo entry of its own.
    EXPECT_EQ(childLabels(root()),
              (std::vector<std::string>{"Main Probe_01", "Main Probe_02", "Main Probe_03"}));
    EXPECT_EQ(undoLabels(adaptor()), (std::vector<std::string>{"Create Tool", "Create Tool", "Create Tool"}));
}

TEST_F(PaletteTest, APaletteWhoseToolWentCreatesNothing) {
    // A second registry, so that its tool can go in the middle of the case while the fixture's
    // probes stay.
    auto others = std::make_unique<ProbeRegistry>("GoneProbes");
    Tool* gone = others->addTool("Gone", [](ProbeToolPlugin& tool) { tool.category = "Camera"; });
    fillPalettes();
    // Choosing the tool directly creates no instance, so the count below can stay at zero.
    mainDlg().setCurrentItem(slotOf(Palette::Cameras), gone, Id::camerasPalette);
    // The tool goes while it is still the palette's current item; the palette must forget it and
    // not keep a dangling pointer.
    others.reset();

    click(Id::camerasPalette);
    EXPECT_EQ(mainDlg().getCurrentItem(Palette::Cameras), nullptr);
    EXPECT_EQ(root().getChildCount(), 0);
}

TEST_F(PaletteTest, ARefillAskedForComesOnceTheSecondIsOver) {
    fillPalettes();
    mainDlg().populatePopoutProductList();
    // Added after the refill was asked for but before it runs: the delayed refill takes the tools
    // present when it happens, so "Late" is included.
    Tool* late = addTool("Late", "Camera");

    EXPECT_TRUE(rowsOf(*component(Id::camerasPalette)).empty());
    ASSERT_TRUE(waitFor([] { return !rowsOf(*component(Id::camerasPalette)).empty(); }));
    EXPECT_EQ(rowsOf(*component(Id::camerasPalette)), (std::vector<std::vector<std::string>>{{"Late"}}));
    EXPECT_NE(late->getPopoutProduct()->getParent(), nullptr);
}

TEST_F(PaletteTest, TheProductIsGreenAndNamesItsTool) {
    Plugin* tool = addMainProbe();
    // The palettes aren't filled here: asking for the product is enough to build it, and asking
    // again gives the same one.
    gui::Component* product = tool->getPopoutProduct();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(tool->getPopoutProduct(), product);

    EXPECT_EQ(product->find(1)->getLabel(), "Main Probe");
    const util::xml::Element button = product->find(0)->serialize();
    EXPECT_EQ(button.getAttribute("flatcolor_pressed"), "0 230 0 75");
    EXPECT_EQ(button.getAttribute("flatcolor_hover"), "0 230 0 75");
    EXPECT_TRUE(product->find(5)->hasBackground());
    // The product resolves "[images]" to its tool's own folder, while "[coreimages]" still leads
    // to the core's.
    EXPECT_EQ(product->parseString("[images]"), probeImages);
    EXPECT_EQ(product->parseString("[coreimages]"), Common::getPath("data") + "/core/images");

    // A destroyed product doesn't take its tool along; the next request builds a new one. Its
    // address isn't compared with the old one, since memory may be reused.
    product->destroyMe();
    gui::Component* rebuilt = tool->getPopoutProduct();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->find(1)->getLabel(), "Main Probe");
}

TEST_F(PaletteTest, ATemplatesProductTakesItsPicturesFromItsFolderOrElseFromItsTool) {
    addMainProbe();
    // Templates take their folder only from below the user's folders.
    const std::string withPictures = Common::getPath("mrl") + "/prm/pictured";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(withPictures + "/images")));
    const QString picture = QString::fromStdString(withPictures + "/images/button_product_default.png");
    // QFile::copy doesn't overwrite, so a picture left by an earlier run would make the copy fail.
    QFile::remove(picture);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(probeImages + "/button_product_default.png"), picture));
    const std::string data = Common::getPath("data");
    const util::xml::Element element =
        LibraryManager::instance()->getTool("Main Probe")->getInstanciationData("");
    // A folder with pictures of its own wins; with an empty path the template falls back to the
    // pictures of the tool it was made from.
    const std::vector<std::pair<std::string, std::string>> cases = {{withPictures, withPictures + "/images"},
                                                                    {"", probeImages}};
    for (const auto& [path, images] : cases) {
        SCOPED_TRACE(path);
        Template* made = Template::instanciate(nullptr, element, path);
        ASSERT_NE(made, nullptr);
        gui::Component* product = made->getPopoutProduct();
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->parseString("[images]"), images);
        EXPECT_EQ(product->parseString("[coreicons]"), data + "/core/icons");
        EXPECT_EQ(product->find(1)->getLabel(), "Main Probe");
        // Made with no library given, so the case destroys the template itself before the next
        // one.
        made->destroyMe();
    }
}

// A button of the info dialog and what its click leaves: the instances made and the page opened.
struct InfoButtonCase {
    std::string name;
    int button;
    // Also the number of "Create Tool" undo entries expected.
    int instances;
    std::vector<std::string> opened;
};

TEST_F(PaletteTest, TheInfoDialogShowsTheToolAndEachButtonClosesIt) {
    Plugin* tool = addMainProbe();
    fillPalettes();
    OpenedAddresses browser;
    const std::vector<InfoButtonCase> cases = {
        {"Create", 102, 1, {}},
        {"Manual", 105, 0, {"https://manual.pondrel.invalid/manual/main-probe/"}},
        {"Close", 106, 0, {}}};
    for (const InfoButtonCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts without instances, undo entries or opened pages, so the expected counts
        // hold for its own click alone.
        core().resetContent();
        adaptor().flushUndoBuffer();
        browser.web.clear();
        clickInPopOut(Id::vehiclesPalette, *tool, 2);
        gui::Component* dialog = shownDialog("Main Probe");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->find(100)->getLabel(), "The main probe, for the palette.");
        EXPECT_TRUE(showsImage(drawn(*widgetOf(dialog->find(99))), widgetOf(dialog->find(99))->rect(),
                               bundleImage(probeImages + "/icon_box.png")));
        // The window opens at its layout's height, the picture at the square the layout gives it.
        EXPECT_EQ(widgetOf(dialog)->height(), 440);
        EXPECT_EQ(widgetOf(dialog->find(99))->size(), QSize(100, 100));
        // Present because this tool has documentation; the next test checks that it is missing
        // otherwise.
        ASSERT_NE(dialog->find(110), nullptr);
        // The QPointer turns null when the widget is destroyed, so the check after the click tells
        // a destroyed dialog from one that is merely hidden.
        const QPointer<QWidget> shown(widgetOf(dialog));

        click(dialog->find(test.button));
        settle();

        EXPECT_TRUE(shown.isNull());
        EXPECT_EQ(shownDialog("Main Probe"), nullptr);
        EXPECT_EQ(root().getChildCount(), test.instances);
        // Builds as many labels as instances: one "Create Tool" for "Create", an empty list for
        // "Manual" and "Close".
        EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>(test.instances, "Create Tool"));
        EXPECT_EQ(browser.web, test.opened);
    }
}

TEST_F(PaletteTest, AToolWithoutDocumentationHasNoManualRow) {
    addMainProbe();
    const util::xml::Element element =
        LibraryManager::instance()->getTool("Main Probe")->getInstanciationData("");
    Template* made = Template::instanciate(nullptr, element, "");
    ASSERT_NE(made, nullptr);
    // The precondition of the case: a template made with an empty path has no documentation to
    // open.
    ASSERT_TRUE(made->getDocPath().empty());

    made->openInfoDialog();
    gui::Component* dialog = shownDialog("Main Probe");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->find(110), nullptr);
    EXPECT_EQ(dialog->find(105), nullptr);
    ASSERT_NE(dialog->find(102), nullptr);
    const QPointer<QWidget> shown(widgetOf(dialog));
    // Destroying the tool must take its open dialog along at once; no settle comes between this
    // and the check.
    made->destroyMe();
    EXPECT_TRUE(shown.isNull());
}

} // namespace
} // namespace kiv::mrl::core::test
