#pragma once

#include "adaptors/maya/nodes/SnapshotPool.h"
#include "adaptors/maya/nodes/TransformChannels.h"

#include "runtime/CoreNode.h"

#include "kiv/util/AVar_Matrix.h"

#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnTransform.h>
#include <maya/MPlug.h>
#include <maya/MTime.h>
#include <maya/MTimeArray.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stack>
#include <string>
#include <vector>

class MDGModifier;
class MFnDependencyNode;
class MFnTransform;

namespace kiv::mrl::adaptor::maya {

// A host DAG object as the core and the tools see it. A registered node stands for an object a tool
// owns and is listed in the adaptor's node registry from its construction; a snapshot node is a
// transient view lent by another node while a tool walks the hierarchy, handed back through that
// node's release. For a camera or a helper the path names the shape below the transform; everything
// about the transform is reached through it. Parents are read from the host; the transforms above
// the node are kept only until the host tells a change of the hierarchy.
class CMayaNode : public core::CoreNode {
public:
    class CMayaSnapshot;
    class CMayaSnapshot_Lens;
    class CMayaSnapshot_Helper;
    class CMayaSnapshot_Mesh;
    class CMayaSnapshot_MeshPoly;
    class CMayaSnapshot_MeshNurbs;
    class CMayaSnapshot_Shape;

    // A registered node of owner, which knows it as name. The parent is not kept.
    CMayaNode(CInterface* owner, const std::string& name, CNode* parent, const MDagPath& path);
    // A snapshot node lent by creator. It takes the name and the owner of the registered node at the
    // same path, or else the host object's name and no owner.
    CMayaNode(CoreNode* creator, const MDagPath& path);
    CMayaNode(const CMayaNode&) = delete;
    CMayaNode& operator=(const CMayaNode&) = delete;

    // Begin and end a group selection (1, or 0 when one is open already or none is), skip the
    // transform's or the lens's animation (1), compare with another node (1 when the same object),
    // rename the objects in a bracket of their own (0), clone the node with its children below the
    // node given (the clone).
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;

    // Shows both the transform and the shape.
    void show() override;
    // Hides the shape, or the transform when it has none.
    void hide() override;
    bool isVisible() const override;
    // Selects the object as one undo step; inside a group selection it joins the selection.
    void select() override;
    bool isSnapshot() const override { return snapshotNode; }
    // A snapshot node of the parent transform's shape; null at the top of the scene.
    CNode* acquireParent() override;
    // The transform's children that are not its shapes.
    int getChildren() const override;
    // A snapshot node of the shape of the index-th child that is exactly a transform; null when there
    // is no such child or it has no shape.
    CNode* acquireChild(int index) override;
    // Destroys a node this node lent; null is ignored.
    void release(CNode* node) override;

    // Destroys the node object; the host object stays.
    void destroyMe() override;
    // A new registered node for the object of this snapshot node; null on a registered node and when
    // a registered node stands for the object already.
    CoreNode* claimOwnership(CInterface* owner, const std::string& name) override;
    // Turns a registered node into a snapshot node of no tool; nothing on a snapshot node.
    void removeOwnership() override;
    void setNodeName(const std::string& newName) override;
    Snapshot* acquire(double time) override;
    // A helper view of a "mesh" object; null for other objects.
    Snapshot_Helper* acquireHelper() override;
    // A new polygon or surface view on every call; null for other objects. The views read the object as
    // it is now, whatever the time.
    Snapshot_Mesh* acquireMesh(double time) override;
    Snapshot_Lens* acquireLens(double time) override;
    // Never null; on an object that is no curve the view measures nothing.
    Snapshot_Shape* acquireShape(double time) override;
    // Each gives a pooled view back for lending again; a mesh view, which no pool keeps, is destroyed.
    void release(Snapshot* snapshot) override;
    void release(Snapshot_Helper* snapshot) override;
    void release(Snapshot_Mesh* snapshot) override;
    void release(Snapshot_Lens* snapshot) override;
    void release(Snapshot_Shape* snapshot) override;
    // Whether the other node, always one of this adaptor, stands for the same object; false for null.
    bool operator==(CoreNode* other) const override;
    // Moves the object under the parent's transform, or to the top of the scene for null, keeping its
    // place in the world, as one bracket; the plug-in's parent watches sleep meanwhile.
    void setParent(CoreNode* parent) override;
    // Cuts the keys the take will replace: the transform's at once; a camera's lens's only when the
    // take first reads or writes its lens, so a lens the take never uses keeps its animation, and a
    // lens read before its first write reads as it would after a cut at the start. The reads noted
    // for joining a take when written start anew.
    void truncateAnimation(double time) override;
    // The lens keys a truncation left to cut, cut before the lens is read or written; nothing
    // otherwise.
    void cutLensKeysBeforeUse();
    // Renames the transform to name + "Transform" and the object to name, as one undo record; the
    // host keeps the names safe and unique. The node's own name stays.
    void setObjectName(std::string name) override;
    // The host's shortest unique name of the object.
    std::string getObjectName() override;
    // Inside a bracket, and for a node of a tool, the deletion is an undo record that keeps the node
    // object for undo (see CMayaNodeDeleteRestore); otherwise only the node object goes.
    void deleteMe(bool deleteHostObject) override;
    // A copy of the object below the same parent, as a new node of the same tool.
    CoreNode* clone(bool keepChildren) override;

