#pragma once

#include "kiv/gui/Background.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::testkind {

// A background of type "probe" that paints nothing and can report its own destruction.
class ProbeBackground : public Background {
public:
    class Factory : public Background::Factory {
    public:
        std::string getName() const override { return "probe"; }
        bool isThisMe(const util::xml::Element& element) const override;
        Background* createInstance(const util::xml::Element& element) override;
    };

    // `destroyed`, when given, is set once the background is destroyed.
    explicit ProbeBackground(std::string shade, bool* destroyed = nullptr);
    ~ProbeBackground() override;

    void paint(Component*) override {}
    util::xml::Element serialize() const override;

private:
    std::string shade;
    bool* destroyed;
};

} // namespace kiv::gui::testkind
