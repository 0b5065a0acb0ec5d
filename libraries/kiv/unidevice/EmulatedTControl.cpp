#include "kiv/unidevice/EmulatedTControl.h"

#include "kiv/unidevice/EmulatedTrinaryDevice.h"

#include <algorithm>

namespace kiv::unidevice {

namespace {

constexpr double emulatedThreshold = 0.1;
const char* const controlName = "control";
const char* const roleAttribute = "te_direction";
const char* const positiveRole = "positive";
const char* const negativeRole = "negative";

// The source as the user knows it: its device, numbered when it is not the first of its name,
// then the source's own description.
std::string describe(const Control& source) {
    std::string text;
    if (source.device) {
        text = source.device->name;
        if (source.device->index != 0)
            text += "(" + std::to_string(source.device->index) + ")";
        text += ":";
    }
    return text + source.description;
}

void appendSource(util::xml::Element& identity, const Control* source, const char* role) {
    if (!source)
        return;
    util::xml::Element sourceIdentity = source->getIdentifier();
    sourceIdentity.attribute(roleAttribute) = role;
    identity << sourceIdentity;
}

void appendSources(util::xml::Element& identity, const Control* positive, const Control* negative) {
    appendSource(identity, positive, positiveRole);
    appendSource(identity, negative, negativeRole);
}

} // namespace

EmulatedTControl::EmulatedTControl(EmulatedTrinaryDevice* emulator, Control* positive, Control* negative)
    : Control(emulator, TYPE_TRINARY, emulatedThreshold), positive(positive), negative(negative) {
    name = controlName;
    description = "emulated control (" + describe(*positive) + ", " + describe(*negative) + ")";
    positive->addTarget(this);
    negative->addTarget(this);
}

EmulatedTControl::~EmulatedTControl() {
    if (positive)
        positive->removeTarget(this);
    if (negative)
        negative->removeTarget(this);
}

util::xml::Element EmulatedTControl::getIdentifier() const {
    util::xml::Element identity = Control::getIdentifier();
    appendSources(identity, positive, negative);
    return identity;
}

bool EmulatedTControl::isThisMe(const util::xml::Element& identity) const {
    if (!positive || !negative || !Control::isThisMe(identity))
        return false;
    if (identity.findCount(controlName) != 2)
        return false;
    bool positiveMatched = false;
    bool negativeMatched = false;
    for (int child = 0; child < 2; ++child) {
        const util::xml::Element& source = identity.find(controlName, child);
        const std::string role = source.attribute(roleAttribute);
        if (role == positiveRole)
            positiveMatched = positiveMatched || positive->isThisMe(source);
        else if (role == negativeRole)
            negativeMatched = negativeMatched || negative->isThisMe(source);
    }
    return positiveMatched && negativeMatched;
}

double EmulatedTControl::get() const {
    if (!positive || !negative)
        return 0.0;
    return positive->get() - negative->get();
}

void EmulatedTControl::controlDestroyed(Control* control) {
    if (control == positive)
        positive = nullptr;
    if (control == negative)
        negative = nullptr;
}

int EmulatedTControl::identityDepth() const {
    int deepestSource = 0;
    for (const Control* source : {positive, negative})
        if (source)
            deepestSource = std::max(deepestSource, identityDepthOf(*source));
    return 1 + deepestSource;
}

util::xml::Element EmulatedTControl::identityOf(const EmulatedTrinaryDevice& emulator,
                                                const Control* positive, const Control* negative) {
    util::xml::Element identity = emulator.getIdentifier();
    identity.attribute("type") = controlName;
    identity.attribute("index") = "0";
    appendSources(identity, positive, negative);
    return identity;
}

int EmulatedTControl::identityDepthOf(const Control& control) {
    const auto* emulated = dynamic_cast<const EmulatedTControl*>(&control);
    return emulated ? emulated->identityDepth() : 1;
}

} // namespace kiv::unidevice
