#include "ProbeTool.h"

#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"
#include "kiv/util/CMesh.h"

namespace kiv::mrl::core::test {

CCamera* ProbeToolPlugin::create(CCamera::CreateParam* param) {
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
        names->insert(names->end(), aliases.begin(), aliases.end());
    }
    return 0;
}

ProbeTool::ProbeTool(CreateParam* param, ProbeToolPlugin& descriptor)
    : CCamera(param), log(descriptor.log), createsNodes(descriptor.createsNodes),
      initResult(descriptor.initResult), onCreateResult(descriptor.onCreateResult) {
    ++log->made;
    ++log->live;
}

ProbeTool::~ProbeTool() {
    logCall("destroyed");
    --log->live;
}

int ProbeTool::init() {
    logCall("init");
    host->registerProperty("Steering", unidevice::Control::TYPE_FINITE);
    return initResult;
}

int ProbeTool::onCreate() {
    logCall("onCreate");
    if (createsNodes) {
        body = host->createCamera("body", nullptr, this);
        marker = host->createHelper("marker", body, util::CMesh(), this);
    }
    return onCreateResult;
}

int ProbeTool::onSave() {
    logCall("onSave");
    host->storeDataChunk(name.data(), static_cast<unsigned int>(name.size()));
    return 0;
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
