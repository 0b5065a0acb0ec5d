/*
 * Carries a rig's step count and gears in a custom data element, and lays a chain from such an
 * element. execute answers the host's codes: one hands out getCustomData's result, one stores an
 * incoming element in customData, and AfterCreate runs buildTemplateChain. The element must
 * therefore be stored before AfterCreate, or no chain is built.
 */
#include "utility/viduvaziziv/CViduvaZizivObject.h"
#include "utility/viduvaziziv/CViduvaZizivSaveData.h"

#include "sdk/ExtensionCode.h"

#include <algorithm>
#include <cstdlib>

namespace kiv::mrl::addon {

namespace {

// The decimal count at the start of the text, leading blanks skipped, held to 0..mostSteps.
int stepCountOf(const std::string& text) {
    // Text without digits gives 0, "12abc" gives 12, "-4" is raised to 0, and a number too large
    // for long saturates and is then cut to 1000.
    const long count = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(count, 0L, static_cast<long>(viduvaziziv::mostSteps)));
}

} // namespace

std::intptr_t CViduvaZizivObject::execute(int code, void* argument) {
    if (code == ExtensionCode::GetCustomData && argument) {
        *static_cast<util::xml::Element*>(argument) = getCustomData();
    } else if (code == ExtensionCode::SetCustomData && argument) {
        customData = *static_cast<const util::xml::Element*>(argument);
    } else if (code == ExtensionCode::AfterCreate) {
        buildTemplateChain();
    }
    return 0;
}

std::vector<int> CViduvaZizivObject::getExtensions() {
    return {ExtensionCode::GetCustomData, ExtensionCode::SetCustomData};
}

util::xml::Element CViduvaZizivObject::getCustomData() const {
    util::xml::Element data = util::xml::Tag("customdata");
    // Without a chain no count is written, and buildTemplateChain does nothing for an element that
    // lacks one.
    if (chainExist && chain) {
        data << util::xml::TagWithData("nrSteps", std::to_string(chain->steps.size()));
    }
    for (std::size_t index = 1; index < gears.size(); ++index) {
        util::xml::Element gear = util::xml::Tag("gear");
        gear << util::xml::TagWithData("name", gears[index]->name);
        if (!gears[index]->innerGear) {
            gear << util::xml::Tag("outer");
        }
        data << gear;
    }
    return data;
}

void CViduvaZizivObject::buildTemplateChain() {
    if (customData.findCount("nrSteps") == 0 || restoredFromSave) {
        return;
    }
    nrSteps = stepCountOf(customData.find("nrSteps", 0).getText());
    // For a count of 3 this removes step0, step1 and step2 before createChain runs.
    for (int index = 0; index < nrSteps; ++index) {
        host->destroy(host->getNode("step" + std::to_string(index)), nullptr);
    }
    chain = createChain(0.0);
    chainExist = true;
}

} // namespace kiv::mrl::addon
