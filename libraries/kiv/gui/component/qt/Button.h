#pragma once

#include "kiv/gui/component/Button.h"
#include "kiv/gui/component/qt/OwnPainting.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QPixmap>
#include <QPushButton>

#include <array>
#include <string>

namespace kiv::gui::component::qt {

using ButtonBase = WidgetAdapter<OwnPainting<QPushButton>, component::Button>;

// The button's QPushButton. It reports presses, releases and clicks; a click first moves its face
// on to the next child component. It paints its flat colour and its state images itself.
class Button : public ButtonBase {
    Q_OBJECT

public:
    explicit Button(const util::xml::Element& element);

    void setLabel(const std::string& newLabel) override;

    // Stores the path and loads the image; a path that does not load keeps the image held.
    void setImagePath(int index, const std::string& path) override;
    void clearImages() override;
    bool hasImages() const override;
    void setToggable(bool newToggable) override;
    void setToggled(bool toggled) override;
    bool isToggled() const override;
    void setDefault() override;
    bool isDefault() const override;

public slots:
    void isPressed();
    void isReleased();
    // Shows the next child, then reports the click; the checked state is read with isToggled.
    void isClicked(bool checked);

protected:
    // Reloads the images with the bracketed keys valid now and starts the child on show.
    void startContent() override;
    void paintContent(QPaintEvent* event) override;

private:
    void showFirstChild();
    void showNextChild();
    // Whether the child's widget sits in this button's layout, so that showing it cannot open it
    // as a window of its own.
    bool holdsWidgetOf(const Component* child) const;
    const Rgba& flatColorNow() const;
    // The image of the current state, or the state's base image when that one is missing, so the
    // button keeps its size.
    const QPixmap& stateImage() const;

    // The child on show, while the button has children.
    int shownChild = 0;
    std::array<QPixmap, imageCount> images;
};

} // namespace kiv::gui::component::qt
