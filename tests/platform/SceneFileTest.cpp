/*
 * Saves scenes to JSON files and reads them back, checking that nothing is lost, that the scene
 * messages fire in order, and that a bad file or a failed save changes nothing. SceneFileTest
 * gives each test a directory of its own; names go through path, which notes them for deletion.
 * The tests for refused files share one pattern: take a snapshot, run the command, look for the
 * reason in the error text, and compare the snapshot again. NonFiniteSave builds on the same
 * fixture and runs one save test for several numbers that JSON cannot hold.
 */
#include "SceneFixture.h"
#include "SceneSnapshot.h"

#include <maya/MDGModifier.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnNurbsSurface.h>
#include <maya/MFnTransform.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MSceneMessage.h>
#include <maya/MSelectionList.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Filled by recordSceneEvent in the order of the calls and emptied in SetUp, as it outlives the
// single test.
std::vector<std::string> sceneEvents;

// The texts serve as client data for the callbacks. They are literals, so the pointers stay valid
// for as long as a callback may be installed.
const std::pair<MSceneMessage::Message, const char*> watchedMessages[] = {
    {MSceneMessage::kBeforeNew, "beforeNew"},       {MSceneMessage::kAfterNew, "afterNew"},
    {MSceneMessage::kBeforeOpen, "beforeOpen"},     {MSceneMessage::kAfterOpen, "afterOpen"},
    {MSceneMessage::kBeforeImport, "beforeImport"}, {MSceneMessage::kAfterImport, "afterImport"},
    {MSceneMessage::kBeforeSave, "beforeSave"},     {MSceneMessage::kAfterSave, "afterSave"}};

// Adds "+box" if the scene holds a node called box at that moment, so an entry shows not only
// which message fired but also whether it came before or after the scene changed.
void recordSceneEvent(void* clientData) {
    const std::string name = static_cast<const char*>(clientData);
    MSelectionList nodes;
    const bool hasBox = nodes.add("box");
    sceneEvents.push_back(name + (hasBox ? "+box" : ""));
}

// Creation and renaming are queued in one modifier and done together. The node stays in the scene
// after the local modifier is gone.
void addNodeBeforeSave(void*) {
    MDGModifier modifier;
    modifier.renameNode(modifier.createNode("objectSet"), "savedBySaveCallback");
    modifier.doIt();
}

std::string readFile(const std::string& path) {
    std::ifstream stream(path);
    std::stringstream content;
    content << stream.rdbuf();
    return content.str();
}

class SceneFileTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        char pattern[] = "/tmp/standin-scene-XXXXXX";
        // mkdtemp replaces the X characters in the array with a unique ending and creates the
        // directory.
        directory_ = mkdtemp(pattern);
        sceneEvents.clear();
    }

    void TearDown() override {
        // The callbacks go before the base TearDown, so that nothing done there can still reach
        // them.
        for (MCallbackId id : ids_)
            MMessage::removeCallback(id);
        SceneFixture::TearDown();
        for (const auto& name : written_)
            std::remove((directory_ + "/" + name).c_str());
        // rmdir removes only an empty directory, so the files have to be deleted first, and a file
        // whose name never went through path would keep the directory in place.
        rmdir(directory_.c_str());
    }

    // Notes the name for TearDown and does not create the file. The same name may be noted twice,
    // as after writeFile; the second removal then finds nothing and has no effect.
    std::string path(const std::string& name) {
        written_.push_back(name);
        return directory_ + "/" + name;
    }

    void watchSceneMessages() {
        for (const auto& [message, name] : watchedMessages)
            ids_.push_back(MSceneMessage::addCallback(message, recordSceneEvent, const_cast<char*>(name)));
    }

    void writeFile(const std::string& name, const std::string& content) {
        // The stream closes at the end of this method, so the content is complete on disk before a
        // command reads it.
        std::ofstream stream(path(name));
        stream << content;
    }

    // Fills the scene with one of each thing a file has to carry: a mesh in a hierarchy, a camera,
    // sets, playback range and time unit, an added string attribute and an animation curve.
    // Several tests rely on its names and numbers. A failed ASSERT here ends only this method, not
    // the test that calls it.
    void buildRichScene() {
        ASSERT_TRUE(run("polyCube -n box -w 2"));
        ASSERT_TRUE(run("createNode transform -n holder; parent box holder"));
        ASSERT_TRUE(run("createNode camera -n eye; setAttr eyeShape.fl 50"));
        ASSERT_TRUE(run("sets -renderable true -noSurfaceShader true -empty -name boxSG"));
        ASSERT_TRUE(run("sets -name group box eye"));
        ASSERT_TRUE(run("playbackOptions -min 1 -max 9; currentUnit -time pal; currentTime 2"));
        MFnTransform box;
        MSelectionList list;
        list.add("box");
        MObject node;
        list.getDependNode(0, node);
        box.setObject(node);
        MFnTypedAttribute tag;
        box.addAttribute(tag.create("VXK_tag", "VXK_tag", MFnData::kString));
        // The value contains angle brackets and a slash, so it also shows that such text comes
        // through a file unchanged.
        box.findPlug("VXK_tag", true).setValue(MString("<VXK_tag><name>car</name></VXK_tag>"));
        MFnAnimCurve curve;
        curve.create(box.findPlug("ty", true), MFnAnimCurve::kAnimCurveTL);
        // With linear tangents from 1 at 0 s to 4 at 1 s, the value at 0.5 s is 1 + 3 * 0.5 = 2.5,
        // which tests read back to see that the curve survived.
        curve.addKey(MTime(0.0, MTime::kSeconds), 1.0, MFnAnimCurve::kTangentLinear,
                     MFnAnimCurve::kTangentLinear);
        curve.addKey(MTime(1.0, MTime::kSeconds), 4.0, MFnAnimCurve::kTangentLinear,
                     MFnAnimCurve::kTangentLinear);
    }

    std::string directory_;
    std::vector<std::string> written_;
    std::vector<MCallbackId> ids_;
};

