#pragma once

#include "ProbeTool.h"

#include "runtime/Library.h"

#include <memory>
#include <string>

namespace kiv::mrl::core::test {

// The tool whose panel the configuration window's cases show: the groups "A" (two spinners), "B"
// (empty) and "C" (a check box and the group "D" holding a text box).
inline const std::string panelTool = "Panel Probe";

class PanelProbePlugin : public ProbeToolPlugin {
public:
    explicit PanelProbePlugin(std::shared_ptr<ProbeLog> log) : ProbeToolPlugin(panelTool, std::move(log)) {}

    CCamera* create(CCamera::CreateParam* param) override;
};

class PanelProbe : public ProbeTool {
public:
    PanelProbe(CreateParam* param, PanelProbePlugin& descriptor) : ProbeTool(param, descriptor) {}

    int init() override;

    double width = 1;
    double height = 2;
    bool lit = false;
    std::string caption = "none";
};

// The panel tool in a library of its own for as long as the object lives.
class PanelProbeLibrary {
public:
    PanelProbeLibrary();
    PanelProbeLibrary(const PanelProbeLibrary&) = delete;
    PanelProbeLibrary& operator=(const PanelProbeLibrary&) = delete;
    ~PanelProbeLibrary();

private:
    std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
    Library* library;
    PanelProbePlugin* descriptor;
};

} // namespace kiv::mrl::core::test
