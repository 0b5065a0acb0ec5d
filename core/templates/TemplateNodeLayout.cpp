// The node layout of new instances made from a template: the scene nodes the tools created are
// brought into the arrangement saved with the template.
#include "templates/Template.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreNode.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "sdk/ExtensionCode.h"

#include "kiv/util/Base64.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

#include <cstring>

namespace kiv::mrl::core {

namespace {

using util::xml::Element;

std::vector<CoreNode*> nodesOf(Instance* instance) {
    std::vector<CoreNode*> nodes;
    if (AdaptorInterface* adaptor = AdaptorManager::adaptorInterface) {
        adaptor->getNodeList(instance, util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    return nodes;
}

// The selected nodes form one group selection, opened by the first entry and closed by the last.
void selectNode(const Element& entry, InstanceReference& root, bool first, bool last) {
    Instance* owner = root.getInstance();
    const std::string external = entry.getAttribute("external");
    if (!external.empty()) {
        InstanceReference* found = root.findReference(external, true, nullptr);
        if (!found) {
            return;
        }
        owner = found->getInstance();
    }
    CNode* node = owner ? owner->getNode(entry.getText()) : nullptr;
    if (!node) {
        return;
    }
    if (first) {
        node->execute(ExtensionCode::BeginGroupSelection, nullptr);
    }
    node->select();
    if (last) {
        node->execute(ExtensionCode::EndGroupSelection, nullptr);
    }
}

// Copies at most a whole matrix; a longer text leaves the matrix as it was.
void readMatrix(const Element& transform, util::Matrix<double>& matrix) {
    const util::Base64 bytes(transform.getText());
    if (bytes.bytes.size() <= sizeof(matrix.m)) {
        std::memcpy(matrix.m, bytes.bytes.data(), bytes.bytes.size());
    }
}

const Element* firstTransform(const Element& info, bool global) {
    for (int index = 0; index < info.findCount("transform"); ++index) {
        const Element& transform = info.find("transform", index);
        if ((transform.getAttribute("reference") == "global") == global) {
            return &transform;
        }
    }
    return nullptr;
}

void applyMesh(CoreNode& node, const Element& info) {
    if (info.findCount("CMesh") == 0) {
        return;
    }
    util::CMesh mesh;
    mesh.fromXML(info.find("CMesh"));
    if (CoreNode::Snapshot_Helper* helper = node.acquireHelper()) {
        helper->setMesh(mesh);
        node.release(helper);
    }
}

void applyVisibility(CoreNode& node, const Element& info) {
    if (info.findCount("visible") > 0) {
        info.find("visible").getText() == "false" ? node.hide() : node.show();
    }
}

// Under a parent the local placement counts, else the world placement.
void applyPlacement(CoreNode& node, const Element& info) {
    const Element* local = firstTransform(info, false);
    const Element* global = firstTransform(info, true);
    if (!local && !global) {
        return;
    }
    util::Matrix<double> localMatrix;
    util::Matrix<double> globalMatrix;
    if (local) {
        readMatrix(*local, localMatrix);
    }
    if (global) {
        readMatrix(*global, globalMatrix);
    }
    CoreNode::Snapshot* view = node.acquire(0.0);
    if (!view) {
        return;
    }
    CNode* parent = node.acquireParent();
    if (parent) {
        node.release(parent);
    }
    if (parent && local) {
        view->setTransform(localMatrix);
    } else if (global) {
        view->setWorldTransform(globalMatrix);
    }
    node.release(view);
}

} // namespace

// When several entries name the node, the last one counts.
const Element& Template::nodeInfoFor(const std::string& nodeName) const {
    static const Element none;
    const Element& info = element.find("nodeinfo");
    for (int index = info.findCount("node") - 1; index >= 0; --index) {
        const Element& entry = info.find("node", index);
        if (entry.getAttribute("name") == nodeName) {
            return entry;
        }
    }
    return none;
}

void Template::parseNodeInfo(const Element& stored, InstanceReference* root) {
    if (stored.findCount("nodeinfo") == 0 || !root) {
        return;
    }
    const Element info = stored.find("nodeinfo");
    const int selections = info.findCount("select");
    for (int index = 0; index < selections; ++index) {
        selectNode(info.find("select", index), *root, index == 0, index == selections - 1);
    }
    Instance* instance = root->getInstance();
    if (!instance) {
        return;
    }
    for (int index = 0; index < info.findCount("node"); ++index) {
        const std::string nodeName = info.find("node", index).getAttribute("name");
        if (!instance->getNode(nodeName)) {
            instance->createHelper(nodeName, nullptr, util::CMesh(), nullptr);
        }
    }
}

void Template::setHierarchy(InstanceReference* node,
                            std::vector<std::pair<Template*, InstanceReference*>> pairs) {
    AdaptorInterface* adaptor = AdaptorManager::adaptorInterface;
    if (!node || !node->getInstance() || !adaptor) {
        return;
    }
    for (CoreNode* sceneNode : nodesOf(node->getInstance())) {
        const Element& info = nodeInfoFor(sceneNode->getNodeName());
        if (info.findCount("parent") == 0) {
            continue;
        }
        const Element& parentInfo = info.find("parent");
        Instance* owner = node->getInstance();
        const std::string external = parentInfo.getAttribute("external");
        for (const auto& [layout, reference] : pairs) {
            Instance* candidate = reference ? reference->getInstance() : nullptr;
            if (!external.empty() && candidate && candidate->getLookupName() == external) {
                owner = candidate;
            }
        }
        sceneNode->setParent(static_cast<CoreNode*>(adaptor->getNode(owner, parentInfo.getText())));
    }
}

void Template::setTransforms(InstanceReference* node) {
    if (!node || !node->getInstance()) {
        return;
    }
    for (CoreNode* sceneNode : nodesOf(node->getInstance())) {
        const Element& info = nodeInfoFor(sceneNode->getNodeName());
        applyMesh(*sceneNode, info);
        applyVisibility(*sceneNode, info);
        applyPlacement(*sceneNode, info);
    }
}

} // namespace kiv::mrl::core