TEST_F(SceneFileTest, NewSaveOpenAndImportFireTheirMessagesInOrder) {
    ASSERT_TRUE(run("polyCube -n box"));
    // Installed after the cube is made, so the list begins with the save.
    watchSceneMessages();
    const std::string file = path("order.json");
    ASSERT_TRUE(run("file -save " + file));
    ASSERT_TRUE(run("file -new"));
    ASSERT_TRUE(run("file -open " + file));
    ASSERT_TRUE(run("file -import " + file + " -namespace again"));
    // The box suffix gives the timing: beforeNew still sees the old scene and afterNew an empty
    // one, beforeOpen comes before the nodes are read and afterOpen after them. The import finds
    // the box that the open brought in, so both of its messages see one.
    const std::vector<std::string> expected = {"beforeSave+box",   "afterSave+box",  "beforeNew+box",
                                               "afterNew",         "beforeOpen",     "afterOpen+box",
                                               "beforeImport+box", "afterImport+box"};
    EXPECT_EQ(sceneEvents, expected);
}

TEST_F(SceneFileTest, NodeMadeInTheBeforeSaveCallbackIsSaved) {
    ids_.push_back(MSceneMessage::addCallback(MSceneMessage::kBeforeSave, addNodeBeforeSave));
    const std::string file = path("callback.json");
    ASSERT_TRUE(run("file -save " + file));
    ASSERT_TRUE(run("file -new"));
    ASSERT_TRUE(run("file -open " + file));
    // The scene was empty when the save began, so the only node in the file is the one the
    // callback made. It can be there only if the nodes are gathered after the callback has run.
    EXPECT_EQ(resultOf("ls"), "savedBySaveCallback");
}

TEST_F(SceneFileTest, SaveOpenSaveGivesIdenticalFilesAndKeepsEverything) {
    buildRichScene();
    // Taken before the save, while the scene is still the one built by hand, so the comparison
    // after opening covers the way out and the way back in.
    const std::string before = sceneSnapshot();
    const std::string first = path("first.json");
    const std::string second = path("second.json");
    ASSERT_TRUE(run("file -save " + first));
    ASSERT_TRUE(run("file -new"));
    ASSERT_TRUE(run("file -open " + first));
    EXPECT_EQ(sceneSnapshot(), before);
    EXPECT_EQ(resultOf("currentUnit -query -time"), "pal");
    EXPECT_EQ(resultOf("getAttr box.ty -time 0.5"), "2.5");
    ASSERT_TRUE(run("file -save " + second));
    // Comparing the bytes also catches a change in the order of nodes or connections or in the way
    // numbers are written.
    EXPECT_EQ(readFile(first), readFile(second));
}

