#pragma once

#include "kiv/util/CMesh.h"
#include "kiv/util/ReturnValue.h"
#include "kiv/util/xml/Element.h"

#include "sdk/CInterface.h"

#include <string>
#include <utility>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {

class CoreNode;

// Everything the core asks of the host application; the host adaptor implements it and the core
// never calls the host any other way. Every time crossing it is in seconds of host time. The
// adaptor is a process-wide object that the core never deletes.
class AdaptorInterface {
public:
    // Must equal the core's version, 20203, or the core refuses the adaptor.
    virtual int getVersion() = 0;
    virtual const std::string& getName() = 0;
    // The core keeps the adaptor's data in the personal folder's "/data/" + this name.
    virtual const std::string& getFileName() = 0;
    virtual const std::string& getHostName() = 0;
    virtual const std::string& getHostVersion() = 0;
    virtual void* getHostHandle() = 0;

    // A new camera node owned by the tool behind owner, under parent (null: the scene root); null
    // on failure.
    virtual CNode* createCamera(CInterface* owner, const std::string& name, CNode* parent,
                                CInterface::Callback* callback) = 0;
    // A new helper node showing mesh, otherwise as createCamera.
    virtual CNode* createHelper(CInterface* owner, const std::string& name, CNode* parent,
                                const util::CMesh& mesh, CInterface::Callback* callback) = 0;
    virtual CNode* createMesh(CInterface* owner, const std::string& name, CNode* parent,
                              const util::CMesh& mesh) = 0;
    // The first node of owner whose node name equals name exactly, or null.
    virtual CNode* getNode(CInterface* owner, const std::string& name) = 0;
    // Marks the tool's nodes in the scene for saving.
    virtual int tagNode(CInterface* owner) = 0;
    // Rebuilds tools from marked scene nodes after a scene is opened.
    virtual void gatherInstances() = 0;
    // The live nodes of owner in creation order; empty when none.
    virtual void getNodeList(CInterface* owner, const util::ReturnValue<std::vector<CoreNode*>>& out) = 0;
    // Every live node of every tool.
    virtual void getNodeList(const util::ReturnValue<std::vector<CoreNode*>>& out) = 0;
    // The scene nodes a saved tool's node list describes: one new node object per entry, owned by
    // the caller, who claims it and then destroys it; null where no node was found.
    virtual void acquireNodes(const std::string& toolName, const util::xml::Element& nodeInformation,
                              const util::ReturnValue<std::vector<CoreNode*>>& out) = 0;
    virtual void mergeFromFile(const std::string& fileName,
                               const util::ReturnValue<std::vector<CoreNode*>>& out) = 0;

    // Opens an undo bracket. Brackets nest; only the outermost becomes one entry of the host's undo
    // list, under its label. Every beginUndo is matched by one acceptUndo or cancelUndo.
    virtual int beginUndo(const std::string& label) = 0;
    // Takes the record in both outcomes: 0 when the open bracket kept it, 1 when no bracket accepts
    // undo and the record was destroyed through its destroyMe.
    virtual int addUndo(CUndo* record) = 0;
    // Closes the innermost bracket; closing the outermost commits the entry, or discards it when
    // cancelUndo was called inside it.
    virtual int acceptUndo() = 0;
    // Marks the outermost bracket cancelled, then closes the innermost like acceptUndo.
    virtual int cancelUndo() = 0;
    // True when a bracket is open and the host is recording undo.
    virtual bool isAcceptingUndo() = 0;
    virtual int undo() = 0;
    virtual int redo() = 0;

    virtual double getTime() = 0;
    // The host ignores negative times.
    virtual void setTime(double time) = 0;
    // The slow-motion divider of a running recording; 1 when it stops.
    virtual void setTimeDivider(int divider);
    // {first, last} second of the playback range.
    virtual std::pair<double, double> getSliderSpan() = 0;
    virtual void setSliderSpan(const std::pair<double, double>& span) = 0;
    // When false, re-simulation offers no viewport updates.
    virtual bool supportsViewportUpdates() const;
    virtual double getFPS() = 0;
    // The host's own lengths in one unit of the scene's length, as a local matrix holds them.
    virtual double getLocalLengthsPerSceneUnit() = 0;
    // Seconds of one recording step, one frame.
    virtual double getStepLength() = 0;
    virtual void updateFrame() = 0;
    // Bracket one frame of the tools, of a take or a re-simulation. In between, the scene changes
    // only through the adaptor, so a read inside may be answered from what the same frame read
    // before. Every begin is matched by one end, also when a tool stops the take during its frame.
    virtual void beginToolFrame();
    virtual void endToolFrame();
    // Bracket each run of re-simulated frames the core makes without the host getting a turn: in
    // between, nothing of the host shows, reads or changes the scene but through the adaptor. Every
    // begin is matched by one end, also when the re-simulation stops inside the run.
    virtual void beginResimulationRun();
    virtual void endResimulationRun();
    virtual void requestFocus() = 0;
    virtual void restoreFocus() = 0;

    // Called once before a take with the ticked tools; the adaptor prepares their nodes and may
    // remove tools from the list, and the core records exactly the tools left, in list order.
    virtual int prepareDirectRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) = 0;
    virtual int prepareCacheRecording(const util::ReturnValue<std::vector<CInterface*>>& tools) = 0;
    // Called once after each take, after the tools' onEnd: the host bakes what was recorded.
    virtual int stopRecording() = 0;
    // Discards the host-side undo buffer.
    virtual int flushUndoBuffer() = 0;
    virtual int getConfigurationDlgData(const util::ReturnValue<util::xml::Element>& out) = 0;
    virtual void setConfigurationComponent(gui::Component* component) = 0;
    // A modal host message box with one confirm button.
    virtual int standardMessageBox(const std::string& title, const std::string& text) = 0;

protected:
    ~AdaptorInterface() = default;
};

} // namespace kiv::mrl::core
