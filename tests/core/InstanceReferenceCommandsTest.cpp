/*
 * Edits a small tool tree by clone, rename, delete and create, reached through the core by name,
 * the popup menu, the tree node or the tool's own host. The tree is compared as text, where
 * A(A1,A2),B,C means that A has two children. After an edit the tests step through the adaptor's
 * undo list and flush it, then compare the count of living probes with the tools in the tree,
 * which shows whether the history freed what it held. Commands find tools by their current label,
 * so the expected names matter for lookups too.
 */
#include "ModalDriver.h"
#include "TakeCore.h"
#include "ToolTreeShape.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceCommands.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/ExtensionCode.h"

#include "kiv/util/HuffCode.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Commands = InstanceReferenceCommands;

// Walks depth first, a parent before its children. The starting node's own label is left out, so a
// walk from the root yields just the tools.
void collectNames(const InstanceReference& node, std::vector<std::string>& names) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        names.push_back(node.getChild(index)->getLabel());
        collectNames(*node.getChild(index), names);
    }
}

std::vector<std::string> labelsOf(const ScriptedAdaptor& host) {
    std::vector<std::string> labels;
    for (const ScriptedAdaptor::UndoEntry& entry : host.undoList) {
        labels.push_back(entry.label);
    }
    return labels;
}

