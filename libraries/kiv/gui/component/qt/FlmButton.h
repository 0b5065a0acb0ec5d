#pragma once

#include "kiv/gui/component/FlmButton.h"
#include "kiv/gui/component/qt/OwnPainting.h"
#include "kiv/gui/component/qt/WidgetAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QPixmap>
#include <QToolButton>

#include <array>
#include <string>

namespace kiv::gui::component::qt {

class FloatingMenu;

using FlmButtonBase = WidgetAdapter<OwnPainting<QToolButton>, component::FlmButton>;

// The menu button's QToolButton. A click reports like a push button; pressing and holding opens
// the floating menu that carries the first child component.
class FlmButton : public FlmButtonBase {
    Q_OBJECT

public:
    explicit FlmButton(const util::xml::Element& element);

    void setLabel(const std::string& newLabel) override;

    void hideMenu() const override;
    // Stores the path and loads the image; a path that does not load keeps the image held.
    void setImagePath(int index, const std::string& path) override;
    void clearImages() override;
    bool hasImages() const override;

    // A new first child gets a new floating menu. The menu replaced stays a Qt child of the
    // button until the button goes.
    void onChildPostAttach(Component* child, int index) override;
    // The button has no menu from then on.
    void onChildPostDetach(Component* child, int index) override;

public slots:
    void isPressed();
    void isReleased();
    void isClicked(bool checked);

protected:
    // Reloads the images with the bracketed keys valid now and starts the menu's content.
    void startContent() override;
    void stopContent() override;
    void paintContent(QPaintEvent* event) override;

private:
    FloatingMenu* createMenu(QWidget* content);
    // The widget of the first child, or null without children.
    QWidget* createMenuComponent() const;
    // The hover image stands in for the default one only when it is loaded, so the button keeps
    // its size.
    const QPixmap& stateImage() const;

    std::array<QPixmap, imageCount> images;
};

} // namespace kiv::gui::component::qt
