#include "SceneFixture.h"
#include "SceneSnapshot.h"

#include <maya/MDGModifier.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnTransform.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MSceneMessage.h>
#include <maya/MSelectionList.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> sceneEvents;

const std::pair<MSceneMessage::Message, const char*> watchedMessages[] = {
    {MSceneMessage::kBeforeNew, "beforeNew"},       {MSceneMessage::kAfterNew, "afterNew"},
    {MSceneMessage::kBeforeOpen, "beforeOpen"},     {MSceneMessage::kAfterOpen, "afterOpen"},
    {MSceneMessage::kBeforeImport, "beforeImport"}, {MSceneMessage::kAfterImport, "afterImport"},
    {MSceneMessage::kBeforeSave, "beforeSave"},     {MSceneMessage::kAfterSave, "afterSave"}};

void recordSceneEvent(void* clientData) {
    const std::string name = static_cast<const char*>(clientData);
    MSelectionList nodes;
    const bool hasBox = nodes.add("box");
    sceneEvents.push_back(name + (hasBox ? "+box" : ""));
}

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
        directory_ = mkdtemp(pattern);
        sceneEvents.clear();
    }

    void TearDown() override {
        for (MCallbackId id : ids_)
            MMessage::removeCallback(id);
        SceneFixture::TearDown();
        for (const auto& name : written_)
            std::remove((directory_ + "/" + name).c_str());
        rmdir(directory_.c_str());
    }

    std::string path(const std::string& name) {
        written_.push_back(name);
        return directory_ + "/" + name;
    }

    void watchSceneMessages() {
        for (const auto& [message, name] : watchedMessages)
            ids_.push_back(MSceneMessage::addCallback(message, recordSceneEvent, const_cast<char*>(name)));
    }

    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream stream(path(name));
        stream << content;
    }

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
        box.findPlug("VXK_tag", true).setValue(MString("<VXK_tag><name>car</name></VXK_tag>"));
        MFnAnimCurve curve;
        curve.create(box.findPlug("ty", true), MFnAnimCurve::kAnimCurveTL);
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
    watchSceneMessages();
    const std::string file = path("order.json");
    ASSERT_TRUE(run("file -save " + file));
    ASSERT_TRUE(run("file -new"));
    ASSERT_TRUE(run("file -open " + file));
    ASSERT_TRUE(run("file -import " + file + " -namespace again"));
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
    EXPECT_EQ(resultOf("ls"), "savedBySaveCallback");
}

TEST_F(SceneFileTest, SaveOpenSaveGivesIdenticalFilesAndKeepsEverything) {
    buildRichScene();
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
    EXPECT_EQ(readFile(first), readFile(second));
}

TEST_F(SceneFileTest, ImportAddsWithNamespaceOrUniqueNames) {
    ASSERT_TRUE(run("polyCube -n box"));
    const std::string file = path("box.json");
    ASSERT_TRUE(run("file -save " + file));
    ASSERT_TRUE(run("file -import " + file));
    ASSERT_TRUE(run("file -import " + file + " -namespace Zz_MERGE_zZ"));
    EXPECT_EQ(resultOf("ls -type transform"), "box box1 Zz_MERGE_zZ:box");
    EXPECT_EQ(resultOf("ls -type mesh"), "boxShape boxShape1 Zz_MERGE_zZ:boxShape");
    MSelectionList list;
    ASSERT_TRUE(list.add("Zz_MERGE_zZ:box"));
    MObject imported;
    list.getDependNode(0, imported);
    EXPECT_EQ(MFnDependencyNode(imported).setName("box"), "box2");
}

TEST_F(SceneFileTest, BadFilesChangeNothingAndFireNothing) {
    buildRichScene();
    watchSceneMessages();
    const std::string before = sceneSnapshot();
    writeFile("broken.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"nodes\": [");
    writeFile("foreign.json", "{\"hello\": 1}");
    writeFile("unknownType.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                                  "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                                  "\"nodes\": [{\"name\": \"x\", \"type\": \"spaceship\", \"parent\": -1, "
                                  "\"attributes\": {}}], \"connections\": []}");
    writeFile("objectValue.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                                  "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                                  "\"nodes\": [{\"name\": \"x\", \"type\": \"spaceship\", \"plugin\": true, "
                                  "\"parent\": -1, \"attributes\": {\"fuel\": {\"litres\": 3}}}], "
                                  "\"connections\": []}");
    writeFile("badParent.json", "{\"format\": \"standin-maya-scene\", \"version\": 1, \"upAxis\": \"y\", "
                                "\"time\": {\"unit\": \"film\", \"current\": 0, \"min\": 0, \"max\": 1}, "
                                "\"nodes\": [{\"name\": \"x\", \"type\": \"transform\", \"parent\": 7, "
                                "\"attributes\": {}}], \"connections\": []}");
    const struct {
        std::string line;
        std::string reason;
    } cases[] = {{"file -open " + directory_ + "/missing.json", "cannot read"},
                 {"file -open " + path("broken.json"), "not a valid scene file"},
                 {"file -open " + path("foreign.json"), "not a scene file of this host"},
                 {"file -open " + path("unknownType.json"), "unknown node type 'spaceship'"},
                 {"file -open " + path("objectValue.json"), "(x).fuel holds no value of an attribute"},
                 {"file -import " + path("badParent.json"), "parent index out of range"}};
    for (const auto& entry : cases) {
        const MStatus status = run(entry.line);
        ASSERT_FALSE(status) << entry.line;
        EXPECT_NE(status.errorString().str().find(entry.reason), std::string::npos) << status.errorString();
    }
    EXPECT_EQ(sceneSnapshot(), before);
    EXPECT_TRUE(sceneEvents.empty());
}

TEST_F(SceneFileTest, SaveToAnUnwritablePlaceFailsAndKeepsTheOldFile) {
    const std::string file = path("kept.json");
    ASSERT_TRUE(run("createNode transform -n first; file -save " + file));
    const std::string saved = readFile(file);
    const MStatus status = run("file -save /nonexistent-directory/scene.json");
    ASSERT_FALSE(status);
    EXPECT_NE(status.errorString().str().find("cannot write"), std::string::npos);
    EXPECT_EQ(readFile(file), saved);
    EXPECT_EQ(resultOf("file -query -sceneName"), file);
}

} // namespace