TEST_F(SceneFileTest, ImportAddsWithNamespaceOrUniqueNames) {
    ASSERT_TRUE(run("polyCube -n box"));
    const std::string file = path("box.json");
    ASSERT_TRUE(run("file -save " + file));
    ASSERT_TRUE(run("file -import " + file));
    ASSERT_TRUE(run("file -import " + file + " -namespace Zz_MERGE_zZ"));
    // The plain import meets a box already in the scene and becomes box1. With a namespace there
    // is no collision, so the name after the colon stays as it was in the file; the shapes follow
    // the same rule.
    EXPECT_EQ(resultOf("ls -type transform"), "box box1 Zz_MERGE_zZ:box");
    EXPECT_EQ(resultOf("ls -type mesh"), "boxShape boxShape1 Zz_MERGE_zZ:boxShape");
    MSelectionList list;
    ASSERT_TRUE(list.add("Zz_MERGE_zZ:box"));
    MObject imported;
    list.getDependNode(0, imported);
    // The new name has no namespace, so the node leaves Zz_MERGE_zZ and competes with box and
    // box1, which makes it box2.
    EXPECT_EQ(MFnDependencyNode(imported).setName("box"), "box2");
}

// The scene's linear unit goes with it: lengths saved in a metre scene read in metres after it is
// opened in a session set to centimetres, and a new key is taken in metres.
TEST_F(SceneFileTest, TheLinearUnitIsKeptThroughSaveAndOpen) {
    const std::string file = path("metres.json");
    ASSERT_TRUE(run("currentUnit -linear m; createNode transform -n box; setKeyframe box.tx -t 0 -v 2"));
    // The session is switched to centimetres before the open, so the metres seen afterwards can
    // only come from the file.
    ASSERT_TRUE(run("file -save " + file + "; file -new; currentUnit -linear cm; file -open " + file));
    EXPECT_EQ(resultOf("currentUnit -query -linear"), "m");
    EXPECT_EQ(resultOf("getAttr box.tx"), "2");
    ASSERT_TRUE(run("setKeyframe box.tx -t 1 -v 3"));
    // The result lists time and value in pairs: 2 at time 0 and 3 at time 1, the second key having
    // been entered after the open.
    EXPECT_EQ(resultOf("keyframe -query box.tx"), "0 2 1 3");
    ASSERT_TRUE(run("currentUnit -linear cm"));
    // Switching the unit changes how the length is read, not the length: the key of 3 m now reads
    // as 300 cm.
    EXPECT_EQ(resultOf("getAttr box.tx -time 1"), "300");
}

