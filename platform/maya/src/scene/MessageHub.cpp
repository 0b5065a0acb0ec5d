/*
 * Keeps callbacks registered by kind and calls the matching ones when a message is fired. The
 * public fire methods each choose a kind, a filter and a way to call, and leave the walk to the
 * fire() template, which allows callbacks to add or remove registrations as it goes. Every
 * registration sits in two tables, one by id and one listing ids by kind, and add() and remove()
 * must keep them in step.
 */
#include <standin/MessageHub.h>

#include <standin/Node.h>

namespace standin {

namespace {

// Brings the different function pointer types to one plain address, which idsWhere() can test.
const void* address(const MessageHub::Function& function) {
    return std::visit([](auto pointer) { return reinterpret_cast<const void*>(pointer); }, function);
}

// An empty filter or "dependNode" lets every node through; any other needs a Node whose type
// matches.
bool typeMatches(const std::string& filter, const MObject& node) {
    if (filter.empty() || filter == "dependNode")
        return true;
    const auto* standinNode = dynamic_cast<const Node*>(node.object().get());
    return standinNode && standinNode->type().is(filter);
}

} // namespace

MessageHub& MessageHub::instance() {
    static MessageHub hub;
    return hub;
}

MCallbackId MessageHub::add(Registration registration) {
    // Ids only grow, which lets fire() tell callbacks added during a message from those present at
    // its start.
    const MCallbackId id = nextId_++;
    // Reads the kind before the registration is moved from on the next line.
    idsByKind_[registration.kind].insert(id);
    registrations_.emplace(id, std::move(registration));
    return id;
}

bool MessageHub::remove(MCallbackId id) {
    const auto found = registrations_.find(id);
    if (found == registrations_.end())
        return false;
    // Needs the kind from the entry, so it comes before the entry is erased.
    idsByKind_[found->second.kind].erase(id);
    registrations_.erase(found);
    return true;
}

std::vector<MCallbackId> MessageHub::idsWhere(const std::function<bool(const void*)>& belongs) const {
    std::vector<MCallbackId> ids;
    for (const auto& [id, registration] : registrations_)
        if (belongs(address(registration.function)))
            ids.push_back(id);
    return ids;
}

// The ids are walked up to the last one there was when the message came, each step on from the
// one called last: a callback installed by a callback waits for the next message, and one removed
// before its turn is not called.
template <typename Function, typename Matches, typename Call>
void MessageHub::fire(MessageKind kind, Matches matches, Call call) {
    const auto& ofKind = idsByKind_[kind];
    if (ofKind.empty())
        return;
    const MCallbackId last = *ofKind.rbegin();
    for (auto next = ofKind.begin(); next != ofKind.end() && *next <= last;) {
        const MCallbackId id = *next;
        const auto found = registrations_.find(id);
        if (found != registrations_.end() && matches(found->second)) {
            // Copies: the callback may remove its own registration.
            const Function function = std::get<Function>(found->second.function);
            void* const clientData = found->second.clientData;
            call(function, clientData);
        }
        // Searches by id because the callback may have erased the element next points to. With ids
        // 3, 5 and 8, if 3 removes 5 and adds 9, the walk goes on to 8 and stops before 9.
        next = ofKind.upper_bound(id);
    }
}

void MessageHub::fireScene(int message) {
    fire<BasicFunction>(
        MessageKind::Scene, [&](const Registration& registration) { return registration.message == message; },
        [](BasicFunction function, void* clientData) { function(clientData); });
}

void MessageHub::fireNodeAdded(const MObject& node) {
    fire<NodeFunction>(
        MessageKind::NodeAdded,
        [&](const Registration& registration) { return typeMatches(registration.name, node); },
        [&](NodeFunction function, void* clientData) {
            // A fresh copy for each callback, so what one does to its argument does not reach the
            // next.
            MObject copy = node;
            function(copy, clientData);
        });
}

void MessageHub::fireNodeRemoved(const MObject& node) {
    fire<NodeFunction>(
        MessageKind::NodeRemoved,
        [&](const Registration& registration) { return typeMatches(registration.name, node); },
        [&](NodeFunction function, void* clientData) {
            MObject copy = node;
            function(copy, clientData);
        });
}

void MessageHub::fireParent(MessageKind kind, const MDagPath& child, const MDagPath& parent) {
    fire<ParentFunction>(
        kind,
        [&](const Registration& registration) {
            // The registration does not keep its node alive: once the node is gone, lock() gives
            // null.
            return registration.anyDagNode || registration.dagNode.lock() == child.standinNode();
        },
        [&](ParentFunction function, void* clientData) {
            MDagPath childCopy = child;
            MDagPath parentCopy = parent;
            function(childCopy, parentCopy, clientData);
        });
}

void MessageHub::fireNodeDirty(const std::shared_ptr<Node>& node) {
    fire<NodeFunction>(
        MessageKind::NodeDirty,
        [&](const Registration& registration) { return registration.dagNode.lock() == node; },
        [&](NodeFunction function, void* clientData) {
            MObject object(node);
            function(object, clientData);
        });
}

void MessageHub::fireParentAdded(const MDagPath& child, const MDagPath& parent) {
    fireParent(MessageKind::ParentAdded, child, parent);
}

void MessageHub::fireParentRemoved(const MDagPath& child, const MDagPath& parent) {
    fireParent(MessageKind::ParentRemoved, child, parent);
}

void MessageHub::fireEvent(const std::string& event) {
    fire<BasicFunction>(
        MessageKind::Event, [&](const Registration& registration) { return registration.name == event; },
        [](BasicFunction function, void* clientData) { function(clientData); });
}

// Allowed unless some callback says no, so also when none is registered. A refusal does not end
// the walk; the remaining callbacks are still asked.
bool MessageHub::allows(const std::string& event) {
    bool allowed = true;
    fire<CheckFunction>(
        MessageKind::EventCheck, [&](const Registration& registration) { return registration.name == event; },
        [&](CheckFunction function, void* clientData) {
            // A callback that leaves the answer alone agrees.
            bool answer = true;
            function(&answer, clientData);
            allowed = allowed && answer;
        });
    return allowed;
}

void MessageHub::fireCommand(const std::string& commandText) {
    const MString text(commandText);
    fire<StringFunction>(
        MessageKind::Command, [](const Registration&) { return true; },
        [&](StringFunction function, void* clientData) { function(text, clientData); });
}

void MessageHub::setCondition(const std::string& condition, bool state) {
    // A condition not seen before starts as false, so setting it to false first calls nobody.
    bool& current = conditions_[condition];
    if (current == state)
        return;
    // Stored before the callbacks run, so that condition() already gives them the new state.
    current = state;
    fire<StateFunction>(
        MessageKind::Condition,
        [&](const Registration& registration) { return registration.name == condition; },
        [&](StateFunction function, void* clientData) { function(state, clientData); });
}

// Looks up without adding an entry; an unknown condition is false.
bool MessageHub::condition(const std::string& condition) const {
    const auto found = conditions_.find(condition);
    return found != conditions_.end() && found->second;
}

} // namespace standin
