#pragma once

#include "kiv/unidevice/Device.h"
#include "kiv/unidevice/EmulatedTControl.h"

#include <memory>
#include <vector>

namespace kiv::unidevice {

// The device of every emulated trinary control: a pair of controls, one pushing towards +1 and one
// towards -1, acting as one -1 .. +1 control. Emulated controls accumulate, one per distinct
// ordered pair, and are never offered by detection.
class EmulatedTrinaryDevice : public Device {
public:
    static constexpr const char* NAME = "TrinaryEmulator";
    // How many levels of control identities an emulated control's identity may nest, its own
    // included. Deeper identities from a profile name nothing, so that a crafted profile cannot
    // make lookups recurse without end.
    static constexpr int maxIdentityDepth = 4;

    // Creates the emulator; the registry owns it from then on.
    static void loadEmulator();

    EmulatedTrinaryDevice();
    ~EmulatedTrinaryDevice() override;

    // The emulated control for that ordered pair: the existing one whose identity the pair names,
    // or a new one. Null when either source is null or the new control would nest deeper than
    // maxIdentityDepth.
    Control* addControl(Control* positive, Control* negative);
    // An existing emulated control the identity names, or one built from the two source controls
    // the identity names when the registry finds both; null otherwise.
    Control* find(const util::xml::Element& identity) override;

    int numControls() const override;
    Control* getControl(int position) override;
    bool update(void* data) override;
    // Takes the present values as the previous ones; never ready, as nothing here is detected.
    bool prepareDetect(void* data) override;
    Control* detect(const std::vector<Control*>* excluded, void* data) override;
    void clear() override;

private:
    std::vector<std::unique_ptr<EmulatedTControl>> controls;
};

} // namespace kiv::unidevice
