#pragma once

#include "kiv/gui/ComponentFactory.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/PaddedKind.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::gui::component::qt {
class Dialog;
}

namespace kiv::gui::component {

// The top-level window of a layout: its title-bar settings, its padding and its one child, read
// from the "dialog" element and written back. The modal runs and the window state belong to the
// widget.
class Dialog : public StdComponent, public PaddedKind<componentinterface::Dialog> {
public:
    // Builds the widget of the kind, so it is defined beside the widget.
    class Factory : public ComponentFactory<qt::Dialog> {
    public:
        Factory();
    };

    // Keeps the first child element the registry builds and reads no further.
    explicit Dialog(const util::xml::Element& element);

    std::string getType() const override;
    MessageSpace getReservedMessageSpace() const override;
    // Always empty: a window shows no tooltip of its own. The text stays stored.
    std::string getToolTip() const override;
    // Limits the size, then lets the child limit the client area, then limits again.
    Coordinate limitSize(const Coordinate& wanted) const override;
    util::xml::Element serialize() const override;
    void* _getInterfacePtr() override;

    void setTopmost(bool newTopmost) override;
    bool isTopmost() const override;
    bool isModal() const override;
    bool hasMaximizedButton() const override;
    bool hasMinimizedButton() const override;
    bool hasCloseButton() const override;
    void setMaximizedButton(bool shown) override;
    void setMinimizedButton(bool shown) override;
    void setCloseButton(bool shown) override;
    void bringToFront() override;

protected:
    bool topmost = false;
    bool titleBar = true;
    bool maximizeButton = false;
    bool minimizeButton = false;
    bool modal = false;
    bool closeButton = true;
    // May hold bracketed keys, replaced through parseString each time the icon is loaded.
    std::string iconPath;

private:
    void readFlags(const util::xml::Element& element);
    void writeFlags(util::xml::Element& element) const;
};

} // namespace kiv::gui::component
