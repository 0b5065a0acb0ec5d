// The saved form of tree nodes: the "VXK" document and the "VXK_Plugin" tool elements that scene
// state, clones, template files and the master node records carry.
#include "runtime/InstanceReference.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreImplementation.h"
#include "runtime/CoreNode.h"
#include "runtime/CurveText.h"
#include "runtime/Instance.h"
#include "runtime/Tool.h"
#include "sdk/CCamera.h"
#include "sdk/CCameraPlugin.h"

#include "kiv/util/Base64.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/HuffCode.h"
#include "kiv/util/Matrix.h"

#include <vector>

namespace kiv::mrl::core {

namespace {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;

AdaptorInterface* adaptor() {
    return AdaptorManager::adaptorInterface;
}

std::string toolTypeOf(const Instance& instance) {
    if (instance.owner && instance.owner->plugin) {
        return instance.owner->plugin->getName();
    }
    return instance.getTool() ? instance.getTool()->getName() : std::string();
}

// 16 doubles in the matrix's own order; this system only runs on little-endian machines.
Element transformElement(const util::Matrix<double>& matrix, const std::string& reference) {
    Element transform = TagWithData("transform", util::Base64(matrix.m, sizeof(matrix.m)).serialize());
    transform.attribute("reference") = reference;
    return transform;
}

Element recordedInputValuesOf(const Instance& instance) {
    Element values = Tag("recordedinputvalues");
    for (const util::AVar_Linear<double>& curve : instance.getRecordedInputValues()) {
        values << TagWithData("input", curveText(curve));
    }
    instance.getInputDrivenSettings().write(values);
    return values;
}

void appendLens(Element& entry, CoreNode& node, double time) {
    if (CoreNode::Snapshot_Lens* lens = node.acquireLens(time)) {
        entry.attribute("type") = "camera";
        entry << TagWithData("fov", lens->getFov());
        node.release(lens);
    }
}

void appendTransforms(Element& entry, CoreNode& node, double time) {
    if (CoreNode::Snapshot* snapshot = node.acquire(time)) {
        entry << transformElement(snapshot->getWorldTransform(), "global");
        entry << transformElement(snapshot->getTransform(), "local");
        node.release(snapshot);
    }
}

void appendMesh(Element& entry, CoreNode& node, double time) {
    if (CoreNode::Snapshot_Mesh* mesh = node.acquireMesh(time)) {
        entry << mesh->getMesh().toXML(false);
        node.release(mesh);
    }
}

} // namespace

bool InstanceReference::isTreeRoot() const {
    return !getParent() && CoreImplementation::instance()->getRoot() == this;
}

Element InstanceReference::getTemplate(unsigned int flags) const {
    if (!instance) {
        return Element();
    }
    Element result = Tag(isTreeRoot() ? "VXK" : "VXK_Plugin");
    if (result == "VXK_Plugin") {
        result.setAttribute("version", "2.5");
        appendToolContent(result, flags);
    }
    if (!(flags & TEMPLATE_NO_CHILDREN)) {
        for (int index = 0; index < getChildCount(); ++index) {
            result << getChild(index)->getTemplate(flags & ~TEMPLATE_COMPRESSED);
        }
    }
    if ((flags & TEMPLATE_COMPRESSED) && result == "VXK_Plugin") {
        return compress(result);
    }
    return result;
}

// A node shown undetermined is saved with its own state, so that it comes back as it was.
void InstanceReference::appendToolContent(Element& plugin, unsigned int flags) const {
    plugin << TagWithData("type", toolTypeOf(*instance));
    plugin << TagWithData("name", instance->getName());
    if (getEffectiveFlag(recordColumn) != ticked) {
        plugin << TagWithData("checked", "false");
    }
    plugin << instance->getCustomInitData();
    plugin << instance->getCurrentConfigProfile("");
    Element inputProfile = Tag("inputprofile");
    inputProfile << instance->getCurrentInputProfile("");
    plugin << inputProfile;
    plugin << getNodeConfiguration();
    if (flags & TEMPLATE_WITH_DATA) {
        appendSaveData(plugin);
        plugin << recordedInputValuesOf(*instance);
    }
}

// A tool whose onSave fails keeps the data it stored last: without "savedata" the reader would
// take it for a new tool and create a second set of scene nodes beside its saved ones.
void InstanceReference::appendSaveData(Element& plugin) const {
    if (instance->owner) {
        instance->owner->onSave();
    }
    unsigned int length = 0;
    const void* bytes = instance->getDataChunk(&length);
    plugin << TagWithData("savedata", length > 0 ? util::Base64(bytes, length).serialize() : std::string());
}

Element InstanceReference::compress(const Element& plugin) const {
    std::string text = plugin.serialize("", "", "");
    text.push_back('\0');
    const util::HuffCode packed = util::HuffCode(text.data(), text.size()).compress();
    Element compressed = Tag("VXK_Plugin");
    compressed.setAttribute("compressed", "1");
    compressed << util::xml::Text(util::Base64(packed.bytes.data(), packed.bytes.size()).serialize());
    return compressed;
}

Element InstanceReference::getNodeConfiguration() const {
    Element nodeInfo = Tag("nodeinfo");
    if (!instance || !adaptor()) {
        return nodeInfo;
    }
    const double time = adaptor()->getTime();
    std::vector<CoreNode*> nodes;
    adaptor()->getNodeList(instance, util::ReturnValue<std::vector<CoreNode*>>(nodes));
    for (CoreNode* node : nodes) {
        Element entry = Tag("node");
        entry.attribute("name") = node->getNodeName();
        entry.attribute("objectname") = node->getObjectName();
        appendLens(entry, *node, time);
        appendTransforms(entry, *node, time);
        entry << getParentElement(node);
        entry << TagWithData("visible", node->isVisible() ? "true" : "false");
        appendMesh(entry, *node, time);
        nodeInfo << entry;
    }
    return nodeInfo;
}

// A parent of another tool is named with that tool's current name, found in the tree by the name
// the tool was saved under; one whose tool is not in the tree counts as a plain scene object.
Element InstanceReference::getParentElement(CoreNode* node) const {
    Element parent = Tag("parent");
    CNode* lent = node->acquireParent();
    if (!lent) {
        return parent;
    }
    auto* parentNode = static_cast<CoreNode*>(lent);
    CInterface* owner = parentNode->getOwner();
    if (owner == static_cast<CInterface*>(instance)) {
        parent << util::xml::Text(parentNode->getNodeName());
    } else if (owner) {
        const auto* ownerInstance = static_cast<const Instance*>(owner);
        if (const InstanceReference* found = findReference(ownerInstance->getLookupName(), true, nullptr)) {
            parent << util::xml::Text(parentNode->getNodeName());
            parent.attribute("external") = found->getLabel();
        }
    }
    node->release(lent);
    return parent;
}

} // namespace kiv::mrl::core
