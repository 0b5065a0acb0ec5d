/*
 * Checks the main window's menus in two forms: the element tree that describes them and the Qt
 * actions made from it. Probe tools with chosen categories are registered once for a suite, and
 * each case gives some of them a help page before the window opens. Cases then change tools, pages
 * or the current row, have the menus built again where needed, and compare. The template cases
 * choose menu items with dialog replies prepared in advance and look at the dialogs shown and the
 * resulting tree.
 */
#include "DialogReplies.h"
#include "MainWindowFixture.h"
#include "ProbeRegistry.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "templates/Template.h"

#include "kiv/gui/componentinterface/Menubar.h"
#include "kiv/util/HuffCode.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// Receives the addresses the desktop services are asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // While the object exists, https addresses go to open() instead of a browser, so it has to be
    // created before the first menu item is chosen.
    UrlCatcher() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("https"); }

    std::vector<std::string> opened;

public slots:
    // Qt calls this by the name given to setUrlHandler(), so it must stay a slot called "open"
    // that takes a QUrl.
    void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

// The menus of the open main window with the tools Zeta (a camera), Alpha (a vehicle and a
// camera), Beta (a ruler) and a hidden one registered.
class MenusTest : public MainWindowTest {
protected:
    // Also runs for the suites of derived fixtures, so each such suite registers the probes anew
    // and drops them at its end.
    static void SetUpTestSuite() {
        menuProbes = std::make_unique<ProbeRegistry>("MenuProbes");
        menuProbes->addTool("Zeta", [](ProbeToolPlugin& tool) { tool.category = "Camera"; });
        // Fits two submenus, which shows which of them wins.
        menuProbes->addTool("Alpha", [](ProbeToolPlugin& tool) { tool.category = "Vehicle;Camera"; });
        menuProbes->addTool("Beta", [](ProbeToolPlugin& tool) { tool.category = "Ruler"; });
        menuProbes->addTool("Secret", [](ProbeToolPlugin& tool) { tool.hidden = true; });
    }
    static void TearDownTestSuite() { menuProbes.reset(); }

    // The probes ship their help pages, so that the help menu lists them.
    void SetUp() override {
        // The pages have to be on disk before the window opens, because the menus list only tools
        // whose page exists.
        MainWindowTest::SetUp();
        for (const char* name : documented) {
            writePage(name);
        }
        openWindow();
    }
    void TearDown() override {
        for (const char* name : documented) {
            // A case may have removed the page already; remove() then just returns false.
            QFile::remove(QString::fromStdString(tool(name).getDocPath()));
        }
        MainWindowTest::TearDown();
    }
    static void writePage(const std::string& name) {
        const QString page = QString::fromStdString(tool(name).getDocPath());
        // QFile does not create missing folders when it opens a file for writing.
        QDir().mkpath(QFileInfo(page).path());
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }
    static constexpr const char* documented[] = {"Zeta", "Alpha", "Beta"};

