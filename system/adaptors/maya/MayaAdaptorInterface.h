#pragma once

#include "adaptors/maya/undo/UndoBrackets.h"

#include "runtime/AdaptorInterface.h"

#include "kiv/util/Singleton.h"

#include <maya/MDagPath.h>
#include <maya/MTypes.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::adaptor::maya {

// Refreshes every 3D view of the host.
void refreshViews();

// The host side of the seam between the core and the host: the one object through which the core
// reaches every host service. Constructing it attaches the core; the plug-in's unload detaches it.
class MayaAdaptorInterface : public core::AdaptorInterface, public util::Singleton<MayaAdaptorInterface> {
public:
    // Hot-key sets of setHotKeys, handled in this order.
    static constexpr int startKey = 1;
    static constexpr int recordingKeys = 2;
    static constexpr int restoreRecordingKeys = 4;

    MayaAdaptorInterface();
    MayaAdaptorInterface(const MayaAdaptorInterface&) = delete;
    MayaAdaptorInterface& operator=(const MayaAdaptorInterface&) = delete;
    ~MayaAdaptorInterface();

    int getVersion() override;
    const std::string& getName() override;
    const std::string& getFileName() override;
    const std::string& getHostName() override;
    const std::string& getHostVersion() override;
    void* getHostHandle() override;

    CNode* createCamera(CInterface* owner, const std::string& name, CNode* parent,
                        CInterface::Callback* callback) override;
    CNode* createHelper(CInterface* owner, const std::string& name, CNode* parent, const util::CMesh& mesh,
                        CInterface::Callback* callback) override;
    // Not offered by this adaptor: always null.
    CNode* createMesh(CInterface* owner, const std::string& name, CNode* parent,
                      const util::CMesh& mesh) override;
    CNode* getNode(CInterface* owner, const std::string& name) override;
    int tagNode(CInterface* owner) override;
    void gatherInstances() override;
    void getNodeList(CInterface* owner, const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;
    void getNodeList(const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;
    void acquireNodes(const std::string& toolName, const util::xml::Element& nodeInformation,
                      const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;
    void mergeFromFile(const std::string& fileName,
                       const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;

    int beginUndo(const std::string& label) override { return undoBrackets.beginUndo(label); }
    int addUndo(CUndo* record) override { return undoBrackets.addUndo(record); }
    int acceptUndo() override { return undoBrackets.acceptUndo(); }
    int cancelUndo() override { return undoBrackets.cancelUndo(); }
    bool isAcceptingUndo() override { return undoBrackets.isAcceptingUndo(); }
    // The host's undo and redo of its newest entry. Always 1.
    int undo() override;
    int redo() override;

    double getTime() override;
    void setTime(double time) override;
    std::pair<double, double> getSliderSpan() override;
    void setSliderSpan(const std::pair<double, double>& span) override;
    double getFPS() override;
    double getStepLength() override;
    void updateFrame() override;
    // The host keeps its own focus handling.
    void requestFocus() override {}
    void restoreFocus() override {}

    int prepareDirectRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) override;
    int prepareCacheRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) override;
    int stopRecording() override;
    int flushUndoBuffer() override;
    // The adaptor has no page of its own in the preferences: an element without a name.
    int getConfigurationDlgData(const util::ReturnValue<util::xml::Element>& out) override;
    void setConfigurationComponent(gui::Component*) override {}
    // The host's one-button dialog; always 1, the core's Ok.
    int standardMessageBox(const std::string& title, const std::string& text) override;

    // Also true while the core re-simulates.
    bool isRecording();
    // Detaches the core, once: the plug-in's unload calls it while the host and its application
    // still exist, before any of the adaptor's process-wide objects goes.
    void detach();
    // Called when the scene is reset: the parent-change callbacks go.
    void reset();
    // Removes every parent-change callback of the tool transforms.
    void uninstallCallbackPaths();

    // Binds the key with the modifiers to a name command running the command; restore receives the
    // command that gives the key back its earlier binding, "" when it had none.
    void setHotKey(const std::string& key, const std::string& modifiers, const std::string& command,
                   std::string& restore);
    // Installs the start key, installs the recording keys, restores the recording keys' earlier
    // bindings: the sets of the bits given, in that order.
    void setHotKeys(int sets);

private:
    UndoBrackets undoBrackets;
    // The parent-removed callbacks on tool transforms, by id.
    std::map<MCallbackId, MDagPath> parentCallbacks;
    bool attached = false;
};

} // namespace kiv::mrl::adaptor::maya