    // The registered node of the parent transform; null when there is none.
    CMayaNode* getParent() const;
    // Whether this node or a registered ancestor stands deleted.
    bool deleted() const;

    // A take turns into animation curves in steps: curves with a key at the host's current time on
    // every channel, a cache primed with the existing animation before the take's start and the
    // channels' connections taken off, each written transform kept in the cache and shown as the
    // clock moves, and at the end the connections back and the cache baked into linear keys.
    // Every key edit is part of a key-modification bracket of the undo stack.

    // Curves with a key at the current time holding the channel's value, for the transform's nine
    // channels and, on a camera with keyLens, its focal length and focus distance. Keys already there
    // stay.
    void createAnimations();
    // Primes the cache with the frames of the existing animation that end at the time and cover the
    // countdown and three frames more, then takes the transform channels' connections off.
    void initCache(double time);
    // A node kept out of the recorded animation until a take writes it joins the running take at the
    // grid time of its first write (see onTakeGrid): a curve holding its value there on each channel
    // that had none, and the cache primed up to that time. Each curve is keyed with its own values at
    // that time and at the times the take read the node before, so that the keys baked from that time
    // on leave what the take read unchanged, and a re-simulation reads it again. It leaves the
    // recording again when the take ends.
    void joinTakeAt(double time);
    bool joinsTakeWhenWritten() const { return recordWhenWritten && !keyTransform; }
    // A transform written at the time: into the cache while it records from before the time, else
    // into the host. A joined node's write at its join's grid time goes to the join, and its first
    // write there with the pose read there keeps the curves' key at the join.
    void storeTransform(const util::Matrix<double>& matrix, double time);
    // The local transform at the time: the cache's while it is active, else the host's (at
    // readTime).
    util::Matrix<double> getTransformation(double time) const;
    // Shows the cached transform of the time in the host; a node the take has not written yet shows
    // its own animation. What the tools read of it stays the cache's.
    void updateTransformFromCache(double time);
    // Puts the connections back and, when the take wrote into the cache, bakes the cache from its
    // start on into linear keys, replacing the keys from the first baked time on; nothing when no
    // cache is active. A curve's key at the start that the take did not write stays as it is.
    // Whether it baked: a node the take did not write keeps its curves as they were.
    bool finishCache();
    // Queues in the modifier taking the channel's incoming connection from the source off, and keeps
    // it; a null source is a channel nothing drives.
    void moveToCache(const MPlug& plug, const MPlug& source, MDGModifier* modifier);
    // Queues in the modifier putting back the connections the last moveToCache of that channel took.
    void restoreFromCache(const MPlug& plug, MDGModifier* modifier);
    // Queues in the modifier putting back the connections the running take took off the channels;
    // nothing outside a take. A deletion queued after them takes the curves along, as the host's
    // delete does with the curves driving only the deleted node.
    void putCachedConnectionsBack(MDGModifier& modifier);
    bool isCacheActive() const { return cacheActive; }
    // Forgets the pose this node keyed last.
    void forgetKeyedPose() { keyedPose.reset(); }
    // Puts the keys this node holds back into its channels' curves, one bulk add of linear keys per
    // curve, as one key edit: the curves come out as keyed one by one. Nothing when it holds none.
    void releaseHeldKeys();
    double getCacheStart() const { return cacheStart; }
    const util::AVar_Matrix<double>& getTransformCache() const { return transformCache; }