    static gui::componentinterface::Menubar& menus() {
        gui::componentinterface::Menubar* kind = nullptr;
        window().find(Id::menuBar)->bindInterface(kind);
        return *kind;
    }
    // The labels of a submenu of a top-level menu's description, with its grayed flag.
    static std::vector<std::string> submenu(int menu, const std::string& label,
                                            std::string* grayed = nullptr) {
        // Stays empty both for a submenu without items and for one that is not there. In the
        // second case grayed is left untouched, so a caller can tell the two apart by it.
        std::vector<std::string> labels;
        for (const std::unique_ptr<Element>& child : menus().getMenu(menu).children) {
            if (*child == "menu" && child->getAttribute("label") == label) {
                labels.clear();
                for (const std::unique_ptr<Element>& item : child->children) {
                    labels.push_back(item->getAttribute("label"));
                }
                if (grayed) {
                    *grayed = child->getAttribute("grayed");
                }
            }
        }
        return labels;
    }
    static QMenuBar& menuBar() { return *static_cast<QMenuBar*>(widget(Id::menuBar)); }
    // The action of the menus with that text, searched depth first.
    static QAction* action(const QString& text, QMenu* menu = nullptr) {
        // Without a menu the search starts at the menu bar. The first match wins, so for a text
        // that occurs in several places the caller passes the menu to search.
        const QList<QAction*> actions = menu ? menu->actions() : menuBar().actions();
        for (QAction* candidate : actions) {
            if (candidate->text() == text) {
                return candidate;
            }
            if (candidate->menu()) {
                if (QAction* found = action(text, candidate->menu())) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Null both when no action has that title and when the one found opens no menu.
    static QMenu* topMenu(const QString& title) {
        QAction* top = action(title);
        return top ? top->menu() : nullptr;
    }
    static void choose(const QString& text) {
        QAction* item = action(text);
        // ASSERT leaves only this helper; the case that called it goes on with its next line.
        ASSERT_NE(item, nullptr) << text.toStdString();
        item->trigger();
    }
    static Tool& tool(const std::string& name) { return *LibraryManager::instance()->getTool(name); }
    // The tool's position in the library, from which the ids of the Create items are counted, or
    // -1 when no tool has that name.
    static int libraryIndex(const std::string& name) {
        for (int index = 0; index < LibraryManager::instance()->getTools(); ++index) {
            if (LibraryManager::instance()->getTool(index)->getName() == name) {
                return index;
            }
        }
        return -1;
    }

    // Set only while a suite runs, since its set-up and tear-down create and destroy it.
    static inline std::unique_ptr<ProbeRegistry> menuProbes;
};

bool holds(const std::vector<std::string>& labels, const std::string& label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

TEST_F(MenusTest, EachToolIsCreatedFromTheFirstSubmenuItsCategoriesFit) {
    const std::vector<std::string> vehicles = submenu(0, "Create Vehicle tool");
    const std::vector<std::string> cameras = submenu(0, "Create Camera tool");
    const std::vector<std::string> accessories = submenu(0, "Create Accessory tool");
    std::string templatesGrayed;
    const std::vector<std::string> templates = submenu(0, "Create Template", &templatesGrayed);
    EXPECT_TRUE(holds(cameras, "Zeta"));
    // Alpha is both a vehicle and a camera but is listed just once, under the vehicles.
    EXPECT_FALSE(holds(cameras, "Alpha"));
    EXPECT_TRUE(holds(vehicles, "Alpha"));
    // Beta's category is neither vehicle nor camera, so it ends up among the accessories.
    EXPECT_TRUE(holds(accessories, "Beta"));
    EXPECT_FALSE(holds(vehicles, "Beta") || holds(cameras, "Beta"));
    // No template is registered at this point, so the submenu has no items and is greyed.
    EXPECT_TRUE(templates.empty());
    EXPECT_EQ(templatesGrayed, "yes");
    EXPECT_TRUE(std::is_sorted(accessories.begin(), accessories.end()));
    const std::vector<std::string> manuals = submenu(2, "Tool Help Documentation");
    for (const std::vector<std::string>* labels : {&vehicles, &cameras, &accessories, &manuals}) {
        EXPECT_FALSE(holds(*labels, "Secret"));
    }
    EXPECT_TRUE(holds(manuals, "Zeta") && holds(manuals, "Alpha") && holds(manuals, "Beta"));
}

TEST_F(MenusTest, ACreateItemCarriesItsToolsLibraryIndex) {
    // Beta has a Create item and a manual item. The search meets the Create submenu first, so this
    // creates the tool.
    choose("Beta");
    ASSERT_EQ(root().getChildCount(), 1);
    EXPECT_EQ(root().getChild(0)->getInstance()->getTool(), &tool("Beta"));
    EXPECT_EQ(undoLabels(adaptor()).back(), "Create Tool");

    const Element& accessories =
        *std::find_if(menus().getMenu(0).children.begin(), menus().getMenu(0).children.end(),
                      [](const std::unique_ptr<Element>& child) {
                          return child->getAttribute("label") == "Create Accessory tool";
                      })
             ->get();
    for (const std::unique_ptr<Element>& item : accessories.children) {
        // Checked for each item, because the submenu is sorted by label and its order need not be
        // the library's. A tool at library index 7, for example, has the id 20487.
        EXPECT_EQ(std::stoi(item->getAttribute("id")), 20480 + libraryIndex(item->getAttribute("label")));
    }
}

TEST_F(MenusTest, AToolWithoutManualHasACreateItemButNoManualItem) {
    // Describes a template by hand: a plugin element that names the tool type, Zeta, and the
    // template's own name, Zeta Rig.
    Element rig = util::xml::Tag("VXK_Plugin");
    for (const auto& [tag, text] :
         {std::pair<const char*, const char*>{"type", "Zeta"}, {"name", "Zeta Rig"}}) {
        Element field = util::xml::Tag(tag);
        field << util::xml::Text(text);
        rig << field;
    }
    Template* undocumented = Template::instanciate(menuProbes->library, rig, "");
    ASSERT_NE(undocumented, nullptr);
    mainDlg().buildMenu();
    EXPECT_EQ(submenu(0, "Create Template"), std::vector<std::string>{"Zeta Rig"});
    // Zeta itself has a page, but the template based on it does not inherit a manual item.
    EXPECT_FALSE(holds(submenu(2, "Tool Help Documentation"), "Zeta Rig"));
    // Built once more after the template is gone, so that the menus no longer offer it.
    undocumented->destroyMe();
    mainDlg().buildMenu();
}

TEST_F(MenusTest, TheHelpPagesMenuListsOnlyToolsThatShipAPageAndIsGreyedWithoutAny) {
    for (const char* name : documented) {
        QFile::remove(QString::fromStdString(tool(name).getDocPath()));
    }
    // Which pages exist is found out when the menus are built, so a change on disk shows only
    // after this call.
    mainDlg().buildMenu();
    std::string grayed;
    EXPECT_TRUE(submenu(2, "Tool Help Documentation", &grayed).empty());
    EXPECT_EQ(grayed, "yes");
    ASSERT_NE(action("Tool Help Documentation"), nullptr);
    // The flag in the description has to arrive at the Qt action as well.
    EXPECT_FALSE(action("Tool Help Documentation")->isEnabled());

    // One page is enough to enable the submenu again, and it lists that tool alone.
    writePage("Beta");
    mainDlg().buildMenu();
    EXPECT_EQ(submenu(2, "Tool Help Documentation", &grayed), std::vector<std::string>{"Beta"});
    EXPECT_EQ(grayed, "no");
    EXPECT_TRUE(action("Tool Help Documentation")->isEnabled());
}

TEST_F(MenusTest, TheToolMenuIsGreyedWhileNoToolIsSelected) {
    InstanceReference* rig = createTool("Rig");
    QMenu* toolMenu = topMenu("Tool");
    ASSERT_NE(toolMenu, nullptr);
    const QStringList items = {"Configure...", "Inputs...", "Delete (selected tool)",
                               "Clone (selected tool)"};
    const struct {
        const char* name;
        bool toolSelected;
    } cases[] = {{"root", false}, {"tool", true}, {"root again", false}};
    // Returning to the root in the third round shows that the items are disabled again and not
    // merely enabled once.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.toolSelected) {
            makeCurrent(*rig);
        } else {
            clearCurrent();
        }
        // Looked up again each time, since a change of the current row may have led to new menus
        // and the earlier pointer would then be stale.
        toolMenu = topMenu("Tool");
        // Qt sends this signal just before a menu opens, so the items are examined in the state
        // the user would see.
        emit toolMenu->aboutToShow();
        for (const QString& text : items) {
            EXPECT_EQ(action(text, toolMenu)->isEnabled(), testCase.toolSelected) << text.toStdString();
        }
    }
}

TEST_F(MenusTest, TheMenusAreRebuiltOnlyWhenTheirDescriptionChanges) {
    const QList<QAction*> before = menuBar().actions();
    mainDlg().buildMenu();
    // The same action pointers in the same order mean that the existing menus were kept.
    EXPECT_EQ(menuBar().actions(), before);

    // A tool row current enables the Tool menu's items in the description.
    makeCurrent(*createTool("Rig"));
    mainDlg().buildMenu();
    // The old pointers are only compared and never followed, as their actions may have been
    // deleted by the rebuild.
    EXPECT_NE(menuBar().actions(), before);
}

TEST_F(MenusTest, PagesOpenAtTheMakersAddresses) {
    UrlCatcher catcher;
    for (const char* item : {"Help...", "Pondrel Website...", "Pondrel Forum..."}) {
        choose(item);
    }
    // Without a page the tool would have no item in the help menu.
    writePage(blankNamedTool);
    mainDlg().buildMenu();
    // The search is limited to the Help menu, because the tool's name may also stand in a Create
    // submenu, which would be found first.
    action(QString::fromStdString(blankNamedTool), topMenu("Help"))->trigger();
    // This tool is not among the documented ones, so the tear-down would leave its page behind.
    QFile::remove(QString::fromStdString(tool(blankNamedTool).getDocPath()));
    InstanceReference* blank = core().createInstance(blankNamedTool, "", nullptr);
    // The tool's own menu event must open the same page as the help item, which is why the last
    // two expected addresses are equal.
    blank->onMenuEvent(3);
    EXPECT_EQ(catcher.opened,
              (std::vector<std::string>{"https://www.pondrel.invalid/support/",
                                        "https://www.pondrel.invalid/", "https://forum.pondrel.invalid/",
                                        "https://manual.pondrel.invalid/manual/blank-probe/",
                                        "https://manual.pondrel.invalid/manual/blank-probe/"}));
    // The name is put in lower case and its spaces become hyphens, while a hyphen already in it
    // stays.
    EXPECT_EQ(Common::getManualPage("Spline Speed-Controller"),
              "https://manual.pondrel.invalid/manual/spline-speed-controller/");
}

// The tools A, with B below it, under the root, and a folder for template files.
class TemplateMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        a = createTool("A");
        b = createTool("B", a);
    }