TEST_F(SceneFileTest, BadFilesChangeNothingAndFireNothing) {
    // The scene is filled first, so that a refused file has something it could damage.
    buildRichScene();
    watchSceneMessages();
    const std::string before = sceneSnapshot();
    // Cut off inside the node list, so it fails as JSON before its content is looked at.
    writeFile("broken.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"nodes\": [");
    writeFile("foreign.json", "{\"hello\": 1}");
    writeFile("unknownType.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                                  "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                                  "\"nodes\": [{\"name\": \"x\", \"type\": \"spaceship\", \"parent\": -1, "
                                  "\"attributes\": {}}], \"connections\": []}");
    // The same unregistered type as before, but marked as coming from a plug-in, so the type is
    // let through and the refusal comes from the attribute, whose value is an object.
    writeFile("objectValue.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                                  "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                                  "\"nodes\": [{\"name\": \"x\", \"type\": \"spaceship\", \"plugin\": true, "
                                  "\"parent\": -1, \"attributes\": {\"fuel\": {\"litres\": 3}}}], "
                                  "\"connections\": []}");
    // The list holds a single node, so the parent index 7 points at nothing.
    writeFile("badParent.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                                "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                                "\"nodes\": [{\"name\": \"x\", \"type\": \"transform\", \"parent\": 7, "
                                "\"attributes\": {}}], \"connections\": []}");
    writeFile("badUnit.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                              "\"linearUnit\": \"furlong\", "
                              "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                              "\"nodes\": [], \"connections\": []}");
    // The face is made of points 0, 1 and 7, while the mesh has only points 0 to 2.
    writeFile("badMesh.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                              "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                              "\"nodes\": [{\"name\": \"m\", \"type\": \"transform\", \"parent\": -1, "
                              "\"attributes\": {}}, {\"name\": \"mShape\", \"type\": \"mesh\", \"parent\": 0, "
                              "\"attributes\": {}, \"mesh\": {\"points\": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "
                              "\"faceCounts\": [3], \"faceConnects\": [0, 1, 7], \"hardFaces\": [0]}}], "
                              "\"connections\": []}");
    const struct {
        // The command to run and a part of the error text it must give. The reason is compared as
        // well, so a file refused for some other fault does not pass.
        std::string line;
        std::string reason;
    } cases[] = {{"file -open " + directory_ + "/missing.json", "cannot read"},
                 {"file -open " + path("badMesh.json"), "node 1 (mShape): a face vertex index is out of range"},
                 {"file -open " + path("broken.json"), "not a valid scene file"},
                 {"file -open " + path("foreign.json"), "not a scene file of this host"},
                 {"file -open " + path("unknownType.json"), "unknown node type 'spaceship'"},
                 {"file -open " + path("badUnit.json"), "unknown linear unit 'furlong'"},
                 {"file -open " + path("objectValue.json"), "(x).fuel holds no value of an attribute"},
                 {"file -import " + path("badParent.json"), "parent index out of range"}};
    for (const auto& entry : cases) {
        const MStatus status = run(entry.line);
        ASSERT_FALSE(status) << entry.line;
        EXPECT_NE(status.errorString().str().find(entry.reason), std::string::npos) << status.errorString();
    }
    // One comparison after all the cases is enough, since a change made by any of them would still
    // show unless a later one undid it.
    EXPECT_EQ(sceneSnapshot(), before);
    // Not even beforeOpen or beforeImport may fire, so a file has to be checked in full before the
    // first message goes out.
    EXPECT_TRUE(sceneEvents.empty());
}

// A scene with a number in every place that fills an integer, each given by its key in values.
std::string sceneWithNumbers(const std::map<std::string, std::string>& values) {
    std::string text =
        R"({"format": "standin-maya-scene", "version": VERSION, "upAxis": "y",)"
        R"( "time": {"unit": "film", "current": 0, "min": 0, "max": 1}, "nodes": [)"
        R"({"name": "a", "type": "transform", "parent": PARENT, "attributes": {"rotateOrder": ORDER}},)"
        R"({"name": "b", "type": "transform", "parent": -1, "attributes": {}},)"
        R"({"name": "bShape", "type": "mesh", "parent": 1, "attributes": {}, "mesh": {"points":)"
        R"( [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "faceCounts": [COUNT], "faceConnects": [0, 1, 2],)"
        R"( "hardFaces": [0]}},)"
        R"({"name": "c", "type": "animCurveTL", "parent": -1, "attributes": {},)"
        R"( "keys": [[0, 1, TANGENT, 2]]},)"
        R"({"name": "s", "type": "objectSet", "parent": -1, "attributes": {}, "members": [MEMBER]}],)"
        R"( "connections": [{"source": [SOURCE, "output"], "destination": [1, "translateX"]}]})";
    // Puts each value in place of the first occurrence of its key. The keys are in capitals so
    // that they do not match the lower-case or mixed names around them, such as COUNT beside
    // faceCounts. A key that is not in the text would make replace throw. Values go in as raw
    // text, so a quoted string works as well as a number.
    for (const auto& [key, value] : values)
        text.replace(text.find(key), key.size(), value);
    return text;
}

// Values with which the file opens, so that a test can spoil one at a time. The nodes count from 0
// as a, b, bShape, c and s: SOURCE 3 is therefore the curve c, which drives b.translateX, and
// MEMBER 0 is a. ORDER is the largest 32-bit int and must still be accepted.
const std::map<std::string, std::string> fittingNumbers = {{"VERSION", "1"}, {"PARENT", "-1"},
                                                           {"ORDER", "2147483647"}, {"COUNT", "3"},
                                                           {"TANGENT", "2"}, {"MEMBER", "0"},
                                                           {"SOURCE", "3"}};

