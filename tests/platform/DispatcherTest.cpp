/*
 * Drives a Maya-style command host from the outside: most tests feed whole command lines to the
 * fixture's run and resultOf, then compare the reply, the error text or a snapshot of the scene.
 * The tokenizer and argument list tests call those classes directly and need no scene. Many scene
 * tests end by undoing a counted number of steps, so adding, removing or merging a command in such
 * a test shifts what each undo reaches. The shelf tests work on a singleton that outlives one
 * test, so their fixture restores it after each one. That group sends two long scripts that the
 * host accepts only as complete texts.
 */
#include "SceneFixture.h"
#include "SceneSnapshot.h"

#include <maya/MArgList.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSet.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <maya/MSelectionList.h>
#include <standin/CommandRegistry.h>
#include <standin/Hotkeys.h>
#include <standin/Shelf.h>
#include <standin/Tokenizer.h>

#include <string>
#include <vector>

namespace {

using DispatcherTest = SceneFixture;

// After C++ unescaping the quoted word is "x; \"y\"". Its semicolon must not end the statement,
// and its inner quotes lose their backslashes. The semicolon at the very end of the line adds no
// empty third statement.
TEST(HostTokenizerTest, SplitsStatementsAndWordsAndKeepsQuotedText) {
    std::vector<standin::Statement> statements;
    ASSERT_TRUE(standin::Tokenizer::split("setAttr -type string n.a \"x; \\\"y\\\"\";  ls ;", statements));
    ASSERT_EQ(statements.size(), 2u);
    ASSERT_EQ(statements[0].tokens.size(), 5u);
    EXPECT_EQ(statements[0].tokens[4].text, "x; \"y\"");
    EXPECT_TRUE(statements[0].tokens[4].quoted);
    EXPECT_EQ(statements[1].text, "ls");
    // An open quote makes the whole split fail instead of taking the rest of the line as a word.
    EXPECT_FALSE(standin::Tokenizer::split("echo \"open", statements));
}

// Words end at blanks of any kind, at a ';' and at a quote, wherever they stand in the line.
TEST(HostTokenizerTest, WordsEndAtBlanksSemicolonsAndQuotes) {
    // The outer vector of words has one entry per statement. The texts entry at the same index is
    // that statement's source, trimmed at both ends but with inner blanks and quotes left as
    // typed.
    struct Case {
        const char* line;
        std::vector<std::vector<std::string>> words;
        std::vector<std::string> texts;
    };
    // Quotes inside a word join with the text around them, so a"b c"d is the single word "ab cd",
    // while the statement's text keeps the quotes. The doubled semicolon yields no empty
    // statement, and a line of nothing but blanks succeeds with zero statements.
    const Case cases[] = {
        {"polySoftEdge -a 0 -ch 0 |g|bulletShape.f[0:11];",
         {{"polySoftEdge", "-a", "0", "-ch", "0", "|g|bulletShape.f[0:11]"}},
         {"polySoftEdge -a 0 -ch 0 |g|bulletShape.f[0:11]"}},
        {"\tls\t-sl;select\r\nnode1 ;", {{"ls", "-sl"}, {"select", "node1"}}, {"ls\t-sl", "select\r\nnode1"}},
        {"echo a\"b c\"d;;x", {{"echo", "ab cd"}, {"x"}}, {"echo a\"b c\"d", "x"}},
        {"  \v\f ", {}, {}},
    };
    for (const Case& test : cases) {
        std::vector<standin::Statement> statements;
        ASSERT_TRUE(standin::Tokenizer::split(test.line, statements)) << test.line;
        // The sizes must match before the loop, because its index also reads test.words and
        // test.texts.
        ASSERT_EQ(statements.size(), test.words.size()) << test.line;
        for (std::size_t index = 0; index < statements.size(); ++index) {
            std::vector<std::string> words;
            for (const auto& token : statements[index].tokens)
                words.push_back(token.text);
            EXPECT_EQ(words, test.words[index]) << test.line;
            EXPECT_EQ(statements[index].text, test.texts[index]) << test.line;
        }
    }
}

// The second argument of addWord says whether the word was quoted. Flags are looked up by short or
// long name without the dash: "-name" is found at index 1, but the quoted "-i" is plain data and
// is not found.
TEST(ArgListTest, FlagsAreFoundAnywhereButNeverQuoted) {
    MArgList arguments;
    arguments.addWord("tool", false).addWord("-name", false).addWord("car", false).addWord("-i", true);
    EXPECT_EQ(arguments.flagIndex("n", "name"), 1u);
    EXPECT_EQ(arguments.flagIndex("i", "id"), MArgList::kInvalidArgIndex);
    // A successful get moves the index on, here from 2 to 3, so that calls can be chained. Reading
    // "-i" as a number fails and must leave the index at 3, still on the word that was not
    // consumed.
    unsigned int index = 2;
    MString value;
    ASSERT_TRUE(arguments.get(index, value));
    EXPECT_EQ(value, "car");
    EXPECT_EQ(index, 3u);
    double number = 0.0;
    EXPECT_FALSE(arguments.get(index, number));
    EXPECT_EQ(index, 3u);
}

// Both ends of the int range are accepted, and 2147483648 is the first value past the upper end.
// Converting an out-of-range double or a NaN to int is undefined in C++, so such words have to be
// refused before any conversion. 2.5 is refused rather than rounded.
TEST(ArgListTest, IntegersOutsideTheIntRangeAreRefused) {
    MArgList arguments;
    for (const char* word : {"2147483647", "-2147483648", "2147483648", "1e300", "-inf", "nan", "2.5"})
        arguments.addWord(word, false);
    // Runs parallel to the word list above, so a new word needs its entry here at the same
    // position.
    const bool readable[] = {true, true, false, false, false, false, false};
    for (unsigned int index = 0; index < arguments.length(); ++index) {
        MStatus status;
        arguments.asInt(index, &status);
        EXPECT_EQ(static_cast<bool>(status), readable[index]) << arguments.asString(index);
    }
}

TEST_F(DispatcherTest, BadInputGivesAClearErrorAndLosesNothing) {
    ASSERT_TRUE(run("polyCube -n box; setAttr box.tx 2"));
    // Taken after tx is set to 2, so the comparison at the end also notices a channel that falls
    // back to its default.
    const std::string before = sceneSnapshot();
    // Each reason is searched for as a part of the error text, so an entry may leave out the
    // command's name. In the delete case the range starts on a real face, 3, and only its end
    // passes the cube's six, yet no face may be lost.
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {{"frobnicate box", "unknown command 'frobnicate'"},
                 {"createNode transform -q", "createNode: unknown flag -q"},
                 {"createNode transform -n", "createNode: flag -n needs 1 value"},
                 {"createNode", "createNode: missing the node type"},
                 {"createNode spaceship", "unknown node type 'spaceship'"},
                 {"setAttr box.tx", "setAttr: box.tx takes 1 value"},
                 {"setAttr box.tx ten", "setAttr: 'ten' is not a number"},
                 {"setAttr box.nothing 1", "'box' has no attribute 'nothing'"},
                 {"setAttr box.translate 1 2", "takes 3 values"},
                 {"setAttr box.matrix 1", "box.matrix cannot be set"},
                 {"setAttr box.worldMatrix 1", "box.worldMatrix cannot be set"},
                 {"getAttr ghost.tx", "no node named 'ghost'"},
                 {"setKeyframe box.tx -v ten", "setKeyframe: 'ten' is not a number"},
                 {"setKeyframe box.tx -t soon", "flag -time needs a number, not 'soon'"},
                 {"setKeyframe box.worldMatrix", "box.worldMatrix is no numeric channel that can be keyed"},
                 {"setKeyframe box.translate", "box.translate is no numeric channel that can be keyed"},
                 {"setKeyframe box.nothing", "'box' has no attribute 'nothing'"},
                 {"parent box", "missing the nodes to move and their new parent"},
                 {"polyPlane -sx 0", "-subdivisionsX must be from 1 to 1000"},
                 {"currentTime soon", "'soon' is not a time in seconds"},
                 {"currentUnit -time weekly", "unknown time unit 'weekly'"},
                 {"currentUnit -linear furlong", "unknown linear unit 'furlong'"},
                 {"currentUnit -time film -linear m", "give one of -time and -linear"},
                 {"playbackOptions -min 5 -max 1", "start of the range lies after its end"},
                 {"delete box.f[3:99]", "goes beyond the mesh's 6 components"},
                 {"echo \"unfinished", "unterminated string"},
                 {"string $name = \"x\"", "script statements ('string') are not run by this host"},
                 {"setAttr box.ty 5; frobnicate", "unknown command 'frobnicate'"}};
    for (const auto& entry : cases) {
        const MStatus status = run(entry.line);
        ASSERT_FALSE(status) << entry.line;
        EXPECT_NE(status.errorString().str().find(entry.reason), std::string::npos)
            << entry.line << " gave: " << status.errorString();
        // Statements of a line run in order, and a failure does not roll back the earlier ones. In
        // the last entry ty is already 5 when the unknown command fails, so one undo is needed
        // before the scene can match the snapshot. The rfind from position 0 tests whether the
        // line starts with this text.
        if (std::string(entry.line).rfind("setAttr box.ty 5;", 0) == 0) {
            ASSERT_TRUE(run("undo"));
        }
    }
    // Compared once after the whole table, so a mismatch shows that some case left a trace but not
    // which one.
    EXPECT_EQ(sceneSnapshot(), before);
}

TEST_F(DispatcherTest, SetAndGetAttributesOfEveryKind) {
    ASSERT_TRUE(run("createNode transform -n node"));
    // Each statement becomes an undo step of its own, which the counts below rely on. The word off
    // is stored as 0, and 2.6 given to the integer channel is rounded to 3, not cut to 2.
    ASSERT_TRUE(run("setAttr node.translate 1 2 3; setAttr node.v off; setAttr node.roi 2.6"));
    EXPECT_EQ(resultOf("getAttr node.t"), "1 2 3");
    EXPECT_EQ(resultOf("getAttr node.visibility"), "0");
    EXPECT_EQ(resultOf("getAttr node.roi"), "3");
    ASSERT_TRUE(run("sets -name box"));
    // The bad third value must keep the first two from being written as well, and the failed
    // command must leave no undo step.
    EXPECT_FALSE(run("setAttr node.translate 1 2 x"));
    EXPECT_EQ(resultOf("getAttr node.t"), "1 2 3");
    // These two steps take back the set and then roi, which returns to its default of 1. Had the
    // failed setAttr been recorded, roi would still read 3 here.
    ASSERT_TRUE(run("undo; undo"));
    EXPECT_EQ(resultOf("getAttr node.t"), "1 2 3");
    EXPECT_EQ(resultOf("getAttr node.roi"), "1");
    ASSERT_TRUE(run("undo; undo"));
    EXPECT_EQ(resultOf("getAttr node.t"), "0 0 0");
    EXPECT_EQ(resultOf("getAttr node.v"), "1");
}

// Lengths are set and read in the user's linear unit and kept in centimetres; other values are not
// converted, and a new scene works in centimetres again.
TEST_F(DispatcherTest, LengthsAreSetAndReadInTheLinearUnit) {
    ASSERT_TRUE(run("createNode transform -n node; createNode camera -n lens -p node"));
    EXPECT_EQ(resultOf("currentUnit -query -linear"), "cm");
    // The long unit name is accepted, but the reply is the short one.
    EXPECT_EQ(resultOf("currentUnit -linear meter"), "m");
    ASSERT_TRUE(run("setAttr node.translate 1 2 3.5; setAttr node.rx 2; setAttr lens.fd 4.25"));
    EXPECT_EQ(resultOf("getAttr node.t"), "1 2 3.5");
    EXPECT_EQ(resultOf("getAttr lens.fd"), "4.25");
    EXPECT_EQ(resultOf("getAttr node.rx"), "2");
    // The matrix stays in centimetres whatever the user's unit: 1, 2 and 3.5 metres appear as 100,
    // 200 and 350 in the last row. The rotation of 2 is in radians, as cos 2 is about -0.416 and
    // sin 2 about 0.909.
    EXPECT_EQ(resultOf("getAttr node.matrix"), "1 0 0 0 0 -0.4161468365471424 0.9092974268256817 0 0 "
                                               "-0.9092974268256817 -0.4161468365471424 0 100 200 350 1");
    // Changing the unit leaves the stored length alone and only alters how it is read: 100
    // centimetres are 1000 millimetres.
    EXPECT_EQ(resultOf("currentUnit -linear mm; getAttr node.tx"), "1000");
    MFileIO::newFile(true);
    EXPECT_EQ(resultOf("currentUnit -query -linear"), "cm");
}

TEST_F(DispatcherTest, ParentKeepsTheWorldPlacementUnlessRelative) {
    ASSERT_TRUE(run("createNode transform -n base; setAttr base.t 10 0 0; setAttr base.s 2 2 2"));
    ASSERT_TRUE(run("createNode transform -n kept; setAttr kept.t 14 6 0"));
    ASSERT_TRUE(run("createNode transform -n moved; setAttr moved.t 14 6 0"));
    EXPECT_EQ(resultOf("parent kept base"), "kept");
    ASSERT_TRUE(run("parent -relative moved base"));
    // The new parent sits at x 10 with scale 2, so the local values that keep the world placement
    // are (14 - 10) / 2 = 2 and 6 / 2 = 3, with a scale of 1 / 2. The relative move keeps 14 6 0
    // as local values, and its world placement changes instead.
    EXPECT_EQ(resultOf("getAttr kept.t"), "2 3 0");
    EXPECT_EQ(resultOf("getAttr kept.s"), "0.5 0.5 0.5");
    EXPECT_EQ(resultOf("getAttr moved.t"), "14 6 0");
    ASSERT_TRUE(run("undo; undo"));
    EXPECT_EQ(resultOf("getAttr kept.t"), "14 6 0");
    EXPECT_EQ(resultOf("ls -type transform"), "base kept moved");
    // Redo starts with the step that was undone last, which is the first of the two parent
    // commands.
    ASSERT_TRUE(run("redo"));
    EXPECT_EQ(resultOf("getAttr kept.t"), "2 3 0");
}

TEST_F(DispatcherTest, SelectAndDeleteWorkOnTheSelectionAndUndo) {
    ASSERT_TRUE(run("createNode transform -n a; createNode transform -n b; createNode transform -n c"));
    // Adding a second time must not create a second entry: the restored selection below has length
    // 2, not 3.
    ASSERT_TRUE(run("select a; select -add c; select -add a"));
    ASSERT_TRUE(run("delete"));
    EXPECT_EQ(resultOf("ls"), "b");
    // One undo brings back both nodes at their old places in the scene order, together with the
    // selection that delete had used.
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(resultOf("ls"), "a b c");
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    EXPECT_EQ(selection.length(), 2u);
    ASSERT_TRUE(run("select -clear"));
    // With no arguments and nothing selected, delete reports an error instead of quietly doing
    // nothing.
    EXPECT_FALSE(run("delete"));
}

// The mesh's shading engines in scene order, also after one of them leaves and comes back by undo.
TEST_F(DispatcherTest, ConnectedShadersFollowTheSceneThroughDeleteAndUndo) {
    // The set otherSG has no members and must never show up among the mesh's shaders.
    ASSERT_TRUE(run("polyCube -n box; sets -renderable true -name firstSG boxShape; "
                    "sets -renderable true -name secondSG boxShape; sets -renderable true -name otherSG"));
    MSelectionList list;
    list.add("boxShape");
    MObject shape;
    list.getDependNode(0, shape);
    // Asks the mesh afresh on every call, so each check sees the current connections. Every name
    // is followed by a blank, which is why the expected strings end with one.
    const auto shaders = [&] {
        MObjectArray found;
        MIntArray indices;
        EXPECT_TRUE(MFnMesh(shape).getConnectedShaders(0, found, indices));
        std::string names;
        for (unsigned int i = 0; i < found.length(); ++i)
            names += MFnDependencyNode(found[i]).name().asChar() + std::string(" ");
        return names;
    };
    EXPECT_EQ(shaders(), "firstSG secondSG ");
    ASSERT_TRUE(run("delete firstSG"));
    EXPECT_EQ(shaders(), "secondSG ");
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(shaders(), "firstSG secondSG ");
    // Joining a further shading engine adds a membership and does not take the mesh out of the
    // ones it already has.
    ASSERT_TRUE(run("sets -renderable true -name thirdSG boxShape"));
    EXPECT_EQ(shaders(), "firstSG secondSG thirdSG ");
}

TEST_F(DispatcherTest, DuplicateCopiesSubtreeSetsAndUpstreamCurves) {
    ASSERT_TRUE(run("polyCube -n box; sets -renderable true -name boxSG boxShape"));
    MSelectionList list;
    list.add("box");
    MObject box;
    list.getDependNode(0, box);
    MFnAnimCurve curve;
    curve.create(MFnDependencyNode(box).findPlug("tx", true), MFnAnimCurve::kAnimCurveTL);
    curve.addKey(MTime(0.0, MTime::kSeconds), 3.0);
    // With -un the copy gets a curve of its own, so its tx reports the key as time 0, value 3. The
    // plain copy further down has no keys and just holds the value 3 that the curve gave at that
    // moment.
    EXPECT_EQ(resultOf("duplicate -un -st box"), "box1");
    EXPECT_EQ(resultOf("keyframe -query box1.tx"), "0 3");
    EXPECT_EQ(resultOf("duplicate -n plainCopy box"), "plainCopy");
    EXPECT_EQ(resultOf("keyframe -query plainCopy.tx"), "");
    EXPECT_EQ(resultOf("getAttr plainCopy.tx"), "3");
    MFnSet set;
    // Without the clear, index 0 would still be the box and not the set.
    list.clear();
    list.add("boxSG");
    MObject group;
    list.getDependNode(0, group);
    set.setObject(group);
    MSelectionList members;
    set.getMembers(members, false);
    // Three members are the original shape and the shapes of the two copies, as a duplicate joins
    // the sets of its source. Undoing both duplicates leaves one.
    EXPECT_EQ(members.length(), 3u);
    ASSERT_TRUE(run("undo; undo"));
    EXPECT_EQ(resultOf("ls -type transform"), "box");
    set.getMembers(members, false);
    EXPECT_EQ(members.length(), 1u);
}

TEST_F(DispatcherTest, MeshCommandsEditInPlaceAndUndo) {
    // Two by one subdivisions give 2 quads on 3 x 2 = 6 vertices. Triangulating makes 4 faces, and
    // deleting faces 1 to 3 leaves one triangle with 3 vertices, so vertices no face uses any more
    // are dropped too.
    ASSERT_TRUE(run("polyPlane -n floor -sx 2 -sy 1 -w 4 -h 2"));
    ASSERT_TRUE(run("polyTriangulate -ch 0 floorShape"));
    MFnMesh mesh;
    MSelectionList list;
    list.add("floorShape");
    MObject shape;
    list.getDependNode(0, shape);
    // The same function set is kept through all edits and undos, which works only because the
    // commands change the mesh in place and do not replace its node.
    mesh.setObject(shape);
    EXPECT_EQ(mesh.numPolygons(), 4);
    ASSERT_TRUE(run("polySoftEdge -a 0 -ch 0 floorShape.f[0:3]"));
    ASSERT_TRUE(run("delete floorShape.f[1:3]"));
    EXPECT_EQ(mesh.numPolygons(), 1);
    EXPECT_EQ(mesh.numVertices(), 3);
    // Takes back the delete, the edge softening and the triangulation, in that order.
    ASSERT_TRUE(run("undo; undo; undo"));
    EXPECT_EQ(mesh.numPolygons(), 2);
    EXPECT_EQ(mesh.numVertices(), 6);
    EXPECT_FALSE(run("polySoftEdge -a 30 floorShape"));
}

TEST_F(DispatcherTest, HotkeysRunTheirNameCommandsAndGiveBackBindings) {
    ASSERT_TRUE(run("nameCommand -ann makeOne -c \"createNode transform -n fromKey\" makeOne"));
    EXPECT_EQ(resultOf("hotkey -q -name \"+\""), "");
    ASSERT_TRUE(run("hotkey -k \"+\" -name makeOne"));
    ASSERT_TRUE(run("hotkey -k Space -ctl -alt -name makeOne"));
    // Bound as "-" and queried below as Dash: both spellings mean the same key.
    ASSERT_TRUE(run("hotkey -k \"-\" -name makeOne"));
    EXPECT_EQ(resultOf("hotkey -q -name \"+\""), "makeOne");
    EXPECT_EQ(resultOf("hotkey -q -name Dash"), "makeOne");
    // Modifiers are part of a binding, so Space alone is unbound while Space with -ctl and -alt
    // has a command. Querying an unbound key gives an empty reply, whereas pressing it is an
    // error.
    EXPECT_EQ(resultOf("hotkey -q -name Space"), "");
    ASSERT_TRUE(run("pressKey Space -ctl -alt"));
    EXPECT_EQ(resultOf("ls"), "fromKey");
    const MStatus unbound = run("pressKey Space");
    ASSERT_FALSE(unbound);
    EXPECT_NE(unbound.errorString().str().find("no hotkey is bound to Space"), std::string::npos);
    // An empty name removes a binding.
    ASSERT_TRUE(run("hotkey -k \"+\" -name \"\"; hotkey -k Space -ctl -alt -name \"\""));
    EXPECT_EQ(resultOf("hotkey -q -name \"+\""), "");
}

TEST_F(DispatcherTest, AKeyPressedWhileItsOwnCommandRunsIsRefused) {
    // Defining a name command only stores its text, so it may press a key that has no binding yet.
    ASSERT_TRUE(run("nameCommand -annotation x -command \"pressKey a\" pressA"));
    ASSERT_TRUE(run("nameCommand -annotation x -command \"pressKey b\" pressB"));
    ASSERT_TRUE(run("nameCommand -annotation x -command \"createNode transform -n fromKey\" makeOne"));
    ASSERT_TRUE(run("hotkey -k a -name pressA"));

    // Key a runs pressA, which presses a again. The inner press is refused, and its error has to
    // travel out through the outer command to reach this status.
    const MStatus recursive = run("pressKey a");
    ASSERT_FALSE(recursive);
    EXPECT_NE(recursive.errorString().str().find("a is pressed while its own command runs"),
              std::string::npos)
        << recursive.errorString().str();

    // Another key may be pressed from a key's command, and the key works again afterwards.
    ASSERT_TRUE(run("hotkey -k a -name pressB; hotkey -k b -name makeOne"));
    // Now a runs pressB, which presses b, which creates the node. This also shows that the refused
    // press above did not leave a marked as still running.
    ASSERT_TRUE(run("pressKey a"));
    EXPECT_EQ(resultOf("ls"), "fromKey");
    ASSERT_TRUE(run("hotkey -k a -name \"\"; hotkey -k b -name \"\""));
}

TEST_F(DispatcherTest, ConfirmDialogAnswersWithoutShowingAnything) {
    // The reply is the label of the button, and the title and message go to the info output joined
    // by a colon.
    EXPECT_EQ(resultOf("confirmDialog -title \"Say \\\"hi\\\"\" -message Done -button Ok"), "Ok");
    EXPECT_TRUE(wrote(standin::Output::Channel::Info, "Say \"hi\": Done"));
}

TEST_F(DispatcherTest, LsFiltersByTypeNames) {
    ASSERT_TRUE(
        run("polyCube -n box; createNode camera -n eye; createNode lambert -n paint; createNode joint"));
    // A joint counts as a transform, and the unnamed one is called joint1. Creating a camera makes
    // a transform and a shape under it, so eye is listed here and eyeShape among the shapes.
    EXPECT_EQ(resultOf("ls -type transform"), "box eye joint1");
    EXPECT_EQ(resultOf("ls -type shape"), "boxShape eyeShape");
    // The order is that of the scene, not that of the -type flags.
    EXPECT_EQ(resultOf("ls -type lambert -type camera"), "eyeShape paint");
}

TEST_F(DispatcherTest, LsGivesFullPathsAndTheSelectionInItsOrder) {
    ASSERT_TRUE(run("polyCube -n box; createNode transform -n group; parent box group; createNode lambert"));
    // Parenting does not reorder the scene: box was created first and is still listed before its
    // new parent. A lambert has no place in the hierarchy, so even -long prints its bare name.
    EXPECT_EQ(resultOf("ls -long -type transform"), "|group|box |group");
    EXPECT_EQ(resultOf("ls -long -type shape -type lambert"), "|group|box|boxShape lambert1");
    ASSERT_TRUE(run("select group; select -add boxShape"));
    // Scene order would put boxShape first, but the selection keeps the order in which things were
    // picked.
    EXPECT_EQ(resultOf("ls -selection"), "group boxShape");
    EXPECT_EQ(resultOf("ls -sl -long -type shape"), "|group|box|boxShape");
    ASSERT_TRUE(run("select -clear"));
    EXPECT_EQ(resultOf("ls -selection"), "");
}

TEST_F(DispatcherTest, SetsQueryListsTheMembersAndChangesNothing) {
    ASSERT_TRUE(
        run("polyCube -n box; polyCube -n crate; sets -renderable true -name boxSG crateShape boxShape"));
    // Members come back in the order they were given, which differs here from the order of
    // creation.
    EXPECT_EQ(resultOf("sets -query boxSG"), "crateShape boxShape");
    EXPECT_FALSE(run("sets -q crate"));
    // This single undo must reach the command that made the set, which shows that neither the
    // query nor the refused one left an undo step.
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(resultOf("ls -type shadingEngine"), "");
    EXPECT_FALSE(run("sets -query"));
    EXPECT_FALSE(run("sets -query absent"));
}

} // namespace

