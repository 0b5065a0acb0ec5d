#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/Progressbar.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Progressbar;
}

namespace kiv::gui::component {

// A progress bar reads only the common attributes and writes nothing of its own: the fraction
// shown is run-time state.
class Progressbar : public StdComponent, public componentinterface::Progressbar {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Progressbar> {
    public:
        Factory();
    };

    explicit Progressbar(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    void* _getInterfacePtr() override;

    float getValue() const override;
    void setValue(float newFraction) override;

protected:
    // The last fraction given to setValue.
    float fraction = 0.0F;
};

} // namespace kiv::gui::component
