/*
 * Provides a tool with a fixed configuration panel: PanelProbePlugin creates the instances,
 * PanelProbe::init lays out their panel, and PanelProbeLibrary registers the descriptor in a
 * library of its own.
 */
#include "PanelProbe.h"

#include "runtime/Plugin.h"

namespace kiv::mrl::core::test {

CCamera* PanelProbePlugin::create(CCamera::CreateParam* param) {
    return new PanelProbe(param, *this);
}

int PanelProbe::init() {
    const int result = ProbeTool::init();
    host->beginConfig();
    host->beginGroup("A", "");
    // The controls get the addresses of the instance's members.
    host->addSpinner("Width", "The width", &width, 0, 100, 1, 0, false, nullptr, nullptr);
    host->addSpinner("Height", "The height", &height, 0, 100, 1, 0, false, nullptr, nullptr);
    host->endGroup();
    host->beginGroup("B", "");
    host->endGroup();
    host->beginGroup("C", "");
    host->addCheckbox("Lit", "Whether it is lit", &lit, nullptr);
    // "D" begins before "C" has ended and so nests in it; the two endGroup calls below close "D"
    // first, then "C".
    host->beginGroup("D", "");
    host->addTextbox("Caption", "The caption", &caption, nullptr);
    host->endGroup();
    host->endGroup();
    host->endConfig();
    return result;
}

PanelProbeLibrary::PanelProbeLibrary()
    : library(new Library(nullptr, "PanelProbes")), descriptor(new PanelProbePlugin(log)) {
    Plugin::instanciate(library, descriptor);
}

// The library takes its tools and their instances down first.
PanelProbeLibrary::~PanelProbeLibrary() {
    library->destroyMe();
    descriptor->destroyMe();
}

} // namespace kiv::mrl::core::test