    // A transform written into the host at the time: keys on the animated channels, or a plain
    // change when translate X has no animation.
    static void storeTransform(MFnTransform& transform, const util::Matrix<double>& matrix, double time);
    // Sets the channels' values, whether or not they are animated.
    static void storeTransformNoKey(MFnTransform& transform, const util::Matrix<double>& matrix);
    // A linear key of the value at the time on the plug's curve; nothing when no curve drives the plug.
    static void setAnimatedValue(const MPlug& plug, const MTime& time, double value);
    // setAnimatedValue telling whether the key went in as the last key of its curve; none when no
    // curve drives the plug.
    static std::optional<bool> keyAnimatedValue(const MPlug& plug, const MTime& time, double value);
    // The transform's local matrix as the host evaluates it at the time.
    static util::Matrix<double> getTransformation(const MFnTransform& transform, double time);

    const MDagPath& getPath() const { return path; }
    CInterface::Callback* getCallback() const { return callback; }
    void setCallback(CInterface::Callback* receiver) { callback = receiver; }
    bool isKeyTransform() const { return keyTransform; }
    bool isKeyLens() const { return keyLens; }
    bool hasDeletedMark() const { return deletedMark; }
    void setDeletedMark(bool mark) { deletedMark = mark; }

    // Set while a removal of the object that the plug-in itself caused is under way or stands, so
    // that the host's node-removed message is not taken for the user deleting the tool. Cleared only
    // while the node is out of the adaptor's list (see MayaAdaptorInterface::expectRemovalOfNodesOf).
    bool removalExpected = false;

protected:
    // Leaves the registry and the deletion lists; the pools destroy their free views.
    ~CMayaNode() override;

private:
    // The view of the path, named and owned as the registered node there (looked up once).
    CMayaNode(CoreNode* creator, const MDagPath& path, const CMayaNode* registered);

    // Bakes the cache from its start on into the channels' curves, as one key edit.
    void bakeCache(const MFnTransform& transform) const;
    std::intptr_t beginGroupSelection();
    std::intptr_t endGroupSelection();
    void renameInBracket(const std::string& label);

    // The transform's local matrix and its nine channels, found by name once, and the function set
    // that sets them all at once.
    struct TransformPlugs {
        MFnTransform transform;
        MPlug matrix;
        std::array<MPlug, transformChannelCount> channels;
    };
    // The transform's plugs while the object is in the scene; null otherwise, where the by-name
    // lookups answer as the host does for an object that is gone.
    TransformPlugs* transformPlugs() const;
    // The channel values of a transform keyed on all nine channels at the time, and whether each key
    // is the last one of its curve.
    struct KeyedPose {
        double time;
        std::array<double, transformChannelCount> values;
        bool lastKeys;
    };
    // storeTransform through the transform's channel plugs; the pose keyed when every channel has a
    // curve, none when some channel was set or left out.
    static std::optional<KeyedPose> storeTransform(std::array<MPlug, transformChannelCount>& channels,
                                                   const util::Matrix<double>& matrix, double time);
    // The local matrix the host gives back at the time for the pose this node keyed last; none when
    // the host's curves must be asked (no such pose, outside a take, or another time, a time before
    // it, or after it with later keys on some curve).
    std::optional<util::Matrix<double>> keyedPoseAt(double time) const;
    // The keys a registered node holds back while the adaptor lets it (see holdsKeysBack), for all
    // nine channels at each time, in time order after every key of their curves: the first count
    // entries of the arrays, which grow by doubling and are cut to the count for the bulk add.
    struct HeldKeys {
        void append(double time, const std::array<double, transformChannelCount>& pose);
        // Cuts the arrays to the keys held.
        void trim();
        void clear();

        MTimeArray times;
        std::array<MDoubleArray, transformChannelCount> values;
        unsigned int count = 0;
        double last = 0;
        // Room for a run of a few seconds at once: a round keyed every frame would else grow its
        // arrays a step at a time.
        static constexpr unsigned int initialRoom = 64;
    };
    // Holds the write's key back instead of keying the host, and keeps its pose; false when it must
    // go to the host: the node may not hold keys now, a channel has no curve, or the time lies within
    // heldKeyGap after a key of the curves, held or not, or before one.
    bool holdKey(const TransformPlugs& plugs, const util::Matrix<double>& matrix, double time);
    bool holdsKeys() const { return heldKeys && heldKeys->count > 0; }
    // Whether every channel has a curve whose keys all lie more than heldKeyGap before the time.
    static bool keysHeldFrom(const TransformPlugs& plugs, double time);
    // Sets the channels' values, whether or not they are animated.
    static void setChannels(std::array<MPlug, transformChannelCount>& channels,
                            const std::array<double, transformChannelCount>& values);
    // The local matrix the plug holds at the time.
    static util::Matrix<double> matrixAt(const MPlug& matrix, double time);