TEST_F(SceneFileTest, NumbersThatDoNotFitTheIntegerTheyFillAreRefused) {
    writeFile("fitting.json", sceneWithNumbers(fittingNumbers));
    const MStatus opened = run("file -open " + path("fitting.json"));
    // The unspoiled file has to open first; otherwise the refusals below would prove nothing about
    // the changed number.
    ASSERT_TRUE(opened) << opened.errorString().str();
    EXPECT_EQ(resultOf("getAttr a.rotateOrder"), "2147483647");
    // The curve's single key holds 1 at time 0, and the connection carries that to b.
    EXPECT_EQ(resultOf("getAttr b.translateX -time 0"), "1");

    // Many of these numbers would turn into a fitting one if cut to 32 bits: 4294967297 is 2^32 +
    // 1 and would become 1, 4294967296 would become 0, and 4294967299 would become 3, the right
    // face count. -2147483649 is one below the smallest int. The others are far too large, not
    // whole, or not a number at all.
    const struct {
        std::string key;
        std::string value;
        std::string reason;
    } cases[] = {
        {"VERSION", "1e300", "the version 1e+300 is not a whole number within the range of an int"},
        {"VERSION", "4294967297", "the version 4294967297 is not"},
        {"PARENT", "4294967297", "node 0 (a): the parent index 4294967297 is not"},
        {"PARENT", "-2147483649", "node 0 (a): the parent index -2147483649 is not"},
        {"SOURCE", "100000000000000000003", "the source node index of a connection 1e+20 is not"},
        {"MEMBER", "4294967296", "the members of set 4 entry 4294967296 is not"},
        {"COUNT", "4294967299", "node 2 (bShape): the face counts entry 4294967299 is not"},
        {"TANGENT", "1.5", "node 3 (c): the in-tangent of a key 1.5 is not"},
        {"ORDER", "1e300", "node 0 (a).rotateOrder 1e+300 is not"},
        {"ORDER", "\"x\"", "node 0 (a).rotateOrder must be a number"},
    };
    // At this point the scene is the one from fitting.json, and it has to outlast each refused
    // file.
    const std::string before = sceneSnapshot();
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.key + " " + entry.value);
        // A fresh copy for each case, so just one number differs from the file that opened.
        std::map<std::string, std::string> values = fittingNumbers;
        values[entry.key] = entry.value;
        // The same file is overwritten in each round, as opening an output stream empties it.
        writeFile("numbers.json", sceneWithNumbers(values));
        const MStatus status = run("file -open " + path("numbers.json"));
        ASSERT_FALSE(status);
        // The reason must follow the general text directly, so it is the first and only thing
        // reported before it.
        EXPECT_NE(status.errorString().str().find("is not a valid scene file: " + entry.reason),
                  std::string::npos)
            << status.errorString();
        EXPECT_EQ(sceneSnapshot(), before);
    }
}

TEST_F(SceneFileTest, SaveToAnUnwritablePlaceFailsAndKeepsTheOldFile) {
    const std::string file = path("kept.json");
    ASSERT_TRUE(run("createNode transform -n first; file -save " + file));
    const std::string saved = readFile(file);
    const MStatus status = run("file -save /nonexistent-directory/scene.json");
    ASSERT_FALSE(status);
    EXPECT_NE(status.errorString().str().find("cannot write"), std::string::npos);
    EXPECT_EQ(readFile(file), saved);
    // The scene name still points at the last file that was written, not at the place that failed.
    EXPECT_EQ(resultOf("file -query -sceneName"), file);
}

