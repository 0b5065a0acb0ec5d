/*
 * Keeps one tool object alive in the scene and stands between it and the host application. Calls
 * from the tool for nodes, time, undo and redraws pass through the adaptor, and each of these has
 * a fallback for when there is no adaptor. Codes sent to execute reach the extension services,
 * while update asks the tool object to compute its published controls. Snapshots are lent by scene
 * nodes and wrapped here, except helper and shape ones, so each must come back through its
 * matching release. Teardown can start from the tree node, the tool or a deletion, and the flags
 * destroying, deleting and destroyAfterDeleting make sure that the object is freed once and not
 * while deleteMe still runs.
 */
#include "runtime/Instance.h"

#include "config/Node.h"
#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreImplementation.h"
#include "runtime/CoreNode.h"
#include "runtime/FiniteWrites.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/Snapshot_Mesh_Proxy.h"
#include "runtime/Tool.h"
#include "sdk/CCamera.h"
#include "sdk/CUndo.h"
#include "sdk/Common.h"
#include "sdk/ControlCreateParam.h"
#include "sdk/ExtensionCode.h"
#include "sdk/LabelCreateParam.h"
#include "sdk/ShapeAcquireParam.h"
#include "windows/InputConfigDlg.h"

#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/util/Singleton.h"

namespace kiv::mrl::core {

namespace {

using gui::commoncontrol::MessageBoxFlag;

const std::string treeIconFolder = "/core/images/treeicons/";

// Read anew at each call and possibly null, so callers test it before use.
AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

// An unchecked cast: a node that comes in through the tool interface must be a CoreNode.
CoreNode* coreNode(CNode* node) {
    return static_cast<CoreNode*>(node);
}

// Hands a snapshot back to the node that lent it; nothing for null or one without node.
template <typename Lent, typename View> void giveBack(View* snapshot) {
    if (!snapshot) {
        return;
    }
    // The cast is unchecked, so Lent must be the type that the node really lent.
    auto* lent = static_cast<Lent*>(snapshot);
    if (CoreNode* node = lent->getNode()) {
        node->release(lent);
    }
}

// For snapshots wrapped in a guard made for one loan. The inner snapshot is read out before the
// guard is deleted, as the guard is the only way to it, and then goes back to its node.
template <typename Guarded, typename Lent, typename View> void giveBackGuarded(View* snapshot) {
    if (!snapshot) {
        return;
    }
    auto* guarded = static_cast<Guarded*>(snapshot);
    Lent* inner = guarded->getInner();
    delete guarded;
    giveBack<Lent>(inner);
}

// Looks at the lowest four bits only, so the icon bits do not disturb the choice. Type 0x21 gives
// 1 here, thus Yes and No, and 0x20 in messageBoxIcon, thus the critical icon.
int messageBoxButtons(int type) {
    switch (type & 0xF) {
    case 1:
        return MessageBoxFlag::Yes | MessageBoxFlag::No;
    case 2:
        return MessageBoxFlag::Yes | MessageBoxFlag::No | MessageBoxFlag::Cancel;
    case 3:
        return MessageBoxFlag::Ok | MessageBoxFlag::Cancel;
    default:
        return MessageBoxFlag::Ok;
    }
}

// The bits are compared as one value and not tested singly: 0x30 is the warning, not question and
// critical together, and an unlisted value such as 0x50 shows no icon.
int messageBoxIcon(int type) {
    switch (type & 0xFFF0) {
    case 0x10:
        return MessageBoxFlag::Question;
    case 0x20:
        return MessageBoxFlag::Critical;
    case 0x30:
        return MessageBoxFlag::Warning;
    default:
        return 0;
    }
}

// Translates the pressed button to the tool's numbering. Cancel has no case of its own and shares
// 1 with any unexpected result, so a tool reads the unknown as a cancel.
int messageBoxAnswer(int button) {
    switch (button) {
    case MessageBoxFlag::Ok:
        return 0;
    case MessageBoxFlag::Yes:
        return 2;
    case MessageBoxFlag::No:
        return 3;
    default:
        return 1;
    }
}

// Shows or hides the descendants of node that belong to no tool, leaving every tool's subtree.
void showUserDescendants(CoreNode* node, bool show) {
    for (int index = 0; index < node->getChildren(); ++index) {
        CoreNode* child = coreNode(node->acquireChild(index));
        if (!child) {
            continue;
        }
        // A child with an owner is skipped together with everything below it, even user objects.
        // It is still released below, as every acquired child has to be.
        if (!child->getOwner()) {
            show ? child->show() : child->hide();
            showUserDescendants(child, show);
        }
        node->release(child);
    }
}

} // namespace

Instance::Instance(Tool* tool, CCamera* object, const std::string& name)
    : CInterface(nullptr), MessageNode("Instance"), tool(tool) {
    const std::string requested = name.empty() ? tool->getName() + "_01" : name;
    if (unidevice::Driver* driver =
            util::Singleton<unidevice::DeviceHandler>::instance()->getDriver(unidevice::DummyDriver::NAME)) {
        registerMeAtDriver(driver);
    }
    // Both links are set before setName, which writes the unique name into the tool object. Named
    // earlier, the object would miss it, and getName reads the name from there once owner is set.
    owner = object;
    object->host = this;
    setName(requested);
    tool->registerInstance(this);
    treeIconPath = categoryIconPath();
}

// The last matching category wins: a tool listed under Vehicle and then Camera gets the camera
// icon. Without either, the accessory icon stays.
std::string Instance::categoryIconPath() const {
    std::string icon = "vexlo_accessory_tools.png";
    for (const std::string& category : tool->getCategory()) {
        if (category == "Vehicle") {
            icon = "vexlo_vehicle_tools.png";
        } else if (category == "Camera") {
            icon = "vexlo_camera_tools.png";
        }
    }
    return Common::getPath("data") + treeIconFolder + icon;
}

// The panel's elements point into the tool object, so they go before it.
Instance::~Instance() {
    // Set before anything is torn down, so that a removeReference or destroyMe arriving from the
    // steps below returns at once instead of deleting the instance a second time.
    destroying = true;
    if (inputConfigDlg) {
        inputConfigDlg->instanceDestroyed();
    }
    // The updaters hold pointers to combo box elements of the panel, so they go before configRoot.
    for (COREComboUpdater* updater : comboUpdaters) {
        updater->destroyMe();
    }
    if (reference) {
        reference->destroyMe();
    }
    if (configRoot) {
        configRoot->destroyMe();
    }
    // Cleared after its destruction because getName would otherwise read the name from a dead
    // object; from here on it answers with the device's own name.
    if (owner) {
        owner->destroyMe();
        owner = nullptr;
    }
    for (CoreNode* node : getNodes()) {
        node->destroyMe();
    }
    for (auto control = publishedControls.rbegin(); control != publishedControls.rend(); ++control) {
        (*control)->destroyMe();
    }
    tool->unregisterInstance(this);
}

void Instance::openInputConfigDlg() {
    if (!inputConfigDlg) {
        inputConfigDlg = new InputConfigDlg(this);
    }
    inputConfigDlg->open();
}

void Instance::closeInputConfigDlg() {
    if (inputConfigDlg) {
        inputConfigDlg->close();
    }
}

// Compares first, so that a dialog which is no longer the current one cannot clear the pointer to
// its successor. Once cleared, the next opening makes a new dialog and the destructor leaves the
// old one alone.
void Instance::forgetInputConfigDlg(const InputConfigDlg* dialog) {
    if (inputConfigDlg == dialog) {
        inputConfigDlg = nullptr;
    }
}

void Instance::destroyMe() {
    if (!destroying) {
        delete this;
    }
}

// The result can differ from the name asked for, so callers should go on with the returned one. If
// the unique name is Rig_02, a scene node whose node name is Eye becomes Rig_02_Eye.
std::string Instance::setName(const std::string& name) {
    const std::string unique = LibraryManager::instance()->getUniqueName(name, this);
    Device::name = unique;
    if (owner) {
        owner->name = unique;
    }
    for (CoreNode* node : getNodes()) {
        node->setObjectName(unique + "_" + node->getNodeName());
    }
    return unique;
}

// The tool object's copy leads while it exists, so a change made there shows at once. The result
// is a reference into that object or the device and must not outlive it.
const std::string& Instance::getName() const {
    return owner ? owner->name : Device::name;
}

const std::string& Instance::getLookupName() const {
    return hasTemplateName ? templateName : getName();
}

bool Instance::hasAliveReference() const {
    return reference && reference->isAlive();
}

// The instance may be gone when this returns, so a caller must not use it afterwards.
void Instance::removeReference(InstanceReference*) {
    reference = nullptr;
    if (destroying) {
        return;
    }
    // deleteMe is still walking the scene nodes further up the call stack and uses members
    // afterwards, so the destruction is left to its last step.
    if (deleting) {
        destroyAfterDeleting = true;
        return;
    }
    destroyMe();
}

util::xml::Element Instance::getCustomInitData() {
    util::xml::Element data;
    if (owner) {
        owner->execute(ExtensionCode::GetCustomData, &data);
    }
    return data;
}

// The tool gets a pointer to this call's own copy, which is valid only until the call returns.
std::intptr_t Instance::setCustomInitData(util::xml::Element data) {
    return owner ? owner->execute(ExtensionCode::SetCustomData, &data) : 0;
}

std::vector<CoreNode*> Instance::getNodes() {
    std::vector<CoreNode*> nodes;
    if (adaptor()) {
        adaptor()->getNodeList(this, util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    return nodes;
}

// Does nothing without an adaptor or when entered again during a deletion. Afterwards the instance
// may no longer exist.
void Instance::deleteMe(bool withChildren) {
    if (deleting || !adaptor()) {
        return;
    }
    deleting = true;
    adaptor()->beginUndo("Delete plugin instance");
    if (reference) {
        reference->deleteMe(withChildren);
    }
    // The list is taken once, before any node goes, and walked from last to first, so the
    // deletions do not disturb the loop.
    const std::vector<CoreNode*> nodes = getNodes();
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if (withChildren) {
            deleteChildrenNodes(*node);
        }
        (*node)->deleteMe(withChildren);
    }
    // Goes straight to the adaptor, so this redraw happens even during a take, when the instance's
    // own updateFrame would hold it back.
    adaptor()->updateFrame();
    adaptor()->acceptUndo();
    deleting = false;
    // Must stay the last step, since no member may be touched after it. The flag was set by
    // removeReference if the tree node went during the deletion.
    if (destroyAfterDeleting) {
        destroyMe();
    }
}

void Instance::deleteChildrenNodes(CoreNode* node) {
    if (!node) {
        return;
    }
    // Counts down because removing a child shifts the ones after it. With three children, going up
    // would delete 0, then find the former 2 at index 1 and miss the former 1.
    for (int index = node->getChildren() - 1; index >= 0; --index) {
        CoreNode* child = coreNode(node->acquireChild(index));
        if (!child) {
            continue;
        }
        // Another tool's node is moved to the top of the scene and keeps its own subtree, which is
        // not searched. Any other child loses its descendants first and then goes itself.
        if (child->getOwner()) {
            child->setParent(nullptr);
            node->release(child);
        } else {
            deleteChildrenNodes(child);
            child->deleteMe(true);
        }
    }
}

void Instance::showPrimitiveNodes(bool show) {
    for (CoreNode* node : getNodes()) {
        // Only whether a lens is lent matters here: that marks the node as a camera. The lens is
        // handed back at once.
        if (CoreNode::Snapshot_Lens* lens = node->acquireLens(0)) {
            node->release(lens);
            continue;
        }
        show ? node->show() : node->hide();
    }
    updateFrame();
}

void Instance::showHighPolyNodes(bool show) {
    for (CoreNode* node : getNodes()) {
        showUserDescendants(node, show);
    }
    updateFrame();
}

int Instance::numControls() const {
    return static_cast<int>(publishedControls.size());
}

// The position is the order of publishing, not the index the tool gave the control in its
// parameters. Anything out of range, negative included, answers null.
unidevice::Control* Instance::getControl(int position) {
    return position >= 0 && position < numControls() ? publishedControls[static_cast<std::size_t>(position)]
                                                     : nullptr;
}

bool Instance::update(void*) {
    for (unidevice::Control* control : publishedControls) {
        if (owner) {
            owner->execute(ExtensionCode::ComputeControl, control);
        }
    }
    return true;
}

// The device is shown with the first control, so a tool that publishes nothing does not appear as
// a device. The control belongs to the instance and lives until its destructor.
unidevice::Control* Instance::publishControl(const ControlCreateParam& param) {
    if (!shown) {
        shown = true;
        showDevice();
    }
    auto* control = new VirtualControl(this, param.type);
    control->name = param.name;
    control->description = param.name;
    control->index = param.index;
    publishedControls.push_back(control);
    return control;
}

// Takes the record over in either case. Without an adaptor nobody could keep it, so it is
// destroyed here and the answer is 1; the caller must not use it again.
int Instance::addUndo(CUndo* record) {
    if (!adaptor()) {
        record->destroyMe();
        return 1;
    }
    return adaptor()->addUndo(record);
}

unidevice::Property* Instance::registerProperty(const std::string& name, int acceptedTypes) {
    return properties.registerProperty(name, acceptedTypes);
}

unidevice::Property* Instance::registerProperty(const std::string& name, int acceptedTypes,
                                                const unidevice::Property::Factory&) {
    return properties.registerProperty(name, acceptedTypes);
}

unidevice::Property* Instance::getProperty(const std::string& name) {
    return properties.getProperty(name);
}

std::string Instance::getDataPath() const {
    return tool->getDataPath();
}

// Copies the bytes and replaces the earlier chunk, so the caller may free its buffer afterwards.
void Instance::storeDataChunk(const void* bytes, unsigned int length) {
    const auto* first = static_cast<const unsigned char*>(bytes);
    saveData.assign(first, first + length);
}

// The pointer leads into the instance's own storage and holds only until the next store or clear.
// An empty chunk gives null and length 0.
void* Instance::getDataChunk(unsigned int* length) {
    if (length) {
        *length = static_cast<unsigned int>(saveData.size());
    }
    return saveData.empty() ? nullptr : saveData.data();
}

void Instance::clearDataChunk() {
    saveData.clear();
    // Clearing alone would keep the capacity; this asks for the memory back.
    saveData.shrink_to_fit();
}

void Instance::destroy(CNode* node, Callback*) {
    if (node) {
        coreNode(node)->deleteMe(true);
    }
}

CNode* Instance::getNode(const std::string& name) {
    return adaptor() ? adaptor()->getNode(this, name) : nullptr;
}

CNode* Instance::createCamera(const std::string& name, CNode* parent, Callback* callback) {
    return adaptor() ? adaptor()->createCamera(this, name, parent, callback) : nullptr;
}

CNode* Instance::createHelper(const std::string& name, CNode* parent, const util::CMesh& mesh,
                              Callback* callback) {
    return adaptor() ? adaptor()->createHelper(this, name, parent, mesh, callback) : nullptr;
}

// Null when there is no node or the node lends nothing, and then no guard is used up. Otherwise
// the guard carries the instance's current name and must come back through release.
CSnapshot* Instance::acquire(CNode* node, double time) {
    CoreNode::Snapshot* inner = node ? coreNode(node)->acquire(time) : nullptr;
    if (!inner) {
        return nullptr;
    }
    if (freeGuards.empty()) {
        return new GuardedSnapshot(inner, getName());
    }
    // Ownership leaves the pool's pointer before the entry is popped; popping first would delete
    // the guard. The one handed back last is lent first.
    GuardedSnapshot* guard = freeGuards.back().release();
    freeGuards.pop_back();
    guard->lend(inner, getName());
    return guard;
}

CSnapshot_Helper* Instance::acquireHelper(CNode* node) {
    return node ? coreNode(node)->acquireHelper() : nullptr;
}

CSnapshot_Mesh* Instance::acquireMesh(CNode* node, double time) {
    CoreNode::Snapshot_Mesh* inner = node ? coreNode(node)->acquireMesh(time) : nullptr;
    // The proxy is made for this loan alone, and the matching release deletes it.
    return inner ? new Snapshot_Mesh_Proxy(inner) : nullptr;
}

CSnapshot_Lens* Instance::acquireLens(CNode* node, double time) {
    CoreNode::Snapshot_Lens* inner = node ? coreNode(node)->acquireLens(time) : nullptr;
    return inner ? new GuardedSnapshot_Lens(inner, getName()) : nullptr;
}

// Accepts only what acquire returned, and only once per loan, because the pool becomes the guard's
// owner. The pool grows to the largest number of guards out at once: a tool that holds three and
// returns them leaves three for later frames.
void Instance::release(CSnapshot* snapshot) {
    if (!snapshot) {
        return;
    }
    auto* guard = static_cast<GuardedSnapshot*>(snapshot);
    CoreNode::Snapshot* inner = guard->getInner();
    freeGuards.emplace_back(guard);
    giveBack<CoreNode::Snapshot>(inner);
}

// acquireHelper adds no wrapper, so there is only the node's own snapshot to hand back.
void Instance::release(CSnapshot_Helper* snapshot) {
    giveBack<CoreNode::Snapshot_Helper>(snapshot);
}

void Instance::release(CSnapshot_Mesh* snapshot) {
    if (!snapshot) {
        return;
    }
    auto* proxy = static_cast<Snapshot_Mesh_Proxy*>(snapshot);
    // Read before the proxy is deleted, since the snapshot still has to reach its node.
    CoreNode::Snapshot_Mesh* inner = proxy->getInner();
    delete proxy;
    giveBack<CoreNode::Snapshot_Mesh>(inner);
}

void Instance::release(CSnapshot_Lens* snapshot) {
    giveBackGuarded<GuardedSnapshot_Lens, CoreNode::Snapshot_Lens>(snapshot);
}

void Instance::release(CNode* node) {
    if (CoreNode* creator = node ? coreNode(node)->getCreator() : nullptr) {
        creator->release(node);
    }
}

double Instance::getTime() {
    return adaptor() ? adaptor()->getTime() : 0;
}

double Instance::getFPS() {
    return adaptor() ? adaptor()->getFPS() : 0;
}

double Instance::getLocalLengthsPerSceneUnit() {
    // Falls back to 1, not 0 as its neighbours do, so that lengths multiplied or divided by it
    // stay unchanged.
    return adaptor() ? adaptor()->getLocalLengthsPerSceneUnit() : 1;
}

double Instance::getStepLength() {
    return adaptor() ? adaptor()->getStepLength() : 0;
}

// A redraw during a take would cost the take its frame rate.
void Instance::updateFrame() {
    if (adaptor() && !CoreImplementation::instance()->isRecording()) {
        adaptor()->updateFrame();
    }
}

// A tool's message without a title of its own says which tool speaks, by its name in the tool tree.
int Instance::messageBox(const std::string& text, const std::string& title, int type) {
    const int flags = messageBoxButtons(type) | messageBoxIcon(type);
    const std::string shown = title.empty() ? getName() : title;
    return messageBoxAnswer(gui::commoncontrol::messageBox(nullptr, text, shown, flags, false));
}

std::vector<int> Instance::getExtensions() {
    return {ExtensionCode::PublishControl, ExtensionCode::DeleteInstance, ExtensionCode::DestroyInstance,
            ExtensionCode::AcquireShape, ExtensionCode::ReleaseShape};
}

// Pointers travel back as integers, and 0 stands for no result as well as for an unknown code. The
// argument is cast unchecked, so its type must fit the code.
std::intptr_t Instance::execute(int code, void* argument) {
    switch (code) {
    case ExtensionCode::AcquireShape: {
        const auto* param = static_cast<const ShapeAcquireParam*>(argument);
        if (!param || !param->node) {
            return 0;
        }
        return reinterpret_cast<std::intptr_t>(coreNode(param->node)->acquireShape(param->time));
    }
    // Shapes are lent without a guard, so what AcquireShape returned goes directly to its node.
    case ExtensionCode::ReleaseShape:
        giveBack<CoreNode::Snapshot_Shape>(static_cast<CSnapshot_Shape*>(argument));
        return 0;
    case ExtensionCode::PublishControl:
        return argument ? reinterpret_cast<std::intptr_t>(
                              publishControl(*static_cast<ControlCreateParam*>(argument)))
                        : 0;
    case ExtensionCode::DeleteInstance:
        deleteMe(true);
        return 0;
    case ExtensionCode::ParentName:
        setParentName(static_cast<std::string*>(argument));
        return 0;
    case ExtensionCode::MasterNode:
        addMasterNode(static_cast<util::xml::Element*>(argument));
        return 0;
    // The instance may be deleted by this call, so nothing of it is touched before returning.
    case ExtensionCode::DestroyInstance:
        destroyMe();
        return 0;
    case ExtensionCode::AddLabel:
        if (const auto* param = static_cast<const LabelCreateParam*>(argument)) {
            addLabel(param->text, param->minimumHeight);
        }
        return 0;
    default:
        return 0;
    }
}

// True when the tree parent is itself an instance: neither the root nor a node without one. A true
// result also means that reference and its parent are not null, which callers rely on.
bool Instance::isUnderRoot() const {
    const InstanceReference* parent = reference ? reference->getParent() : nullptr;
    return parent && parent != CoreImplementation::instance()->getRoot() && parent->getInstance();
}

// Leaves the string as it was when there is no parent instance, so the caller can preset it.
void Instance::setParentName(std::string* name) const {
    if (name && isUnderRoot()) {
        *name = reference->getParent()->getInstance()->getName();
    }
}

// The record of a tool for its tagged scene nodes: where it stands in the tree and its own saved
// form. A parent tool without scene nodes has no tag of its own, so its record goes first.
void Instance::addMasterNode(util::xml::Element* records) {
    if (!records) {
        return;
    }
    util::xml::Element master = util::xml::Tag("masternode");
    Instance* parentInstance = isUnderRoot() ? reference->getParent()->getInstance() : nullptr;
    if (parentInstance) {
        master << util::xml::TagWithData("parent", parentInstance->getName());
    }
    // Written for a parent of any kind, the root included, while the parent's name above needs a
    // parent instance.
    if (reference && reference->getParent()) {
        master << util::xml::TagWithData("childindex", reference->getMyIndex());
    }
    if (reference) {
        master << reference->getTemplate(InstanceReference::TEMPLATE_WITH_DATA |
                                         InstanceReference::TEMPLATE_NO_CHILDREN |
                                         InstanceReference::TEMPLATE_COMPRESSED);
    }
    // Climbs until a parent has scene nodes or there is none left, and each level appends its own
    // record after the climb. For A above B above C, with A and B lacking nodes, a call on C
    // writes A, B, C; if B has nodes, only C is written.
    if (parentInstance && parentInstance->getNodes().empty()) {
        parentInstance->addMasterNode(records);
    }
    *records << master;
}

} // namespace kiv::mrl::core