    // A host transform with its local matrix plug and the registered nodes on it, in registry order.
    struct TwinnedTransform {
        MObject transform;
        MPlug matrix;
        std::vector<CMayaNode*> twins;
    };
    // The node's transform and those above it, nearest first, up to the scene's root.
    struct AncestorChain {
        TwinnedTransform own;
        std::vector<TwinnedTransform> ancestors;
        std::uint64_t hierarchyChanges = 0;
        bool built = false;
    };
    // The chain of the node's transform, walked again when the adaptor counted a hierarchy change
    // since, when the node's path stands on another transform (its object left or came back to the
    // scene), or when the adaptor is not told of hierarchy changes.
    const AncestorChain& ancestorChain() const;
    // releaseHeldKeys for every registered node on the transform.
    static void releaseHeldKeysOn(const TwinnedTransform& transform);

    // The path of the node's transform.
    MDagPath transformPath() const;
    // The path of the object itself.
    MDagPath objectPath() const;
    // createAnimations for one channel of the object: its curve, made when none animates it, gets the
    // key at that time; an existing curve gets it only when keyExisting.
    void createAnimation(const MObject& object, const char* channel, MFnAnimCurve::AnimCurveType type,
                         const MTime& at, bool keyExisting);
    // joinTakeAt for one channel's curve: its values at the join and at the take's reads since its
    // last key before the join, keyed where the curve would not give them otherwise.
    void keyReadValues(MFnAnimCurve& curve, const MTime& join) const;
    // The times of the reads keyReadValues keys, given the index of the curve's first key from the
    // join on.
    std::vector<double> readsToKey(const MFnAnimCurve& curve, const MTime& join, unsigned int later) const;
    // The time a node that joins a take when written is read at while a take runs and it has not
    // joined it: the time on the take grid, noted. Any other read's time as it is.
    double readTime(double time) const;
    // The time on a grid of ten nanoseconds, coarser than the times the host keys apart: each read of
    // a node before it joins a take can have a key of its own there, and reads a rounding error apart
    // read one key. A frame's time lies on it, and no read moves by more than half a step.
    static double onTakeGrid(double time);
    // When the take writes a joined node's start with a pose of its own, each curve keyed at the last
    // read before the join with the value it gave there, which would else follow the new start key.
    void keyLastReadBeforeJoin();
    // The only ways into transformCache, so that latestCacheKey stays the cache's own: a key written
    // (priming included), and the cache's transform at a time.
    void cacheTransform(double time, const util::Matrix<double>& matrix);
    util::Matrix<double> cachedTransform(double time) const;
    using ChannelPlugs = std::array<MPlug, transformChannelCount>;
    // The cache's frames of the countdown and a few more up to the time, from the transform's
    // matrix plug; the channels' sources (null for none) tell how long it holds its first pose.
    void primeCache(double time, const MPlug& matrix, const ChannelPlugs& sources);
    // Keeps what drives each transform channel (its source, null for none), before the take takes
    // the connections off.
    void keepSceneChannels(const ChannelPlugs& channels, const ChannelPlugs& sources);
    // restoreFromCache for every channel of the transform, last first.
    void restoreAllFromCache(const MObject& transform, MDGModifier& modifier);
    // The plugs the node keeps, when they are those of the transform.
    const TransformPlugs* keptPlugsOf(const MObject& transform) const;
    // The transform's channel plugs: the kept ones, or else those found by name, into foundByName.
    const ChannelPlugs& channelPlugs(const MObject& transform, ChannelPlugs& foundByName) const;
    // The transform the scene held at the time before the take took the channels' connections off.
    util::Matrix<double> sceneTransform(double time) const;

