/*
 * Holds a scene node's attribute values, children, set members and connections, and keeps child
 * and member links in step at both ends. Values live in a map keyed by the address of the
 * attribute definition, so a lookup goes by identity and not by name. valuesLayout_ is raised when
 * entries are erased from that map, which tells holders of cached value pointers to look them up
 * again. Value writes and attribute changes also raise one scene-wide count through
 * noteSceneChange.
 */
#include <standin/Node.h>
#include <standin/SceneChanges.h>

#include <maya/MPxNode.h>

#include <algorithm>

namespace standin {

namespace {

const Value noValue = 0.0;

// Starts above 0, which stands for "never worked out".
std::uint64_t changeCount = 1;

bool contains(const std::shared_ptr<AttributeDefinition>& root, const AttributeDefinition& attribute) {
    if (root.get() == &attribute)
        return true;
    return std::any_of(root->children.begin(), root->children.end(),
                       [&](const auto& child) { return contains(child, attribute); });
}

void collectValueAttributes(const std::shared_ptr<AttributeDefinition>& attribute,
                            std::vector<std::shared_ptr<AttributeDefinition>>& found) {
    if (attribute->holdsValue())
        found.push_back(attribute);
    for (const auto& child : attribute->children)
        collectValueAttributes(child, found);
}

} // namespace

Node::Node(std::shared_ptr<const NodeType> type, std::string name)
    : Object(true), type_(std::move(type)), name_(std::move(name)) {
    // The attributes arrive sorted by address, so the hint at the map's end spares a search for
    // each key.
    for (const AttributeDefinition* attribute : type_->attributesByAddress())
        if (attribute->holdsValue())
            values_.emplace_hint(values_.end(), attribute, attribute->defaultValue);
}

// Members point back at their sets with raw pointers, so a set must withdraw itself before it
// goes.
Node::~Node() {
    for (const auto& member : members_)
        member->forgetSet(*this);
}

namespace {

bool fits(const AttributeDefinition& attribute, const Value& value) {
    if (attribute.isNumeric())
        return std::holds_alternative<double>(value);
    if (attribute.kind == AttributeKind::String)
        return std::holds_alternative<std::string>(value);
    return attribute.kind == AttributeKind::StringArray &&
           std::holds_alternative<std::vector<std::string>>(value);
}

} // namespace

std::uint64_t sceneChanges() {
    return changeCount;
}

void noteSceneChange() {
    ++changeCount;
}

// Carries values over by long name where the new attribute can hold that kind of value; otherwise
// the default stands. A "size" of 2.5 survives if the new "size" is numeric and gives way to the
// default if it is a string.
void Node::changeType(std::shared_ptr<const NodeType> type) {
    noteSceneChange();
    // The values are copied out while type_ still names the old definitions, since their addresses
    // are the keys.
    std::map<std::string, Value> kept;
    for (const auto& attribute : type_->attributes)
        if (attribute->holdsValue())
            kept.emplace(attribute->longName, value(*attribute));
    for (const auto& attribute : type_->attributes)
        values_.erase(attribute.get());
    // Pointers cached by setNumber and setTransformChannels may now lead to erased entries, and
    // the new count makes them stale.
    ++valuesLayout_;
    type_ = std::move(type);
    for (const auto& attribute : type_->attributes) {
        storeDefaults(*attribute);
        const auto found = kept.find(attribute->longName);
        if (attribute->holdsValue() && found != kept.end() && fits(*attribute, found->second))
            values_[attribute.get()] = found->second;
    }
}

void Node::storeDefaults(const AttributeDefinition& attribute) {
    if (attribute.holdsValue())
        values_[&attribute] = attribute.defaultValue;
    for (const auto& child : attribute.children)
        storeDefaults(*child);
}

// The type's own attributes win over dynamic ones, which are searched in the order they were
// added.
std::shared_ptr<AttributeDefinition> Node::findAttribute(const std::string& name) const {
    if (auto found = type_->findAttribute(name))
        return found;
    for (const auto& attribute : dynamicAttributes_)
        if (auto found = attribute->find(name))
            return found;
    return nullptr;
}

// Matches the definition object itself, at any depth, so another definition with the same name
// does not count.
bool Node::ownsAttribute(const AttributeDefinition& attribute) const {
    return type_->owns(attribute) ||
           std::any_of(dynamicAttributes_.begin(), dynamicAttributes_.end(),
                       [&](const auto& root) { return contains(root, attribute); });
}

// Refuses a null attribute, or one whose long or short name the node already answers to, and then
// leaves the change count alone.
bool Node::addDynamicAttribute(const std::shared_ptr<AttributeDefinition>& attribute) {
    if (!attribute || findAttribute(attribute->longName) || findAttribute(attribute->shortName))
        return false;
    noteSceneChange();
    dynamicAttributes_.push_back(attribute);
    // valuesLayout_ stays as it is, because adding map entries does not move the existing ones.
    storeDefaults(*attribute);
    return true;
}

// Looks at top-level dynamic attributes only; passing the child of a compound one gives false.
bool Node::removeDynamicAttribute(const AttributeDefinition& attribute) {
    const auto found = std::find_if(dynamicAttributes_.begin(), dynamicAttributes_.end(),
                                    [&](const auto& candidate) { return candidate.get() == &attribute; });
    if (found == dynamicAttributes_.end())
        return false;
    noteSceneChange();
    values_.erase(&attribute);
    for (const auto& child : attribute.children)
        values_.erase(child.get());
    ++valuesLayout_;
    // The list may hold the last reference to the definition, so it is dropped after the address
    // and children have been used.
    dynamicAttributes_.erase(found);
    return true;
}

std::vector<std::shared_ptr<AttributeDefinition>> Node::valueAttributes() const {
    std::vector<std::shared_ptr<AttributeDefinition>> found;
    for (const auto& attribute : type_->attributes)
        collectValueAttributes(attribute, found);
    for (const auto& attribute : dynamicAttributes_)
        collectValueAttributes(attribute, found);
    return found;
}

// An attribute without an entry reads as 0.0. Otherwise the reference leads into the map and is
// good for as long as the entry stays there.
const Value& Node::value(const AttributeDefinition& attribute) const {
    const auto found = values_.find(&attribute);
    return found != values_.end() ? found->second : noValue;
}

void Node::setValue(const AttributeDefinition& attribute, Value value) {
    noteSceneChange();
    values_[&attribute] = std::move(value);
}

void Node::setNumber(const AttributeDefinition& attribute, double number) {
    Value* slot = nullptr;
    std::uint64_t slotLayout = 0;
    setNumber(attribute, number, slot, slotLayout);
}

// Lets a caller that writes one attribute repeatedly keep slot and slotLayout between calls and
// skip the map search. A null slot, or a layout of 3 when the node is at 4, forces a new lookup.
// The pair must stay with the same node and attribute.
void Node::setNumber(const AttributeDefinition& attribute, double number, Value*& slot,
                     std::uint64_t& slotLayout) {
    noteSceneChange();
    if (!slot || slotLayout != valuesLayout_) {
        slot = &values_[&attribute];
        slotLayout = valuesLayout_;
    }
    // A slot that already holds a double is written in place; one holding another kind is turned
    // into a number.
    if (double* held = std::get_if<double>(slot))
        *held = number;
    else
        *slot = number;
}

// Writes nine numbers in the order of NodeType::transformChannels, so values[3] goes to rx and
// values[6] to sx. Returns false with nothing written if the slots need a new lookup and the type
// lacks one of the channels.
bool Node::setTransformChannels(const std::array<double, 9>& values) {
    if (channelSlotsLayout_ != valuesLayout_) {
        const auto& channels = type_->transformChannels();
        if (std::any_of(channels.begin(), channels.end(), [](const auto& channel) { return !channel; }))
            return false;
        for (std::size_t index = 0; index < channels.size(); ++index)
            channelSlots_[index] = &values_[channels[index].get()];
        channelSlotsLayout_ = valuesLayout_;
    }
    noteSceneChange();
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (double* held = std::get_if<double>(channelSlots_[index]))
            *held = values[index];
        else
            *channelSlots_[index] = values[index];
    }
    return true;
}

