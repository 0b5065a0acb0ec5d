#pragma once

#include "sdk/CCamera.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/CInterface.h"

#include "kiv/unidevice/Control.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core::test {

// What the tool objects of probe descriptors did, shared with the test that outlives them.
struct ProbeLog {
    // "<call> <instance name>" for init, onCreate, onSave, afterCreate and destroyed, and the node
    // events.
    std::vector<std::string> calls;
    int made = 0;
    int live = 0;
    // Called with the instance name when a tool gets the after-create event.
    std::function<void(const std::string&)> onAfterCreate;
};

// A tool for the core's tests: its descriptor is configured by the test, and its objects log
// their calls, register their inputs (by default "Steering"), create a camera "body" with a helper "marker" below
// it through their host (a box of 12 triangles), log their nodes' events and store their name as
// save data.
class ProbeToolPlugin : public CCameraPlugin {
public:
    ProbeToolPlugin(const std::string& name, std::shared_ptr<ProbeLog> log)
        : name(name), log(std::move(log)) {}

    CCamera* create(CCamera::CreateParam* param) override;
    std::string getName() override { return name; }
    std::string getFilename() override { return filename.empty() ? name : filename; }
    std::string getTooltips() override { return "Probe tool"; }
    std::string getCategory() override { return category; }
    std::string getAboutText() override { return aboutText; }
    std::vector<int> getExtensions() override;
    // Appends the aliases for the aliases extension.
    std::intptr_t execute(int code, void* argument) override;

    std::string name;
    std::shared_ptr<ProbeLog> log;
    std::string filename;
    std::string category = "Accessory";
    std::string aboutText;
    std::vector<std::string> aliases;
    // The name and accepted control types of each input, in registration order.
    std::vector<std::pair<std::string, int>> inputs{{"Steering", unidevice::Control::TYPE_FINITE}};
    bool hidden = false;
    bool createsObjects = true;
    bool createsNodes = true;
    int initResult = 0;
    int onCreateResult = 0;
};

class ProbeTool : public CCamera, public CInterface::Callback {
public:
    ProbeTool(CreateParam* param, ProbeToolPlugin& descriptor);

    int init() override;
    int onCreate() override;
    // A tool restored from saved state finds its nodes again by their names.
    int onLoad() override;
    int onSave() override;
    // Logs the after-create event; writes 0.5 into a published control it is asked to compute.
    std::intptr_t execute(int code, void* argument) override;
    // Log "onNodeCreate <node name> <instance name>" and likewise "onNodeDelete".
    void onNodeCreate(CNode* node) override;
    void onNodeDelete(CNode* node) override;
    // The marker only dresses the body: the tool goes on and reopens without it.
    bool goesOnWithout(CNode* node) override { return node == marker; }

    CNode* body = nullptr;
    CNode* marker = nullptr;

protected:
    ~ProbeTool() override;

private:
    void logCall(const std::string& call) { log->calls.push_back(call + " " + name); }

    std::shared_ptr<ProbeLog> log;
    std::vector<std::pair<std::string, int>> inputs;
    bool createsNodes;
    int initResult;
    int onCreateResult;
};

} // namespace kiv::mrl::core::test