    std::string file(const std::string& name) const { return folder.path().toStdString() + "/" + name; }
    // The replies have to be in place before the item is chosen, because its dialogs appear during
    // that call. Each prepared reply must be used up, and the result describes the dialogs in the
    // order shown.
    static std::vector<std::string> runWith(const QString& item, std::vector<Reply> replies) {
        DialogReplies user(std::move(replies));
        choose(item);
        EXPECT_TRUE(user.allGiven());
        return user.shown();
    }

    QTemporaryDir folder;
    InstanceReference* a = nullptr;
    InstanceReference* b = nullptr;
};

TEST_F(TemplateMenuTest, SaveSelectedWritesTheWholeTreeAndBrowseBringsItBackBelowTheSelection) {
    // B is the current row, yet the file must hold A with B below it; the copy's single child
    // further down proves that.
    makeCurrent(*b);
    const std::string plain = file("rig.prm");
    EXPECT_EQ(runWith("Save selected...", {Reply::choose(QString::fromStdString(plain))}),
              std::vector<std::string>{"file prm files (*.prm)"});
    QFile written(QString::fromStdString(plain));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Saving writes plain XML text, so the packed variant has to be made by hand.
    EXPECT_TRUE(written.readAll().startsWith("<?xml"));
    util::HuffCode content;
    ASSERT_TRUE(content.load(plain));
    ASSERT_TRUE(content.compress().save(file("packed.prm")));

    for (const std::string& path : {plain, file("packed.prm")}) {
        SCOPED_TRACE(path);
        // The template is brought in below the current row, so the copy becomes A's second child,
        // next to B.
        makeCurrent(*a);
        EXPECT_EQ(runWith("Browse...", {Reply::choose(QString::fromStdString(path))}).size(), 1u);
        ASSERT_EQ(childLabels(*a).size(), 2u);
        const InstanceReference& copy = *a->getChild(1);
        EXPECT_EQ(copy.getChildCount(), 1);
        EXPECT_EQ(childLabels(copy).size(), 1u);
        // Removes the copy again, so that the second file also starts from A with B as its only
        // child.
        a->getChild(1)->getInstance()->destroyMe();
    }
    EXPECT_EQ(childLabels(root()), std::vector<std::string>{"A"});
}