// An index past the end appends: 9 with two children becomes 2. A former parent's list is not
// touched, so the child has to be unlinked there first.
void Node::linkChild(const std::shared_ptr<Node>& child, size_t index) {
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = self();
}

// Returns the place the child had, which linkChild accepts to put it back, or the number of
// children if it is not one of them.
size_t Node::unlinkChild(const Node& child) {
    const size_t index = childIndex(child);
    if (index < children_.size()) {
        // The parent link is cleared first, because the erase may release the child.
        children_[index]->parent_.reset();
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return index;
}

size_t Node::childIndex(const Node& child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child)
            return i;
    return children_.size();
}

void Node::addMember(const std::shared_ptr<Node>& member) {
    insertMember(npos, member);
}

// A node may be listed more than once, and its sets_ then names this set the same number of times.
void Node::insertMember(size_t index, const std::shared_ptr<Node>& member) {
    index = std::min(index, members_.size());
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(index), member);
    member->sets_.push_back(this);
}

size_t Node::removeMember(const Node& member) {
    const auto found = std::find_if(members_.begin(), members_.end(),
                                    [&](const auto& candidate) { return candidate.get() == &member; });
    if (found == members_.end())
        return npos;
    const size_t index = static_cast<size_t>(found - members_.begin());
    auto& sets = (*found)->sets_;
    // Drops one back link for the one entry removed; insertMember and setMembers add one per
    // entry, so it is there to be found. This comes before erasing the entry, which may free the
    // member.
    sets.erase(std::find(sets.begin(), sets.end(), this));
    members_.erase(found);
    return index;
}

