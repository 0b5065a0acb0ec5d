#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/componentinterface/Graph.h"
#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui::component::qt {
class Graph;
}

namespace kiv::gui::component {

// The graph's curves and boundary. The layout element gives the boundary in the attributes
// boundary_left, boundary_right, boundary_top and boundary_bottom, and the curves as "curve"
// children; what differs from the defaults is written back, with the layout's curves. The
// drawing, and so the pixel positions, belong to the widget.
class Graph : public StdComponent, public componentinterface::Graph {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Graph> {
    public:
        Factory();
    };

    explicit Graph(const util::xml::Element& element);

    std::string getType() const override;
    // Empty: the graph sends only the messages every component sends.
    MessageSpace getReservedMessageSpace() const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    int getCurves() const override;
    Curve* getCurve(int index) override;
    const Curve* getCurve(int index) const override;
    int insertCurve(const Curve& curve, int index) override;
    void removeCurve(int index) override;
    void clearCurves() override;
    // Nothing to show without a widget.
    void updateGraph() override;
    void setBoundary(const Boundary& newBoundary) override;
    Boundary getBoundary() const override;

protected:
    bool isCurveIndex(int index) const;

    std::vector<Curve> curves;
    Boundary boundary;
};

} // namespace kiv::gui::component
