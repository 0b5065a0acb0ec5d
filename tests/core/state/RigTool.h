#pragma once

#include "sdk/CCamera.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/CInterface.h"

#include "kiv/util/xml/Element.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// What the rig tools did, shared with the test that outlives them: "<call> <instance name>".
struct RigLog {
    std::vector<std::string> calls;
    // The custom data each tool object was handed, in order of creation.
    std::vector<util::xml::Element> customData;
};

// A tool with everything the saved state carries: inputs "Steering" and "Throttle", a panel (an
// input-driven spinner "Speed", a group with the check box "Lights", the combo box "Mode", a
// button), a published output "Level", custom data, a camera "body" with a helper "marker" below
// it, and save data in a DataChunk that onLoad reads back. Results of init, onCreate, onLoad and
// onSave come from the descriptor.
class RigToolPlugin : public CCameraPlugin {
public:
    RigToolPlugin(const std::string& name, std::shared_ptr<RigLog> log) : name(name), log(std::move(log)) {}

    CCamera* create(CCamera::CreateParam* param) override;
    std::string getName() override { return name; }
    std::string getFilename() override { return name; }
    std::string getTooltips() override { return "Rig"; }
    std::string getCategory() override { return "Vehicle"; }
    std::string getAboutText() override { return {}; }

    std::string name;
    std::shared_ptr<RigLog> log;
    bool publishesLevel = false;
    bool createsNodes = true;
    int initResult = 0;
    int onCreateResult = 0;
    int onLoadResult = 0;
    int onSaveResult = 0;
};

class RigTool : public CCamera, public CInterface::Callback {
public:
    RigTool(CreateParam* param, RigToolPlugin& descriptor);

    int init() override;
    int onCreate() override;
    int onLoad() override;
    int onSave() override;
    void onStart(double t) override;
    void onFrame(double t) override;
    void onEnd(double t) override;
    // Custom data both ways and the value of the published output.
    std::intptr_t execute(int code, void* argument) override;

    double speed = 10;
    bool lights = false;
    std::string mode = "Road";
    // What the property "Steering" read at the last frame.
    double steering = 0;
    // The save data read back by onLoad.
    double loadedSpeed = -1;
    CNode* body = nullptr;
    CNode* marker = nullptr;
    CInterface::ComboUpdater* modes = nullptr;

private:
    void logCall(const std::string& call) { descriptor.log->calls.push_back(call + " " + name); }

    RigToolPlugin& descriptor;
};

} // namespace kiv::mrl::core::test