// Old back links go before new ones are added. A node in both lists would otherwise lose its new
// link, since forgetSet removes them all.
void Node::setMembers(std::vector<std::shared_ptr<Node>> members) {
    for (const auto& member : members_)
        member->forgetSet(*this);
    members_ = std::move(members);
    for (const auto& member : members_)
        member->sets_.push_back(this);
}

// A node listed twice in a set yields that set once, and sets that are not alive are left out.
std::vector<Node*> Node::liveSets() const {
    std::vector<Node*> found;
    for (Node* set : sets_)
        if (set->alive() && std::find(found.begin(), found.end(), set) == found.end())
            found.push_back(set);
    return found;
}

void Node::forgetSet(const Node& set) {
    sets_.erase(std::remove(sets_.begin(), sets_.end(), &set), sets_.end());
}

const Connection* Node::incoming(const AttributeDefinition& attribute) const {
    for (const auto& [destination, entry] : incoming_)
        if (destination == &attribute)
            return entry.connection;
    return nullptr;
}

// Gives the first entry whose key is not below the wanted one: among 2, 5 and 9, a search for 6
// lands on 9. It relies on connections_ being sorted by key, and callers must compare the key
// before taking the place as a match.
std::vector<ConnectionEntry>::iterator Node::connectionPlace(std::uint64_t key) {
    return std::lower_bound(
        connections_.begin(), connections_.end(), key,
        [](const ConnectionEntry& held, std::uint64_t wanted) { return held.key < wanted; });
}

// A connection from the node to itself is linked at both its ends, and listed once.
void Node::linkConnection(ConnectionEntry entry, const AttributeDefinition* incomingAttribute) {
    // Inserting at this place keeps the list sorted. incoming_ gets an entry only from a call that
    // passes an attribute.
    const auto place = connectionPlace(entry.key);
    if (place == connections_.end() || place->key != entry.key)
        connections_.insert(place, entry);
    if (incomingAttribute)
        incoming_.emplace_back(incomingAttribute, entry);
}

// A key that is not linked is ignored, so a second call for the other end of a self-connection
// changes nothing.
void Node::unlinkConnection(std::uint64_t key) {
    const auto place = connectionPlace(key);
    if (place != connections_.end() && place->key == key)
        connections_.erase(place);
    incoming_.erase(std::remove_if(incoming_.begin(), incoming_.end(),
                                   [key](const auto& entry) { return entry.second.key == key; }),
                    incoming_.end());
}

void Node::setUserNode(std::unique_ptr<MPxNode> userNode) {
    userNode_ = std::move(userNode);
}

} // namespace standin
