#pragma once

#include "kiv/gui/background/Gradient_Linear.h"
#include "kiv/util/xml/Element.h"

#include <vector>

namespace kiv::gui::background::qt {

// The linear gradient painted with Qt. Stops are kept in the order given, including those Qt
// ignores when it paints (positions outside 0..1), so that writing back loses none.
class Gradient_Linear : public background::Gradient_Linear {
public:
    // Reads the line, spread, coordinate mode and every direct "color" child as a stop.
    explicit Gradient_Linear(const util::xml::Element& element);

    void useRelativeCoordinates(bool relative) override;
    void setSpread(Spread newSpread) override;
    void addColor(float position, int red, int green, int blue, int alpha) override;
    void clearColors() override;
    void setOrientation(float newStartX, float newStartY, float newEndX, float newEndY) override;
    void paint(Component* component) override;
    // The line always; spread and coordinate mode only when not the defaults; then the stops.
    util::xml::Element serialize() const override;

private:
    void readStop(const util::xml::Element& stop);

    std::vector<float> positions;
    // Four per stop: red, green, blue, alpha.
    std::vector<int> colors;
    float startX = 0.0f;
    float startY = 0.5f;
    float endX = 1.0f;
    float endY = 0.5f;
    Spread spread = pad;
    bool relativeCoordinates = true;
};

} // namespace kiv::gui::background::qt
