#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/AlignedKind.h"
#include "kiv/gui/componentinterface/Label.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Label;
}

namespace kiv::gui::component {

// The label's state as its layout element gives it. The text is the component's label: the
// element's text content, else its "label" attribute, and it is written back as content.
class Label : public StdComponent, public AlignedKind<componentinterface::Label> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Label> {
    public:
        Factory();
    };

    explicit Label(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    Style getStyle() const override;
    void setStyle(Style newStyle) override;
    void wrap(bool newWrapping) override;
    bool isWrapping() const override;
    void setInteraction(int newInteraction) override;
    int getInteraction() const override;
    std::string getImagePath() const override;
    void setImagePath(const std::string& path) override;

protected:
    Style frameStyle = StylePlain;
    bool wrapping = true;
    int interaction = 0;
    std::string imagePath;
    // Set by the widget once it has loaded the image path; a start loads it while this is false.
    bool imageApplied = false;
};

} // namespace kiv::gui::component