    // The owning tool's receiver of node events; none until the node creation sets it.
    CInterface::Callback* callback = nullptr;
    bool keyTransform = true;
    bool keyLens = true;
    // Out of the recorded animation until a take writes it; joinedTake while such a take records it.
    bool recordWhenWritten = false;
    bool joinedTake = false;
    // The grid of onTakeGrid.
    static constexpr double takeTicksPerSecond = 1e8;
    // The times, on the take grid, the running take read such a node at before it joined, and the
    // last of them before the join, once it joined.
    mutable std::set<double> readsBeforeJoin;
    std::optional<double> lastReadBeforeJoin;
    // From when the lens keys go at the take's first use of the lens; none outside a take and once cut.
    std::optional<MTime> lensCutFrom;
    bool snapshotNode;
    bool deletedMark = false;
    // The local transforms a take wrote, by time, with the frames before cacheStart primed from the
    // existing animation.
    util::AVar_Matrix<double> transformCache;
    double cacheStart = 0;
    bool cacheActive = false;
    // Whether the take wrote into the cache. The priming ends with a frame at cacheStart itself, so
    // without it a take that wrote nothing would bake that one frame over every later key.
    bool cacheWritten = false;
    // Whether the take wrote a transform at cacheStart itself, over the primed one.
    bool cacheStartWritten = false;
    // The key the cache was given last: a frame shows, and the tools read back, the transform just
    // written at the frame's time, which then needs no search through the cache's keys. Only
    // cacheTransform adds keys, and each replaces this, so the value it points at stays in place; a
    // new cache starts without one.
    struct LatestKey {
        double time;
        const util::Matrix<double>* matrix;
    };
    std::optional<LatestKey> latestCacheKey;
    // The cache's answers at the two times read last, other than the latest key's: a tool writing the
    // nodes below this one reads each at the frame before and writes it at the frame, and each asks
    // this node's transform at both times. A key written or a new cache forgets them.
    struct CacheRead {
        double time;
        util::Matrix<double> matrix;
    };
    mutable std::array<std::optional<CacheRead>, 2> cacheReads;
    mutable std::size_t latestCacheRead = 0;
    // The adaptor's number of the key the cache was given last; 0 for none.
    std::uint64_t latestCacheWrite = 0;
    // The pose this node keyed last while a take runs: a round keyed each frame reads its pose of the
    // frame before, which the host would work out again from nine curves. Forgotten when any node on
    // the transform writes it, when its later keys are removed, and when the take ends: nothing else
    // edits those curves while a take runs.
    std::optional<KeyedPose> keyedPose;
    // Held keys stand this far apart at least, in seconds, more than any host's resolution of key
    // times: one bulk add then gives each its own key, as keying them one by one would.
    static constexpr double heldKeyGap = 0.5e-3;
    // Made at the node's first held key; holding while it has times.
    std::unique_ptr<HeldKeys> heldKeys;
    // The incoming connections a take took off the transform channels: a count per channel, and the
    // sources, last of a channel first.
    std::stack<int> savedConnectionCounts;
    std::stack<MPlug> savedSources;
    // What drove each transform channel when the take began: its first source, or, when nothing did,
    // the value it held.
    struct SceneChannel {
        MPlug source;
        double value = 0;
    };
    std::array<SceneChannel, transformChannelCount> sceneChannels;
    MDagPath path;
    mutable std::optional<TransformPlugs> resolvedPlugs;
    mutable AncestorChain ancestry;
    // The world transforms the node's last reads inside a tools' frame worked out, at two times: a
    // tool reads the same node at the same time several times in a frame, each read a walk of the
    // host's plugs, and a frame reads some nodes at its time and a step before. Each answers a read
    // at its time until the adaptor counts a scene edit or a node on the chain gets a cache key.
    struct WorldRead {
        std::uint64_t sceneEdits;
        std::uint64_t cacheWrites;
        double time;
        util::Matrix<double> world;
    };
    std::array<std::optional<WorldRead>, 2> worldReads;
    // The slot of the latest read; a read at another time replaces the other one.
    std::size_t latestWorldRead = 0;
    SnapshotPool<CMayaSnapshot> transformSnapshots;
    SnapshotPool<CMayaSnapshot_Helper> helperSnapshots;
    SnapshotPool<CMayaSnapshot_Lens> lensSnapshots;
    SnapshotPool<CMayaSnapshot_Shape> shapeSnapshots;

    // One group selection for all nodes: whether it is open, whether it opened its own undo
    // bracket, and how a select changes the host's selection (replace outside, add inside).
    static bool isSelecting;
    static bool isHoldingWhileSelecting;
    static int selectionAdjustment;
    // Numbers the reparenting brackets of all nodes, from 0 at the plug-in's load.
    static int reparentings;
};

// Removes the keys at or after the time from the curve, from the last one down, as one
// key-modification bracket; the curve's last key always stays. A null curve is left alone.
void RemoveKeysAfter(MObject& curve, MTime time);
// The index of the curve's first key at or after the time, the keys standing in time order; the
// number of keys when none is.
unsigned int firstKeyFrom(const MFnAnimCurve& curve, const MTime& time);

} // namespace kiv::mrl::adaptor::maya
