#pragma once

#include "sdk/CCamera.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/CInterface.h"
#include "sdk/CUndo.h"

#include <string>
#include <vector>

namespace kiv::mrl::test {

// A tool object that records the panel events it receives.
class ProbeCamera : public CCamera, public CInterface::Callback {
public:
    explicit ProbeCamera(CreateParam* param) : CCamera(param) {}

    void onEvent(const std::string& label) override { events.push_back(label); }

    std::vector<std::string> events;
};

// A descriptor with a settable name and version that makes ProbeCamera objects.
class ProbePlugin : public CCameraPlugin {
public:
    explicit ProbePlugin(const std::string& name = "Probe", int version = 0) : name(name), version(version) {}

    CCamera* create(CCamera::CreateParam* param) override { return new ProbeCamera(param); }
    std::string getName() override { return name; }
    std::string getTooltips() override { return "Probe tool"; }
    std::string getCategory() override { return "Utility"; }
    // 0 keeps the SDK's default version.
    int getVersion() override { return version ? version : CCameraPlugin::getVersion(); }

private:
    std::string name;
    int version;
};

// An undo record that reports its calls and its destruction into a shared log.
class ProbeUndo : public CUndo {
public:
    ProbeUndo(std::vector<std::string>& log, const std::string& name) : log(log), name(name) {}
    ~ProbeUndo() override { log.push_back("destroyed " + name); }

    void undo(bool first) override { log.push_back((first ? "undo " : "reapply ") + name); }
    void redo() override { log.push_back("redo " + name); }

private:
    std::vector<std::string>& log;
    std::string name;
};

} // namespace kiv::mrl::test