namespace {

// Puts iconLiteral into the script as it is, so the caller must supply the surrounding quotes and
// the escapes. Tabs and blanks are part of what the host compares, and changing any of them makes
// the script unknown.
std::string createShelfScript(const std::string& iconLiteral) {
    return "string $tabName = \"Marlune\";global string $gShelfTopLevel;if(`tabLayout -exists "
           "$gShelfTopLevel`){\tif( (`shelfLayout -exists $tabName`) == 0){\t\taddNewShelfTab $tabName;\t\t"
           "string $currentShelf = `tabLayout -query -selectTab $gShelfTopLevel`;\t\tsetParent $currentShelf;"
           "\t\tstring $ShowInterfaceIcon = " +
           iconLiteral +
           ";\t\tshelfButton\t\t-enableCommandRepeat 1\t\t-enable 1\t\t-width `shelfLayout -query -cellWidth "
           "$currentShelf`\t\t-height `shelfLayout -query -cellHeight $currentShelf`\t\t-manage "
           "1\t\t-visible "
           "1\t\t-marginWidth 0\t\t-marginHeight 0\t\t-command VexloShowUICmd\t\t-label \"Start Vexlo "
           "Marlune\"\t\t-annotation \"Start Vexlo Marlune\"\t\t-image $ShowInterfaceIcon\t\t-image1 "
           "$ShowInterfaceIcon\t\t-style \"iconOnly\";}}";
}

// Checks for the tab before deleting it, so running it again without one still succeeds. It too
// must keep its exact characters.
const char* const deleteShelfScript =
    "string $tabName = \"Marlune\";global string $gShelfTopLevel;if (`tabLayout -exists $gShelfTopLevel`) "
    "{\tif ( (`shelfLayout -exists $tabName`) != 0)\t\tdeleteShelfTab $tabName;}";

// Leaves the shelf as every other test expects it: a tab layout and no tab.
class ShelfTest : public SceneFixture {
protected:
    void TearDown() override {
        // The tab layout has to come back first, since without one the delete script leaves any
        // tab where it is. The base class tears down last because run still needs the fixture.
        standin::Shelf::instance().setTabLayout(true);
        run(deleteShelfScript);
        SceneFixture::TearDown();
    }
};

TEST_F(ShelfTest, TheShelfScriptsAddOneTabAndDeleteIt) {
    // Escaped twice, once for C++ and once for the script. The host reads the path as /home/a
    // "b"\icon.xpm.
    const std::string create = createShelfScript("\"/home/a \\\"b\\\"\\\\icon.xpm\"");
    ASSERT_TRUE(run(create));
    // The second run finds the tab already there and must add neither another tab nor another
    // button.
    ASSERT_TRUE(run(create));
    EXPECT_EQ(resultOf("shelf -tabs"), "Marlune");
    EXPECT_EQ(resultOf("shelf -commands Marlune"), "VexloShowUICmd");
    EXPECT_EQ(resultOf("shelf -images Marlune"), "/home/a \"b\"\\icon.xpm");
    ASSERT_TRUE(run(deleteShelfScript));
    EXPECT_EQ(resultOf("shelf -tabs"), "");
    ASSERT_TRUE(run(deleteShelfScript));
}

TEST_F(ShelfTest, WithoutATabLayoutTheScriptsChangeNothing) {
    standin::Shelf::instance().setTabLayout(false);
    ASSERT_TRUE(run(createShelfScript("\"icon.xpm\"")));
    ASSERT_TRUE(run(deleteShelfScript));
    EXPECT_EQ(resultOf("shelf -tabs"), "");
}

TEST_F(ShelfTest, OnlyTheWholeScriptsAreKnown) {
    const std::string create = createShelfScript("\"icon.xpm\"");
    // Each line departs from a known script in one spot: a trailing blank, a lost first character,
    // an icon without quotes, an icon with its closing quote missing, and an extra semicolon.
    for (const std::string& line : {create + " ", create.substr(1), createShelfScript("icon.xpm"),
                                    createShelfScript("\"icon.xpm"), std::string(deleteShelfScript) + ";"})
        EXPECT_FALSE(run(line)) << line;
    EXPECT_EQ(resultOf("shelf -tabs"), "");
}

// Stands for the command a shelf button runs.
class PressedCommand : public MPxCommand {
public:
    static void* creator() { return new PressedCommand; }
    // Leaves a node behind as visible proof that the button's command ran.
    MStatus doIt(const MArgList&) override {
        return MGlobal::executeCommand("createNode transform -n pressed");
    }
};

TEST_F(ShelfTest, AButtonRunsItsCommandAndUndoTakesTheTabBack) {
    ASSERT_TRUE(run(createShelfScript("\"icon.xpm\"")));
    // The tab and its button exist, but the command is not registered yet, so the press fails.
    EXPECT_FALSE(run("shelf -press 0 Marlune"));
    constexpr int owner = 77;
    ASSERT_TRUE(standin::CommandRegistry::instance().add("VexloShowUICmd", PressedCommand::creator, owner));
    ASSERT_TRUE(run("shelf -press 0 Marlune"));
    // Buttons count from 0 and the tab has a single one, so index 1 is refused.
    EXPECT_FALSE(run("shelf -press 1 Marlune"));
    // The registry is shared by the whole process, so the command is taken out again, with the
    // same owner it was added under.
    standin::CommandRegistry::instance().remove("VexloShowUICmd", owner);
    EXPECT_EQ(resultOf("ls -type transform"), "pressed");
    // One undo reaches the shelf script, so neither the press nor the node made inside it left an
    // undo step of its own.
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(resultOf("shelf -tabs"), "");
    ASSERT_TRUE(run("redo"));
    EXPECT_EQ(resultOf("shelf -tabs"), "Marlune");
}

} // namespace
