/*
 * Implements a tool whose behaviour the test sets on its descriptor and whose calls end up in a
 * log shared with that test. The descriptor creates the tool, which copies the settings, registers
 * its inputs in init, makes its two nodes in onCreate and finds them by name in onLoad.
 */
#include "ProbeTool.h"

#include "runtime/CoreNode.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"
#include "kiv/util/CMesh.h"

namespace kiv::mrl::core::test {

namespace {

// A unit box: 8 corners, two triangles on each of its 6 sides.
util::CMesh markerMesh() {
    util::CMesh box;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the index are x, y and z, so corner 5 (binary 101) lies at (1, 0, 1).
        box.vertexes.emplace_back(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
    }
    // Three indexes make a triangle, wound so that its right-hand normal points out of the box: 0,
    // 2, 1 on the side z = 0 gives a normal along -z.
    box.faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return box;
}

std::string nodeName(CNode* node) {
    return static_cast<CoreNode*>(node)->getNodeName();
}

} // namespace

CCamera* ProbeToolPlugin::create(CCamera::CreateParam* param) {
    // Null plays a tool that fails to create its object.
    return createsObjects ? new ProbeTool(param, *this) : nullptr;
}

std::vector<int> ProbeToolPlugin::getExtensions() {
    std::vector<int> codes{ExtensionCode::Aliases};
    if (hidden) {
        codes.push_back(ExtensionCode::HiddenTool);
    }
    return codes;
}

std::intptr_t ProbeToolPlugin::execute(int code, void* argument) {
    if (code == ExtensionCode::Aliases) {
        auto* names = static_cast<std::vector<std::string>*>(argument);
        // Appended, so that names already in the caller's list stay.
        names->insert(names->end(), aliases.begin(), aliases.end());
    }
    return 0;
}

// The settings are copied, so changing the descriptor later does not alter a tool that already
// exists; the log is shared.
ProbeTool::ProbeTool(CreateParam* param, ProbeToolPlugin& descriptor)
    : CCamera(param), log(descriptor.log), inputs(descriptor.inputs), createsNodes(descriptor.createsNodes),
      initResult(descriptor.initResult), onCreateResult(descriptor.onCreateResult) {
    // The made count keeps growing, while the destructor lowers live again; a live count of 0
    // means that every tool made is gone.
    ++log->made;
    ++log->live;
}

ProbeTool::~ProbeTool() {
    logCall("destroyed");
    --log->live;
}

int ProbeTool::init() {
    logCall("init");
    // The inputs are registered even when initResult is set to report a failure.
    for (const auto& [input, types] : inputs) {
        host->registerProperty(input, types);
    }
    return initResult;
}

int ProbeTool::onCreate() {
    logCall("onCreate");
    if (createsNodes) {
        // The body comes first because the marker takes it as its parent. Passing this makes the
        // tool the callback for both nodes.
        body = host->createCamera("body", nullptr, this);
        marker = host->createHelper("marker", body, markerMesh(), this);
    }
    return onCreateResult;
}

int ProbeTool::onLoad() {
    body = host->getNode("body");
    marker = host->getNode("marker");
    return 0;
}

int ProbeTool::onSave() {
    logCall("onSave");
    host->storeDataChunk(name.data(), static_cast<unsigned int>(name.size()));
    return 0;
}

void ProbeTool::onNodeCreate(CNode* node) {
    logCall("onNodeCreate " + nodeName(node));
}

void ProbeTool::onNodeDelete(CNode* node) {
    logCall("onNodeDelete " + nodeName(node));
}

std::intptr_t ProbeTool::execute(int code, void* argument) {
    if (code == ExtensionCode::AfterCreate) {
        logCall("afterCreate");
        if (log->onAfterCreate) {
            log->onAfterCreate(name);
        }
    } else if (code == ExtensionCode::ComputeControl) {
        static_cast<unidevice::Control*>(argument)->setValue(0.5);
    }
    return 0;
}

} // namespace kiv::mrl::core::test
