/*
 * A camera tool for the state tests that logs most of its callbacks and exercises its host in
 * them. The init callback declares the inputs and the panel, onCreate makes two nodes or onLoad
 * finds them again, and onSave and onLoad carry the speed through a data chunk. The plugin object
 * it keeps a reference to holds the switches and return values a test sets, so it must outlive the
 * tool.
 */
#include "RigTool.h"

#include "sdk/ControlCreateParam.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Control.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/DataChunk.h"

#include <cstring>

namespace kiv::mrl::core::test {

CCamera* RigToolPlugin::create(CCamera::CreateParam* param) {
    return new RigTool(param, *this);
}

RigTool::RigTool(CreateParam* param, RigToolPlugin& descriptor) : CCamera(param), descriptor(descriptor) {}

int RigTool::init() {
    logCall("init");
    // The order fixes the indices: Steering is 0, Throttle 1, and the Speed spinner's own input
    // follows as 2.
    host->registerProperty("Steering", unidevice::Control::TYPE_FINITE);
    host->registerProperty("Throttle", unidevice::Control::TYPE_FINITE);
    host->beginConfig();
    host->addSpinner("Speed", "Top speed", &speed, 0, 1000, 1, 0, true, nullptr, this);
    host->beginGroup("Look", "");
    host->addCheckbox("Lights", "", &lights, this);
    host->endGroup();
    modes = host->addCombo("Mode", "", {"Road", "Track"}, &mode, this);
    host->addButton("Reset", "", this);
    host->endConfig();
    if (descriptor.publishesLevel) {
        ControlCreateParam level;
        level.name = "Level";
        level.type = unidevice::Control::TYPE_FINITE;
        host->execute(ExtensionCode::PublishControl, &level);
    }
    return descriptor.initResult;
}

int RigTool::onCreate() {
    logCall("onCreate");
    if (descriptor.createsNodes) {
        // The body comes first because the marker is created with it as an argument.
        body = host->createCamera("body", nullptr, this);
        marker = host->createHelper("marker", body, util::CMesh(), this);
    }
    return descriptor.onCreateResult;
}

int RigTool::onLoad() {
    logCall("onLoad");
    unsigned int length = 0;
    const auto* bytes = static_cast<const unsigned char*>(host->getDataChunk(&length));
    const util::DataChunk record(bytes, length);
    const util::DataChunk& saved = record["speed"];
    // A payload of any other size leaves loadedSpeed as it was. The copy goes by bytes, as the
    // payload need not be aligned for a number.
    if (saved.payload.size() == sizeof(loadedSpeed)) {
        std::memcpy(&loadedSpeed, saved.payload.data(), sizeof(loadedSpeed));
    }
    body = host->getNode("body");
    marker = host->getNode("marker");
    return descriptor.onLoadResult;
}

int RigTool::onSave() {
    logCall("onSave");
    // A save told to fail returns before anything is stored.
    if (descriptor.onSaveResult != 0) {
        return descriptor.onSaveResult;
    }
    util::DataChunk record("rig", nullptr, 0);
    record << util::DataChunk("speed", &speed, sizeof(speed));
    int size = 0;
    const unsigned char* image = record.serialize(size);
    host->storeDataChunk(image, static_cast<unsigned int>(size));
    return 0;
}

void RigTool::onStart(double t) {
    logCall("onStart " + std::to_string(t));
}

void RigTool::onFrame(double) {
    // Read after the input's response: a raw 1 with multiplier 2 arrives as 2. Each frame
    // overwrites the last.
    steering = host->getProperty("Steering")->get();
}

void RigTool::onEnd(double t) {
    logCall("onEnd " + std::to_string(t));
}

std::intptr_t RigTool::execute(int code, void* argument) {
    switch (code) {
    case ExtensionCode::GetCustomData: {
        util::xml::Element data = util::xml::Tag("customdata");
        // The answer is written into the caller's element, so the argument must point to one.
        data << util::xml::TagWithData("gear", 3);
        *static_cast<util::xml::Element*>(argument) = data;
        return 0;
    }
    case ExtensionCode::SetCustomData:
        descriptor.log->customData.push_back(*static_cast<util::xml::Element*>(argument));
        return 1;
    case ExtensionCode::ComputeControl:
        // A speed of 50 gives 0.5; the spinner's maximum, 1000, gives 10.
        static_cast<unidevice::Control*>(argument)->setValue(speed / 100);
        return 0;
    default:
        return 0;
    }
}

} // namespace kiv::mrl::core::test
