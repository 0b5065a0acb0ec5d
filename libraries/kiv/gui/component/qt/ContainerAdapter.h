#pragma once

#include "kiv/gui/Component.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"

namespace kiv::gui::component::qt {

// A kind that holds children in a box layout: a starting child's widget goes into the layout at
// the child's index, a stopped child's widget leaves it.
template <typename Widget, typename Kind> class ContainerAdapter : public WidgetAdapter<Widget, Kind> {
public:
    using WidgetAdapter<Widget, Kind>::WidgetAdapter;

    void onChildPreStart(Component* child) override { this->insertChildWidget(child); }
    void onChildPostStop(Component* child) override { this->removeChildWidget(child); }
};

} // namespace kiv::gui::component::qt