TEST_F(TemplateMenuTest, TemplatesThatCannotBeReadOrWrittenAreReportedAndCreateNothing) {
    // One byte repeated as often as the stream declares: 2 GB from 21 bytes.
    util::HuffCode huge = util::HuffCode("x", 1).compress();
    const unsigned char declared[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    std::copy(declared, declared + 4, huge.bytes.begin() + 12);
    std::copy(declared, declared + 4, huge.bytes.begin() + 17);
    ASSERT_TRUE(huge.save(file("huge.prm")));
    util::HuffCode damaged = util::HuffCode("<VXK><VXK_Plugin/></VXK>", 24).compress();
    // Cuts off the end of the packed data, so that it breaks off early.
    damaged.bytes.resize(damaged.bytes.size() - 3);
    ASSERT_TRUE(damaged.save(file("damaged.prm")));
    // Well-formed and readable, but without a tool in it, which has a complaint of its own.
    ASSERT_TRUE(util::HuffCode("<VXK/>", 6).save(file("empty.prm")));

    // Under /proc no ordinary file can be created, even by root, so the last case cannot be
    // written whatever rights the tests run with.
    const struct {
        const char* item;
        std::string path;
        std::string complaint;
    } cases[] = {
        {"Browse...", file("huge.prm"), "could not be opened: the file is damaged or larger than a template can be."},
        {"Browse...", file("damaged.prm"), "could not be opened: the file is damaged or larger than a template can be."},
        {"Browse...", file("empty.prm"), "could not be opened: it holds no tools."},
        {"Save selected...", "/proc/self/rig.prm", "could not be written to /proc/self/rig.prm."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const std::vector<std::string> shown =
            runWith(testCase.item,
                    {Reply::choose(QString::fromStdString(testCase.path)), Reply::press(QMessageBox::Ok)});
        // The file dialog comes first and the message box second, so the complaint is looked for
        // in the second entry.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[1].find(testCase.complaint), std::string::npos) << shown[1];
        // rfind() with position 0 can match only at the very start, so this tests how the text
        // begins.
        EXPECT_EQ(shown[1].rfind("box Vexlo Marlune - Error: The template", 0), 0u) << shown[1];
        EXPECT_EQ(childLabels(root()), std::vector<std::string>{"A"});
        // Whatever went wrong with the template, A must still have B as its only child.
        EXPECT_EQ(childLabels(*a), std::vector<std::string>{"B"});
    }
}

} // namespace
} // namespace kiv::mrl::core::test

#include "MenusTest.moc"
