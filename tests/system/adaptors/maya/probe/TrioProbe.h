#pragma once

#include "ProbeTool.h"

namespace kiv::mrl::adaptor::maya::test {

// A probe tool with three nodes: the probe's camera "body" with its helper "marker", and a second
// helper "tail" below the marker.
class TrioProbe : public core::test::ProbeTool {
public:
    using ProbeTool::ProbeTool;

    int onCreate() override;
    int onLoad() override;

    CNode* tail = nullptr;
};

class TrioProbePlugin : public core::test::ProbeToolPlugin {
public:
    using ProbeToolPlugin::ProbeToolPlugin;

    CCamera* create(CCamera::CreateParam* param) override { return new TrioProbe(param, *this); }
};

} // namespace kiv::mrl::adaptor::maya::test
