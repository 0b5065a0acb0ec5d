#pragma once

#include "adaptors/maya/undo/UndoBrackets.h"

#include "runtime/AdaptorInterface.h"

#include "kiv/util/Singleton.h"

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MTypes.h>

#include <QMetaObject>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kiv::mrl::adaptor::maya {

class CMayaNode;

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
    // Tags the tool's registered nodes: each carries the tool's name and its own node name, the
    // first also the tool's saved records and those of the nodeless tools it carries.
    int tagNode(CInterface* owner) override;
    // Rebuilds the tools that the tags in the scene carry, warns of tagged nodes no tool took back,
    // and takes every tag it read off.
    void gatherInstances() override { gatherInstances({}); }
    // The same, with the top tools that the scene's storage nodes hold, placed as they were saved.
    void gatherInstances(const std::vector<util::xml::Element>& storedTools);
    void getNodeList(CInterface* owner, const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;
    void getNodeList(const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;
    // Marks every registered node of the tool as one whose object the plug-in is about to remove.
    void expectRemovalOfNodesOf(const CInterface* owner);
    // Snapshot nodes for the entries of a saved node list, found through the gathered tags, the tags
    // in the scene, or their full path; the caller owns them.
    void acquireNodes(const std::string& toolName, const util::xml::Element& nodeInformation,
                      const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;
    // Imports the file so that its nodes keep their own names, as one undo step; out receives
    // snapshot nodes of its transforms, owned by the caller. A name the scene holds already refuses
    // the whole file, which leaves out unchanged.
    void mergeFromFile(const std::string& fileName,
                       const util::ReturnValue<std::vector<core::CoreNode*>>& out) override;

    // Each is a scene edit: a record stands for an edit just made, and closing a cancelled bracket
    // takes its edits back.
    int beginUndo(const std::string& label) override;
    int addUndo(CUndo* record) override;
    int acceptUndo() override;
    int cancelUndo() override;
    bool isAcceptingUndo() override { return undoBrackets.isAcceptingUndo(); }
    // The host's undo and redo of its newest entry. Always 1.
    int undo() override;
    int redo() override;

    double getTime() override;
    void setTime(double time) override;
    std::pair<double, double> getSliderSpan() override;
    void setSliderSpan(const std::pair<double, double>& span) override;
    double getFPS() override;
    double getLocalLengthsPerSceneUnit() override;
    double getStepLength() override;
    void updateFrame() override;
    // Brackets may nest: a message box during a frame runs the host's events, which may run a frame.
    void beginToolFrame() override;
    void endToolFrame() override;
    // Inside a run, nodes keyed through host keys hold their keys back (see CMayaNode::holdKey);
    // its end puts them into the curves.
    void beginResimulationRun() override;
    void endResimulationRun() override;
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
    // Whether a bracket outside a take takes undo units: what a snapshot then writes plainly joins
    // the bracket, so that a user's edit stays one host undo step that takes the writes back.
    bool isEditAcceptingUndo() { return isAcceptingUndo() && !isRecording(); }

    // Tags the nodes of every tool that owns nodes, for the scene about to be saved.
    void tagNodes();
    // Takes the tag off every registered node.
    void untagNodes();
    // A new snapshot node for the mesh, camera or transform whose full path the element's text
    // names; null when there is none.
    CMayaNode* acquireNodeByUID(const util::xml::Element& uid);
    // Detaches the core, once: the plug-in's unload calls it while the host and its application
    // still exist, before any of the adaptor's process-wide objects goes.
    void detach();
    // Attaches the core unless it is attached: at construction, and at a load into a library that the
    // host kept mapped since the plug-in's unload, which finds the adaptor detached.
    void attach();
    // Called when the scene is reset: the parent-change callbacks go.
    void reset();

    // The node registry: every node object a tool owns, in registration order. It owns none of them
    // and may list a node twice.
    void registerNode(CMayaNode* node);
    // Removes the node's first entry; nothing when it is not listed.
    void unregisterNode(CMayaNode* node);
    // Deletes the listed nodes whose tool is gone or has lost its tool object, newest first.
    void cleanNodeList();
    // A listed node's tool name or owner changed: the lookup by name files every node afresh.
    void noteNodeNameChange() { nameIndex.stale = true; }
    // The first listed node at the same full path; null when none.
    CMayaNode* getNode(const MDagPath& path);
    // The first listed node whose transform is the one given, with an owner when asked; null when none.
    CMayaNode* getNodeOnTransform(const MObject& transform, bool withOwner);
    // Every listed node whose transform is the one given, in registry order.
    std::vector<CMayaNode*> getNodesOnTransform(const MObject& transform);
    // Counts the changes that can alter the transforms above a host transform or the listed nodes on
    // them: nodes removed from the scene, parents added or removed, listed nodes leaving the
    // registry, a node joining it on a transform some chain walked since the last count, and a DAG
    // node added where a listed node may stand (see mayBringBackListedNode). A DAG node new to the
    // scene moves no existing node, so a scene gaining helpers every frame keeps its chains. Only
    // counted while hierarchyWatched().
    std::uint64_t hierarchyChanges() const { return hierarchyChangeCount; }
    // Tells that a chain counted from the current hierarchyChanges() includes the transform.
    void noteWalkedTransform(const MObject& transform) { walkedTransforms.insert(transform); }
    // Whether the host tells the adaptor its DAG changes: from the attach to the detach.
    bool hierarchyWatched() const { return !hierarchyCallbacks.empty(); }
    // Counts everything but a recording cache's keys that can change a world transform the adaptor
    // reads: each edit of the scene made through the adaptor, every hierarchy change counted above,
    // each pass of the host's event loop (scripts and the user edit the scene there), and each start
    // and end of a tools' frame, so that nothing read in one frame is taken for true in the next.
    std::uint64_t sceneEdits() const { return sceneEditCount; }
    void noteSceneEdit() { ++sceneEditCount; }
    // Numbers the keys written into recording caches, for each node to tell its latest: a key
    // changes only the world transforms below its node, which the other nodes' reads can keep.
    std::uint64_t cacheWrites() const { return cacheWriteCount; }
    std::uint64_t noteCacheWrite() { return ++cacheWriteCount; }
    // Whether a world read may be answered from a read of the same frame while sceneEdits() stands:
    // only inside a tools' frame, where the host changes the scene only through the adaptor or its
    // event loop, and while hierarchy changes are counted.
    bool remembersWorldReads() const { return toolFrameDepth > 0 && hierarchyWatched(); }
    // Whether a node keyed through host keys may hold its keys back now: inside a run of re-simulated
    // frames, where nothing of the host sees the curves before the run's end.
    bool holdsKeysBack() const { return resimulationRuns > 0; }
    bool anyKeysHeld() const { return !keyHolders.empty(); }
    void noteKeyHolder(CMayaNode* node) { keyHolders.push_back(node); }
    void forgetKeyHolder(const CMayaNode* node);
    // Every node's held keys into its curves, as one key edit: before the host or anything but a
    // holder's own keyed pose can see the curves.
    void releaseHeldKeys();

    // The listed nodes whose registered parent is the node, in registry order.
    std::vector<CMayaNode*> getChildren(const CMayaNode* parent);
    // Whether one of the tool's nodes carries the deleted mark, so that its deletion is under way.
    bool interfaceAboutToBeDeleted(CInterface* tool);
    // The listed node of the DAG object; null for an object of another kind or none listed.
    CMayaNode* findCorrespondingMayaNode(MObject& object);
    // The first of the candidates (nodes of this adaptor or null) at the object's path; null when none.
    CMayaNode* findCorrespondingMayaNode(MObject& object, std::vector<core::CoreNode*> candidates);
    const std::vector<CMayaNode*>& getRegisteredNodes() const { return nodes; }

    // Watches the parent of the path's transform; the bookkeeping goes into an undo bracket of its own.
    MCallbackId installCallbackPath(MDagPath path);
    // Removes every parent-change callback of the tool transforms.
    void uninstallCallbackPaths();
    // Watches again every path handed to installCallbackPath that is still in the scene.
    void reinstallCallbackPaths();
    // At a scene reset and at unload: removes the watches, those only an undone creation still
    // knows, and the armed one-shot parent-added callbacks with their records.
    void uninstallAllParentCallbacks();
    // The watched transforms by callback id.
    const std::map<MCallbackId, MDagPath>& getParentCallbacks() const { return parentCallbacks; }
    void forgetParentCallback(MCallbackId id) { parentCallbacks.erase(id); }
    void rememberParentCallback(MCallbackId id, const MDagPath& transform) { parentCallbacks.emplace(id, transform); }
    std::size_t armedParentAddedCallbacks() const { return parentAddedRecords.size(); }
    // A watched transform lost its parent: when it belongs to a listed node, a one-shot callback waits
    // for its new parent.
    static void ParentRemoved(MDagPath& child, MDagPath& parent, void* clientData);
    // The one-shot callback: it removes itself with its record.
    static void ParentAdded(MDagPath& child, MDagPath& parent, void* record);

    // Binds the key with the modifiers to a name command running the command; restore receives the
    // command that gives the key back its earlier binding, "" when it had none.
    void setHotKey(const std::string& key, const std::string& modifiers, const std::string& command,
                   std::string& restore);
    // Installs the start key, installs the recording keys, restores the recording keys' earlier
    // bindings: the sets of the bits given, in that order.
    void setHotKeys(int sets);

    // Curves with a key at the current time for every recorded node of every tool, as one bracket of
    // key edits; nodes of tools that are gone are dropped first.
    void createAnimations();
    // Every node with an active recording cache takes its cached pose for the time.
    void showCachedPoses(double time);

private:
    // A watched transform waiting for its new parent.
    struct ParentAddedRecord {
        MDagPath child;
        MCallbackId id = 0;
    };

    // The modifier steps of node creation that both kinds share: a transform O_NTransform under
    // the parent's transform, watched.
    MDagPath createTransform(CInterface* owner, const std::string& name, CNode* parent);
    // Names the object O_N and keeps the renaming for undo.
    void renameShape(const MObject& shape, CInterface* owner, const std::string& name);
    // The registered node of the new shape, told to its tool, its creation kept for undo.
    CMayaNode* registerCreatedNode(CInterface* owner, const std::string& name, CNode* parent,
                                   const MDagPath& shape, CInterface::Callback* callback);
    void disarm(ParentAddedRecord* record);

    // A node that carried a tag during a gathering, with its tag parsed.
    struct GatheredTag {
        MObject node;
        util::xml::Element tag;
    };
    // Shows the names of the gathered nodes no registered node stands for, if any. Before them, each
    // tool among their owners that the core never tried to restore is named once: its saved record
    // could not be read.
    void reportUnclaimedNodes();

    // The registry's positions by the transform each node stood on when the index was built, and
    // those of nodes without one then (their object out of the scene, maybe back since). A shape
    // never changes its transform, so only a node's leaving or returning to the scene can outdate
    // an entry; lookups check each candidate again. Rebuilt on the first lookup after the registry
    // changed.
    struct TransformIndex {
        std::unordered_map<MObject, std::vector<std::size_t>> positions;
        std::vector<std::size_t> withoutTransform;
        bool stale = true;
    };
    void rebuildTransformIndex();
    // The listed nodes by owner and by the name their tool gave them, each list in registry order,
    // so that a tool asking for a name does not walk a registry of thousands of helpers. Kept up as
    // nodes join and leave the registry; rebuilt on the first lookup after a name or owner changed.
    struct NameIndex {
        std::unordered_map<const CInterface*, std::unordered_map<std::string, std::vector<CMayaNode*>>> byOwner;
        bool stale = true;
    };
    void rebuildNameIndex();
    void fileByName(CMayaNode* node);
    // Takes the node's first entry out of its list, and the list when it empties.
    void unfileByName(const CMayaNode* node);
    // Files the node at that registry position under its path's transform.
    void fileInTransformIndex(std::size_t position);
    void watchHierarchy();
    void unwatchHierarchy();
    // Counts the passes of the thread's event loop as scene edits, from the first tools' frame to
    // the detach.
    void watchEventLoop();
    void unwatchEventLoop();
    // Counts a hierarchy change, after which no chain walked before holds.
    void countHierarchyChange();
    // Whether a listed node may stand on the added object's transform, or on none it could tell:
    // the object comes back for a listed node (an undone deletion) or the index cannot say.
    bool mayBringBackListedNode(const MObject& added);
    static void noteNodeAdded(MObject& node, void* adaptor);
    static void noteNodeRemoved(MObject& node, void* adaptor);
    static void noteParentChange(MDagPath& child, MDagPath& parent, void* adaptor);
    // The first listed node on the transform that matches, found through the index; null when none.
    template <typename Matches> CMayaNode* firstOnTransform(const MObject& transform, Matches matches);

    UndoBrackets undoBrackets;
    std::vector<CMayaNode*> nodes;
    // How many entries each listed node has, so that dropping a node never listed (a lent view, a
    // node already taken out) costs no walk of the list.
    std::unordered_map<const CMayaNode*, int> registrations;
    // The tool whose listed nodes are all marked by expectRemovalOfNodesOf, so that a tool deleting
    // its nodes one by one walks the list once. Given up when a node is listed: a node's mark is
    // cleared only while it is out of the list.
    std::optional<const CInterface*> allNodesExpectRemoval;
    TransformIndex transformIndex;
    NameIndex nameIndex;
    std::uint64_t hierarchyChangeCount = 0;
    // The transforms of the chains walked since the last hierarchy change.
    std::unordered_set<MObject> walkedTransforms;
    std::uint64_t sceneEditCount = 0;
    std::uint64_t cacheWriteCount = 0;
    int toolFrameDepth = 0;
    int resimulationRuns = 0;
    // The nodes holding keys back, in the order they began.
    std::vector<CMayaNode*> keyHolders;
    std::vector<QMetaObject::Connection> eventLoopWatch;
    // The node-added, node-removed, parent-added and parent-removed callbacks that count the changes.
    std::vector<MCallbackId> hierarchyCallbacks;
    // The parent-removed callbacks on tool transforms, by id.
    std::map<MCallbackId, MDagPath> parentCallbacks;
    // Every path handed to installCallbackPath; never shortened.
    std::vector<MDagPath> callbackPaths;
    // The parent-removed callbacks installed and not yet removed, also those an undone creation took
    // out of parentCallbacks.
    std::set<MCallbackId> installedParentCallbacks;
    std::vector<std::unique_ptr<ParentAddedRecord>> parentAddedRecords;
    // Filled only while gatherInstances runs: the tagged nodes, and the tools whose nodes the core
    // asked for.
    std::vector<GatheredTag> gatheredTags;
    std::set<std::string> restoringTools;
    // While gatherInstances runs, gatheredTags holds every tag in the scene.
    bool gatheringTags = false;
    bool attached = false;
};

} // namespace kiv::mrl::adaptor::maya
