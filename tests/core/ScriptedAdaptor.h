#pragma once

#include "ScriptedNode.h"

#include "runtime/AdaptorInterface.h"
#include "sdk/Version.h"

#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core::test {

// A host for the core's tests: answers from values the test sets, keeps the scene as ScriptedNode
// objects, logs every call that changes the host in `calls`, and keeps the undo brackets and the
// undo list the way the adaptor interface promises.
class ScriptedAdaptor : public AdaptorInterface {
public:
    // One entry of the host's undo list: the outermost bracket's label and its records.
    struct UndoEntry {
        std::string label;
        std::vector<CUndo*> records;
    };

    ScriptedAdaptor() = default;
    ScriptedAdaptor(const ScriptedAdaptor&) = delete;
    ScriptedAdaptor& operator=(const ScriptedAdaptor&) = delete;
    // Destroys the records still held and the scene's remaining nodes.
    virtual ~ScriptedAdaptor();

    int getVersion() override { return version; }
    const std::string& getName() override { return name; }
    const std::string& getFileName() override { return fileName; }
    const std::string& getHostName() override { return hostName; }
    const std::string& getHostVersion() override { return hostVersion; }
    void* getHostHandle() override { return nullptr; }

    CNode* createCamera(CInterface* owner, const std::string& nodeName, CNode* parent,
                        CInterface::Callback* callback) override;
    CNode* createHelper(CInterface* owner, const std::string& nodeName, CNode* parent,
                        const util::CMesh& mesh, CInterface::Callback* callback) override;
    CNode* createMesh(CInterface* owner, const std::string& nodeName, CNode* parent,
                      const util::CMesh& mesh) override;
    CNode* getNode(CInterface* owner, const std::string& nodeName) override;
    int tagNode(CInterface* owner) override;
    void gatherInstances() override { calls.push_back("gatherInstances"); }
    void getNodeList(CInterface* owner, const util::ReturnValue<std::vector<CoreNode*>>& out) override;
    void getNodeList(const util::ReturnValue<std::vector<CoreNode*>>& out) override;
    void acquireNodes(const std::string& toolName, const util::xml::Element& nodeInformation,
                      const util::ReturnValue<std::vector<CoreNode*>>& out) override;
    void mergeFromFile(const std::string& file,
                       const util::ReturnValue<std::vector<CoreNode*>>& out) override;

    int beginUndo(const std::string& label) override;
    int addUndo(CUndo* record) override;
    int acceptUndo() override;
    int cancelUndo() override;
    bool isAcceptingUndo() override { return !openLabels.empty() && recordingUndo; }
    int undo() override;
    int redo() override;

    double getTime() override { return time; }
    void setTime(double newTime) override;
    std::pair<double, double> getSliderSpan() override { return sliderSpan; }
    void setSliderSpan(const std::pair<double, double>& span) override { sliderSpan = span; }
    double getFPS() override { return fps; }
    double getLocalLengthsPerSceneUnit() override { return localLengthsPerSceneUnit; }
    double getStepLength() override { return 1.0 / fps; }
    void updateFrame() override { calls.push_back("updateFrame"); }
    void requestFocus() override { calls.push_back("requestFocus"); }
    void restoreFocus() override { calls.push_back("restoreFocus"); }

    int prepareDirectRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) override;
    int prepareCacheRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) override;
    int stopRecording() override;
    int flushUndoBuffer() override;
    int getConfigurationDlgData(const util::ReturnValue<util::xml::Element>& out) override;
    void setConfigurationComponent(gui::Component* component) override { configurationComponent = component; }
    int standardMessageBox(const std::string& title, const std::string& text) override;

    // The scene's nodes in creation order; what ScriptedNode keeps up to date.
    std::vector<ScriptedNode*> nodes;
    // Snapshots lent and not yet handed back.
    int lentViews = 0;
    // Parents and children lent by nodes and not yet handed back.
    int lentNodes = 0;
    // Nodes acquireNodes handed out, once per time, until their destroyMe gives them back: here
    // the node object is the scene object itself.
    std::vector<ScriptedNode*> handedOut;
    // Ray tests asked of mesh snapshots.
    int rayTests = 0;
    // Mesh snapshots lent in all.
    int meshViews = 0;

    std::vector<std::string> calls;
    std::vector<UndoEntry> undoList;
    // Entries below this index are done; those from it on can be redone.
    std::size_t undoPosition = 0;
    // False stands for a host that does not record undo at the moment.
    bool recordingUndo = true; // Tools the host cannot record: it takes them out of the list a take hands it.
    std::vector<const CInterface*> unrecordable;
    // Names of cameras and helpers the host makes no node for, standing for a host that fails them.
    std::vector<std::string> refusedNodes;

    int version = kiv::mrl::getVersion();
    std::string name = "Scripted";
    std::string fileName = "scripted";
    std::string hostName = "Scripted host";
    std::string hostVersion = "1";
    double time = 0;
    double fps = 24;
    double localLengthsPerSceneUnit = 1;
    std::pair<double, double> sliderSpan{0, 10};
    gui::Component* configurationComponent = nullptr;

private:
    ScriptedNode* addNode(ScriptedNode::Kind kind, CInterface* owner, const std::string& nodeName,
                          CNode* parent);
    bool refuses(const std::string& nodeName) const;
    void closeBracket();
    void destroyRecords(std::vector<CUndo*>& records);

    std::vector<std::string> openLabels;
    std::vector<CUndo*> openRecords;
    bool cancelled = false;
};

} // namespace kiv::mrl::core::test
