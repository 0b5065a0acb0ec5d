#pragma once

#include <maya/MDagPath.h>
#include <maya/MObject.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace standin {

using BasicFunction = void (*)(void*);
using NodeFunction = void (*)(MObject&, void*);
using ParentFunction = void (*)(MDagPath&, MDagPath&, void*);
using StateFunction = void (*)(bool, void*);
using StringFunction = void (*)(const MString&, void*);
using CheckFunction = void (*)(bool*, void*);

enum class MessageKind {
    Scene,
    NodeAdded,
    NodeRemoved,
    ParentAdded,
    ParentRemoved,
    Condition,
    Event,
    EventCheck,
    Command,
    NodeDirty
};

// Every installed callback with its id; fires them in installation order. Removing a callback, also from
// inside another callback, takes effect at once.
class MessageHub {
public:
    using Function =
        std::variant<BasicFunction, NodeFunction, ParentFunction, StateFunction, StringFunction, CheckFunction>;

    struct Registration {
        MessageKind kind;
        // Scene message number, or the event, condition or node type name.
        int message = 0;
        std::string name;
        // Only for this DAG node when set.
        std::weak_ptr<Node> dagNode;
        bool anyDagNode = true;
        Function function;
        void* clientData = nullptr;
    };

    static MessageHub& instance();

    MCallbackId add(Registration registration);
    bool remove(MCallbackId id);
    size_t installedCount() const { return registrations_.size(); }
    // The ids whose function lies in the code for which the predicate is true.
    std::vector<MCallbackId> idsWhere(const std::function<bool(const void* function)>& belongs) const;

    void fireScene(int message);
    void fireNodeAdded(const MObject& node);
    void fireNodeRemoved(const MObject& node);
    void fireParentAdded(const MDagPath& child, const MDagPath& parent);
    void fireParentRemoved(const MDagPath& child, const MDagPath& parent);
    void fireEvent(const std::string& event);
    // Asks the event's check callbacks whether the host may go on; false when any of them says no.
    bool allows(const std::string& event);
    void fireCommand(const std::string& commandText);
    // Tells the node's own callbacks that its data changed (here: a mesh's geometry).
    void fireNodeDirty(const std::shared_ptr<Node>& node);
    // Sets the condition and, when it changes, tells its callbacks.
    void setCondition(const std::string& condition, bool state);
    bool condition(const std::string& condition) const;

private:
    MessageHub() = default;
    // Calls each callback of the kind that matches, in installation order; one that is removed meanwhile is
    // not called.
    template <typename Function, typename Matches, typename Call>
    void fire(MessageKind kind, Matches matches, Call call);
    void fireParent(MessageKind kind, const MDagPath& child, const MDagPath& parent);

    std::map<MCallbackId, Registration> registrations_;
    // The ids of each kind in installation order, so that a message looks only at its own kind's
    // callbacks: a scene holds a callback or more per node for some kinds.
    std::map<MessageKind, std::set<MCallbackId>> idsByKind_;
    std::map<std::string, bool> conditions_;
    MCallbackId nextId_ = 1;
};

} // namespace standin
