#pragma once

#include "kiv/gui/component/Dialog.h"
#include "kiv/gui/component/qt/PaddedContainerAdapter.h"
#include "kiv/util/xml/Element.h"

#include <QByteArray>
#include <QDialog>

#include <string>

class QCloseEvent;
class QEvent;
class QKeyEvent;

namespace kiv::gui::component::qt {

// The top-level window of a layout: a QDialog whose one child fills the client area inside the
// padding. It runs modally in two ways, comes back with the geometry it had when it was last
// stopped or closed, and reports Ctrl+Z and Ctrl+Y as the undo and redo shortcuts.
class Dialog : public PaddedContainerAdapter<QDialog, component::Dialog> {
    Q_OBJECT

public:
    explicit Dialog(const util::xml::Element& element);

    // The window title, as UTF-8.
    void setLabel(const std::string& newLabel) override;
    // World coordinates of the descendants start in the window.
    bool hasClientSpace() const override;
    Coordinate getClientSize() const override;
    // Shows the window whatever the visible flag says.
    void start() override;
    // Saves the geometry in any case. During a modal run it only ends the run; the full stop
    // follows when the run's owner ends it.
    void stop() override;

    // Shows a visible window again after the new flags hid it.
    void setTopmost(bool newTopmost) override;
    bool isModal() const override;
    int startModal() override;
    void stopModal(int result) override;
    void startModalNoHold() override;
    void stopModalNoHold() override;
    void processModalEvents() override;
    void setMaximizedButton(bool shown) override;
    void setMinimizedButton(bool shown) override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    void bringToFront() override;
    // The window is raised by setTopmost instead.
    void raise() override;
    // The window's limits follow its layout only while the layout holds the child's widget.
    void onChildPreStart(Component* child) override;
    void onChildPostStop(Component* child) override;

    // True when the minimum and the maximum size are equal in both dimensions.
    bool isFixed() const;
    // True pins the window to its current size; false lifts the limits again.
    void setFixed(bool fixed);

protected:
    bool event(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applyTitleBarFlags();
    void startLayout();
    void followLayoutLimits();

    QByteArray savedGeometry;
    bool firstStart = true;
};

} // namespace kiv::gui::component::qt
