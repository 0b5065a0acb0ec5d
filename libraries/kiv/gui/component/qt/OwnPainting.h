#pragma once

#include <QPaintEvent>

namespace kiv::gui::component::qt {

// A Qt widget whose own painting the kind draws itself: the adapter paints the background, then
// this widget's painting, which is the kind's paintContent, then the highlight.
template <typename QtWidget> class OwnPainting : public QtWidget {
protected:
    // Draws what QtWidget would draw in its paint event.
    virtual void paintContent(QPaintEvent* event) = 0;

    void paintEvent(QPaintEvent* event) override { paintContent(event); }
};

} // namespace kiv::gui::component::qt