// A surface keeps its grid of points through a save; a file whose grid misses a point is refused.
TEST_F(SceneFileTest, SurfacesKeepTheirGridAndAnIncompleteGridIsRefused) {
    ASSERT_TRUE(run("nurbsPlane -n ground -w 3 -lr 2"));
    const std::string file = path("ground.json");
    ASSERT_TRUE(run("file -save " + file));
    ASSERT_TRUE(run("file -new; file -open " + file));
    // Found by name after the open, since the surface made before the save went with the old
    // scene.
    MFnNurbsSurface surface(objectNamed("groundShape"));
    double u = 0, v = 0;
    MPoint hit;
    // The plane is 3 wide and twice as long, so x runs from -1.5 to 1.5 and z from -3 to 3, and
    // the ray falls straight down near one corner. At x = 1.4, u is (1.4 + 1.5) / 3 = 2.9 / 3; at
    // z = 2.9, v is (3 - 2.9) / 6 = 0.1 / 6, so v runs against z. A grid read back in another
    // order would give other numbers.
    EXPECT_TRUE(surface.intersect(MPoint(1.4, 1, 2.9), MVector(0, -1, 0), u, v, hit));
    EXPECT_NEAR(u, 2.9 / 3, 1e-12);
    EXPECT_NEAR(v, 0.1 / 6, 1e-12);
    std::string text = readFile(file);
    const std::string grid = "\"countU\": 2";
    // Makes sure the text is there, because replace would throw if find gave npos.
    ASSERT_NE(text.find(grid), std::string::npos);
    // Raises the count in one direction without adding points, so the grid asks for more points
    // than the file holds.
    text.replace(text.find(grid), grid.size(), "\"countU\": 3");
    writeFile("incomplete.json", text);
    const std::string before = sceneSnapshot();
    const MStatus status = run("file -import " + path("incomplete.json"));
    ASSERT_FALSE(status);
    EXPECT_NE(status.errorString().str().find("do not fill the surface's grid"), std::string::npos)
        << status.errorString();
    EXPECT_EQ(sceneSnapshot(), before);
}

} // namespace

namespace {

// A number a scene file has no way to keep, and where it sits.
struct NonFiniteCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique among the cases.
    const char* name;
    double number;
    // True puts the number into a key of a new curve, false sets it directly on an attribute of
    // box.
    bool inKey;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stand beside
// the type. Without it a failing case would be shown as raw bytes.
void PrintTo(const NonFiniteCase& c, std::ostream* out) {
    *out << c.name;
}

class NonFiniteSave : public SceneFileTest, public testing::WithParamInterface<NonFiniteCase> {};

} // namespace

// A NaN or infinity in a curve key or an attribute refuses the save with the place it sits in,
// instead of writing a file the host could not open again; the file saved before stays as it was.
TEST_P(NonFiniteSave, IsRefusedNamingThePlaceAndKeepsTheOldFile) {
    const NonFiniteCase& c = GetParam();
    buildRichScene();
    const std::string file = path("kept.json");
    // This first save succeeds with the same scene, so the later refusal is down to the one number
    // added below.
    ASSERT_TRUE(run("file -save " + file));
    const std::string saved = readFile(file);

    MSelectionList list;
    list.add("box");
    MObject box;
    list.getDependNode(0, box);
    std::string place = "box.translateX";
    if (c.inKey) {
        MFnAnimCurve curve;
        // Uses tz because ty already has the curve from buildRichScene, which is read again at the
        // end.
        curve.create(MFnTransform(box).findPlug("tz", true), MFnAnimCurve::kAnimCurveTL);
        curve.addKey(MTime(0.5, MTime::kSeconds), c.number);
        // The number sits in the curve node, so the message has to name that and not box.
        place = curve.name().asChar();
    } else {
        MFnTransform(box).findPlug("tx", true).setValue(c.number);
    }

    // Saves to the same path as before, so a save that opened the file for writing before checking
    // the numbers would already have destroyed the old content.
    const MStatus status = run("file -save " + file);
    ASSERT_FALSE(status);
    const std::string message = status.errorString().asChar();
    EXPECT_NE(message.find("cannot write " + file), std::string::npos) << message;
    EXPECT_NE(message.find(place), std::string::npos) << message;
    EXPECT_EQ(readFile(file), saved);
    ASSERT_TRUE(run("file -open -force " + file));
    // The old file can still be opened and brings back the curve on ty, halfway between 1 and 4.
    EXPECT_EQ(resultOf("getAttr box.ty -time 0.5"), "2.5");
}

// Covers NaN and infinity both in a key and in an attribute, with the infinity negative in one
// case and positive in the other. The last argument names each test after its case instead of by
// number.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NonFiniteSave,
    testing::Values(NonFiniteCase{"NaNKey", std::numeric_limits<double>::quiet_NaN(), true},
                    NonFiniteCase{"InfiniteKey", -std::numeric_limits<double>::infinity(), true},
                    NonFiniteCase{"NaNAttribute", std::numeric_limits<double>::quiet_NaN(), false},
                    NonFiniteCase{"InfiniteAttribute", std::numeric_limits<double>::infinity(), false}),
    [](const testing::TestParamInfo<NonFiniteCase>& info) { return std::string(info.param.name); });