// The tree root with A (children A1, A2), B and C.
class InstanceReferenceCommandsTest : public TakeCoreTest {
protected:
    // The five creations leave undo entries and host calls behind; both are dropped so that the
    // tests can compare the whole undo list with what they did themselves.
    void SetUp() override {
        TakeCoreTest::SetUp();
        InstanceReference* a = createTool("A");
        createTool("A1", a);
        createTool("A2", a);
        createTool("B");
        createTool("C");
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    static InstanceReference& root() { return *core().getRoot(); }
    // The lookup result is dereferenced unchecked, so the name must be in the tree.
    static InstanceReference& tool(const std::string& name) {
        return *root().findReference(name, false, nullptr);
    }
    static std::string tree() { return toolTreeShape(root()); }

    static int toolCount() {
        std::vector<std::string> names;
        collectNames(root(), names);
        return static_cast<int>(names.size());
    }

    // A set drops duplicates, so two tools with the same label make it smaller than the list.
    static void expectUniqueNames() {
        std::vector<std::string> names;
        collectNames(root(), names);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << tree();
    }
};

// One edit with the undo label it must leave and the tree text after it and after its undo.
struct EditCase {
    std::string name;
    std::function<void()> edit;
    std::string label;
    std::string edited;
    std::string undone;
    // Whether the history is discarded with the edit undone, else with the edit in effect.
    bool discardUndone;
};

class TreeEditTest : public InstanceReferenceCommandsTest, public testing::WithParamInterface<EditCase> {};

// Plays edit, undo, redo and, where the case asks for it, a second undo before the history is
// flushed. Deleting A, for example, leaves "B,C": flushed in that state, 2 probes live; flushed
// after the second undo, all 5 do.
TEST_P(TreeEditTest, UndoAndRedoRestoreTheTreeAndDiscardingTheHistoryFreesWhatLeftIt) {
    const EditCase& edit = GetParam();
    const std::string before = tree();

    edit.edit();
    EXPECT_EQ(tree(), edit.edited);
    expectUniqueNames();
    // Stops here if nothing was recorded, because back() on an empty list is undefined.
    ASSERT_FALSE(adaptor().undoList.empty());
    EXPECT_EQ(adaptor().undoList.back().label, edit.label);

    adaptor().undo();
    EXPECT_EQ(tree(), edit.undone);
    // Ties the text written in the case to the tree the fixture really built.
    EXPECT_EQ(tree(), before);
    adaptor().redo();
    EXPECT_EQ(tree(), edit.edited);
    expectUniqueNames();

    if (edit.discardUndone) {
        adaptor().undo();
    }
    // Dropping the records destroys the tools they own: deleted ones while the deletion is in
    // effect, created ones while the creation is undone.
    adaptor().flushUndoBuffer();
    EXPECT_EQ(tree(), edit.discardUndone ? edit.undone : edit.edited);
    // Live probes outside the tree would make the left side larger, and tools freed too early
    // would make it smaller.
    EXPECT_EQ(probeLog().live, toolCount());
}

// The core for the cases' edits, which run outside the fixture.
CoreImplementation& attached() {
    return *CoreImplementation::instance();
}

// The name and id are copied into the function and the node is looked up when it runs, because the
// case table is built before the fixture has made a tree.
std::function<void()> menu(const std::string& name, int id) {
    return [name, id] { attached().getRoot()->findReference(name, false, nullptr)->onMenuEvent(id); };
}

InstanceReference& node(const std::string& name) {
    return *attached().getRoot()->findReference(name, false, nullptr);
}

// Deleting through the tool's own host, as a tool does.
void deleteThroughTool(const std::string& name) {
    // The instance may be destroyed inside the call, so the pointer is not used after it.
    CInterface* host = node(name).getInstance();
    host->execute(ExtensionCode::DeleteInstance, nullptr);
}

// A menu id is firstNewTool plus the tool's position in the full list, so the third tool has
// firstNewTool + 2. The list holds hidden tools as well. A name that is not listed gives -1.
int newToolItem(const std::string& toolName) {
    const std::vector<Tool*> tools = LibraryManager::instance()->getToolList(true, false);
    for (std::size_t position = 0; position < tools.size(); ++position) {
        if (tools[position]->getName() == toolName) {
            return Commands::firstNewTool + static_cast<int>(position);
        }
    }
    return -1;
}

const std::string original = "A(A1,A2),B,C";

// Names come out unique by counting on from the source: B clones to B_01, while the children of
// A's clone become A3 and A4 because A1 and A2 are taken. Renaming B to the taken C gives C_01,
// and an empty name gives the tool's own, TakeProbe. The undo label depends on the route, so
// deleting reads differently from the menu, the core and the tool. The menu case for a new tool
// works out its id inside the lambda, when the tool list is there to be searched.
INSTANTIATE_TEST_SUITE_P(
    Edits, TreeEditTest,
    testing::Values(EditCase{"CloneByName", [] { attached().cloneTool("B"); }, "Clone tool",
                             "A(A1,A2),B,C,B_01", original, true},
                    EditCase{"CloneSubtreeByName", [] { attached().cloneTool("A"); }, "Clone tool",
                             "A(A1,A2),B,C,A_01(A3,A4)", original, false},
                    EditCase{"CloneFromMenu", menu("A1", Commands::Clone), "Clone tool", "A(A1,A2,A3),B,C",
                             original, true},
                    EditCase{"RenameByName", [] { attached().renameTool("B", "C"); }, "Rename",
                             "A(A1,A2),C_01,C", original, false},
                    EditCase{"RenameToNothing", [] { attached().renameTool("B", ""); }, "Rename",
                             "A(A1,A2),TakeProbe,C", original, false},
                    EditCase{"DeleteSubtreeByName", [] { attached().deleteTool("A"); }, "Delete Vexlo Tool",
                             "B,C", original, false},
                    EditCase{"DeleteSubtreeByNameUndone", [] { attached().deleteTool("A"); },
                             "Delete Vexlo Tool", "B,C", original, true},
                    EditCase{"DeleteFromMenu", menu("A2", Commands::Delete), "Delete tool", "A(A1),B,C",
                             original, false},
                    EditCase{"CloneThroughNode", [] { node("A").clone(); }, "Creating instance",
                             "A(A1,A2),B,C,A_01(A3,A4)", original, true},
                    EditCase{"DeleteThroughNode", [] { node("A1").deleteMe(true); }, "Delete Vexlo Tool",
                             "A(A2),B,C", original, false},
                    EditCase{"DeleteThroughTool", [] { deleteThroughTool("A"); }, "Delete plugin instance",
                             "B,C", original, false},
                    EditCase{"DeleteThroughToolUndone", [] { deleteThroughTool("A"); },
                             "Delete plugin instance", "B,C", original, true},
                    EditCase{"NewToolFromMenu", [] { menu("B", newToolItem(takeTool))(); }, "Create Tool",
                             "A(A1,A2),B(TakeProbe_01),C", original, true}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// With recording off no record holds the deleted tools, so 5 - 3 = 2 probes live without a flush.
// The two tools left have two scene nodes each, which makes four.
TEST_F(InstanceReferenceCommandsTest, DeletingWithoutUndoFreesTheToolsAtOnce) {
    adaptor().recordingUndo = false;
    core().deleteTool("A");
    // Switched back on before the checks, so that the fixture's teardown meets the usual state.
    adaptor().recordingUndo = true;

    EXPECT_EQ(tree(), "B,C");
    EXPECT_EQ(probeLog().live, 2);
    EXPECT_EQ(adaptor().nodes.size(), 4u);
}

struct HostCase {
    std::string name;
    bool keepsUndo;
    // The tools left alive right after the deletion: those deleted stay for undo or go at once.
    int liveAfterDeletion;
};

class DeleteThroughToolTest : public InstanceReferenceCommandsTest,
                              public testing::WithParamInterface<HostCase> {};

// The tree node's deletion may destroy the instance while the instance is deleting itself.
TEST_P(DeleteThroughToolTest, TheToolLeavesTheTreeAndItsSceneNodesGo) {
    // A, A1 and A2 own two scene nodes each, hence the difference of six below.
    const std::size_t nodesBefore = adaptor().nodes.size();
    adaptor().recordingUndo = GetParam().keepsUndo;
    deleteThroughTool("A");
    adaptor().recordingUndo = true;

    EXPECT_EQ(tree(), "B,C");
    EXPECT_EQ(probeLog().live, GetParam().liveAfterDeletion);
    // Frees the three tools held by the record in the undo case; without undo they are gone
    // already, so both cases end with 2.
    adaptor().flushUndoBuffer();
    EXPECT_EQ(probeLog().live, 2);
    EXPECT_EQ(adaptor().nodes.size(), nodesBefore - 6);
}

INSTANTIATE_TEST_SUITE_P(Hosts, DeleteThroughToolTest,
                         testing::Values(HostCase{"KeepingUndo", true, 5},
                                         HostCase{"KeepingNoUndo", false, 2}),
                         [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

// The clone must be reachable by A_01 and not by the name of its source. Once A is called D,
// deleting "A" therefore finds nothing, although A_01 was copied from it.
TEST_F(InstanceReferenceCommandsTest, TheHostFindsACloneByItsOwnName) {
    ASSERT_EQ(core().cloneTool("A"), "A_01");
    core().renameTool("A", "D");
    ASSERT_EQ(tree(), "D(A1,A2),B,C,A_01(A3,A4)");

    core().deleteTool("A");
    EXPECT_EQ(tree(), "D(A1,A2),B,C,A_01(A3,A4)");
    core().renameTool("A_01", "E");
    EXPECT_EQ(tree(), "D(A1,A2),B,C,E(A3,A4)");
    // The clone's children answer to their own new names too, not to A1 or A2.
    core().deleteTool("A3");
    EXPECT_EQ(tree(), "D(A1,A2),B,C,E(A4)");
}

TEST_F(InstanceReferenceCommandsTest, TheHostFindsAToolMadeFromItsXMLByTheNameItShows) {
    const std::string made = core().createTool(takeTool);
    ASSERT_FALSE(made.empty());
    core().renameTool(made, "F");
    ASSERT_EQ(tree(), "A(A1,A2),B,C,F");

    // The name returned at creation is void after the rename: deleting by it changes nothing, and
    // cloning by it returns an empty string.
    core().deleteTool(made);
    EXPECT_EQ(tree(), "A(A1,A2),B,C,F");
    EXPECT_EQ(core().cloneTool(made), "");
    core().deleteTool("F");
    EXPECT_EQ(tree(), "A(A1,A2),B,C");
}

TEST_F(InstanceReferenceCommandsTest, ANodeIsRecordedAsDeletedOnce) {
    InstanceReference& b = tool("B");
    core().deleteTool("B");
    const std::size_t entries = adaptor().undoList.size();

    // The node was already taken out by name; this second deletion must see that it is no longer
    // alive and add no record. The reference b is still usable because the undo entry keeps the
    // node, so the history must not be flushed before the checks.
    Commands::deleteMe(b, true);

    EXPECT_FALSE(b.isAlive());
    EXPECT_EQ(adaptor().undoList.size(), entries);
    EXPECT_EQ(tree(), "A(A1,A2),C");
}

// Clone hands back null for the root. The two menu commands still leave their labelled undo
// entries, although the tree stays as it was.
TEST_F(InstanceReferenceCommandsTest, TheRootCanBeNeitherClonedNorDeleted) {
    EXPECT_EQ(Commands::clone(root()), nullptr);
    Commands::onMenuEvent(root(), Commands::Delete);
    Commands::onMenuEvent(root(), Commands::Clone);

    EXPECT_EQ(tree(), original);
    EXPECT_EQ(labelsOf(adaptor()), (std::vector<std::string>{"Delete tool", "Clone tool"}));
    // Unknown tool names are answered with an empty string, not with an exception.
    EXPECT_EQ(core().cloneTool("Nobody"), "");
    EXPECT_EQ(core().createTool("No such tool"), "");
}

TEST_F(InstanceReferenceCommandsTest, ACloneHangsBelowTheSourcesParentAndCopiesItsPlainObjects) {
    Instance& a = *tool("A").getInstance();
    auto* body = static_cast<ScriptedNode*>(adaptor().getNode(&a, "body"));
    auto* marker = static_cast<ScriptedNode*>(adaptor().getNode(&a, "marker"));
    // Neither stage nor model has an owner: stage stands above the tool's body as a plain parent,
    // and model hangs below its marker as a plain child.
    auto* stage = new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "stage", nullptr);
    body->setParent(stage);
    new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "model", marker);

    ASSERT_EQ(core().cloneTool("A"), "A_01");

    // A clone is appended behind its siblings, so the last child of the root is the copy.
    Instance& copy = *root().getChild(root().getChildCount() - 1)->getInstance();
    EXPECT_EQ(copy.getName(), "A_01");
    auto* copiedBody = static_cast<ScriptedNode*>(adaptor().getNode(&copy, "body"));
    auto* copiedMarker = static_cast<ScriptedNode*>(adaptor().getNode(&copy, "marker"));
    ASSERT_NE(copiedBody, nullptr);
    ASSERT_NE(copiedMarker, nullptr);
    // The parent is shared, not copied: both bodies hang below the same stage.
    EXPECT_EQ(copiedBody->getParent(), stage);
    std::vector<std::string> plainChildren;
    for (int index = 0; index < copiedMarker->getChildren(); ++index) {
        auto* child = static_cast<ScriptedNode*>(copiedMarker->acquireChild(index));
        // Nodes that belong to a tool are skipped, which leaves the copies of plain objects to
        // compare.
        if (!child->getOwner()) {
            plainChildren.push_back(child->getObjectName());
        }
    }
    EXPECT_EQ(plainChildren, std::vector<std::string>{"model_copy"});
}

TEST_F(InstanceReferenceCommandsTest, TheMenuListsTheCommandsAndTheVisibleTools) {
    const util::xml::Element menu = Commands::getPopupMenu();

    ASSERT_EQ(menu.value, "popup");
    std::vector<std::string> entries;
    for (const auto& child : menu.children) {
        entries.push_back(child->value + " " + child->getAttribute("id") + " " +
                          child->getAttribute("label"));
    }
    // The separator has neither id nor label, and both read as empty text, so just the two joining
    // blanks remain. The submenu has a label but no id.
    EXPECT_EQ(entries, (std::vector<std::string>{"item 1 Configure", "item 2 Input Settings",
                                                 "item 3 Help documentation", "item 7 Rename", "item 4 Clone",
                                                 "item 5 Delete", "separator  ", "item 6 Browse...",
                                                 "popup  New tool"}));
    const util::xml::Element& tools = menu.find("popup");
    // Ids follow positions in the list that includes hidden tools. A hidden tool thus leaves a gap
    // in the menu, and the ids of the others do not shift.
    const int hidden = newToolItem(hiddenTool);
    const int next = newToolItem(blankNamedTool);
    // A hidden tool missing from the list would give -1, and the check for its absence from the
    // menu would prove nothing.
    ASSERT_GE(hidden, Commands::firstNewTool);
    std::set<std::string> ids;
    for (const auto& item : tools.children) {
        ids.insert(item->getAttribute("id"));
        EXPECT_NE(item->getAttribute("label"), hiddenTool);
    }
    EXPECT_EQ(ids.count(std::to_string(hidden)), 0u);
    EXPECT_EQ(ids.count(std::to_string(next)), 1u);
}

// Ids that stand for no command and no listed tool must be ignored completely, without even an
// empty undo entry.
TEST_F(InstanceReferenceCommandsTest, NewToolItemsBeyondTheListDoNothing) {
    Commands::onMenuEvent(tool("B"), Commands::firstNewTool + 100000);
    Commands::onMenuEvent(tool("B"), 999);

    EXPECT_EQ(tree(), original);
    EXPECT_TRUE(adaptor().undoList.empty());
}

// Receives the addresses the desktop services are asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QUrl opened;

public slots:
    // Called by its name through Qt's meta-object system, which is why the class needs Q_OBJECT
    // and the moc include at the end.
    void open(const QUrl& url) { opened = url; }
};

TEST_F(InstanceReferenceCommandsTest, TheManualPageIsTheToolNameLowerCasedWithBlanksAsDashes) {
    InstanceReference* blank = core().createInstance(blankNamedTool, "", nullptr);
    UrlCatcher catcher;
    // The handler is registered for the whole process, so it is taken off again as soon as the
    // command has run.
    QDesktopServices::setUrlHandler("https", &catcher, "open");

    Commands::onMenuEvent(*blank, Commands::HelpDocumentation);
    QDesktopServices::unsetUrlHandler("https");

    EXPECT_EQ(catcher.opened.toString(), "https://manual.pondrel.invalid/manual/blank-probe/");
}

struct TemplateCase {
    std::string name;
    bool compressed;
};

class TemplateFileTest : public InstanceReferenceCommandsTest,
                         public testing::WithParamInterface<TemplateCase> {};

// Writes C's template to a file, plain or compressed, and lets the Browse command load it with B
// as the parent. The loaded tool arrives as C_01, since the original C still has its name.
TEST_P(TemplateFileTest, BrowseCreatesTheTemplatesToolsBelowTheNode) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/rig.prm";
    util::xml::Element document = util::xml::Tag("VXK");
    document << tool("C").getTemplate(0);
    const std::string text = document.serialize("\n", "\t", "");
    util::HuffCode file(text.data(), text.size());
    ASSERT_TRUE((GetParam().compressed ? file.compress() : file).save(path));
    // Has to exist before the command runs, because the file dialog blocks until something picks a
    // file in it. A widget that is no file dialog is answered with false.
    const gui::testkind::ModalDriver user(gui::testkind::ModalDriver::Target::Modal, [&path](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        return dialog != nullptr && gui::testkind::chooseFile(*dialog, QString::fromStdString(path));
    });

    Commands::onMenuEvent(tool("B"), Commands::Browse);

    EXPECT_TRUE(user.isDone());
    EXPECT_EQ(tree(), "A(A1,A2),B(C_01),C");
    // Loading the file must amount to one single undo step.
    EXPECT_EQ(labelsOf(adaptor()), std::vector<std::string>{"Creating instance"});
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateFileTest,
                         testing::Values(TemplateCase{"PlainXml", false}, TemplateCase{"Compressed", true}),
                         [](const testing::TestParamInfo<TemplateCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::core::test

#include "InstanceReferenceCommandsTest.moc"
