/*
 * Creates, opens, imports and saves scenes by driving the scene, the time state and the undo queue
 * in a fixed order, with a message to listeners before and after the work. File reading comes
 * before the first message, so a file that cannot be read changes nothing.
 */
#include <maya/MFileIO.h>

#include <maya/MDistance.h>
#include <maya/MSceneMessage.h>
#include <standin/MessageHub.h>
#include <standin/NodeRemoval.h>
#include <standin/Scene.h>
#include <standin/SceneFile.h>
#include <standin/TimeState.h>
#include <standin/UndoQueue.h>

namespace {

void fire(MSceneMessage::Message message) {
    standin::MessageHub::instance().fireScene(message);
}

void clearScene() {
    standin::NodeRemoval().remove(standin::Scene::instance().roots());
}

} // namespace

MStatus MFileIO::newFile(bool) {
    fire(MSceneMessage::kBeforeNew);
    clearScene();
    standin::Scene::instance().setYAxisUp(true);
    MDistance::setUIUnit(MDistance::kCentimeters);
    standin::Scene::instance().setFileName(std::string());
    // The name, the time and the undo queue are all reset before kAfterNew, so its listeners meet
    // the finished new scene.
    standin::TimeState::instance().reset();
    standin::UndoQueue::instance().flush();
    fire(MSceneMessage::kAfterNew);
    return MStatus::kSuccess;
}

MStatus MFileIO::open(const MString& fileName, const char*, bool) {
    standin::SceneDocument document;
    // Read into a separate document first: on failure the current scene is still whole and no
    // listener has heard of an open.
    const MStatus status = standin::SceneFile::read(fileName.str(), document);
    if (!status)
        return status;
    fire(MSceneMessage::kBeforeOpen);
    clearScene();
    standin::TimeState::instance().stop();
    standin::SceneFile::apply(document, std::string(), true);
    standin::Scene::instance().setFileName(fileName.str());
    // The queue may hold steps made on the scene that was just cleared, and they must not be run
    // against the new one.
    standin::UndoQueue::instance().flush();
    fire(MSceneMessage::kAfterOpen);
    return MStatus::kSuccess;
}

MStatus MFileIO::import(const MString& fileName, const char*, bool, const char* nameSpace) {
    standin::SceneDocument document;
    const MStatus status = standin::SceneFile::read(fileName.str(), document);
    if (!status)
        return status;
    fire(MSceneMessage::kBeforeImport);
    // Adds to the current scene: unlike open, nothing is cleared and the file name and undo queue
    // are kept. A null namespace becomes an empty one.
    standin::SceneFile::apply(document, nameSpace ? nameSpace : "", false);
    fire(MSceneMessage::kAfterImport);
    return MStatus::kSuccess;
}

MStatus MFileIO::saveAs(const MString& fileName, const char*, bool) {
    if (fileName.length() == 0)
        return MStatus(MStatus::kInvalidParameter, "a file name is needed to save");
    fire(MSceneMessage::kBeforeSave);
    const MStatus status = standin::SceneFile::write(fileName.str());
    if (!status)
        return status;
    // The scene takes the new name only once the write has succeeded. After a failed write the old
    // name stays and kAfterSave is not fired.
    standin::Scene::instance().setFileName(fileName.str());
    fire(MSceneMessage::kAfterSave);
    return MStatus::kSuccess;
}

MStatus MFileIO::save(bool force) {
    const std::string current = standin::Scene::instance().fileName();
    // This is the state newFile leaves behind, so a new scene needs saveAs before save can work.
    if (current.empty())
        return MStatus(MStatus::kInvalidParameter, "the scene has no file name yet");
    return saveAs(MString(current), nullptr, force);
}

MString MFileIO::currentFile() {
    return MString(standin::Scene::instance().fileName());
}
