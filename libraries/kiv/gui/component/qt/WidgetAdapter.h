#pragma once

#include "kiv/gui/Background.h"
#include "kiv/gui/Component.h"
#include "kiv/gui/StdComponent.h"
#include "kiv/gui/component/qt/PopupMenu.h"
#include "kiv/gui/qt/Application.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"
#include "kiv/util/xml/Element.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QResizeEvent>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace kiv::gui::component::qt {

// The Qt side that every component kind shares: the object is at once the kind's Qt widget
// (`Widget`) and its toolkit-neutral component (`Kind`, built on StdComponent). The component
// keeps the state and sends the messages; this class makes the widget follow that state and turns
// the widget's events into the component's messages.
//
// A kind derives from it, adds its own start and stop work in startContent and stopContent, and
// overrides what it does differently (setLabel, for one, is the kind's own). Containers derive
// from ContainerAdapter, which places the children's widgets in their box layout.
template <typename Widget, typename Kind> class WidgetAdapter : public Widget, public Kind {
public:
    using Coordinate = Component::Coordinate;

    // Qt's largest widget size; larger sizes are clamped before they reach Qt.
    static constexpr std::int32_t largestWidgetSize = 16777215;

    // The widget starts hidden, without a parent, in the toolkit's font, with the component's stored tooltip
    // (a kind may answer another through getToolTip), size limits, enabled state and style sheet.
    explicit WidgetAdapter(const util::xml::Element& element) : Widget(), Kind(element) {
        setToolTip(this->StdComponent::getToolTip());
        Widget::hide();
        setMinSize(this->getMinSize());
        setMaxSize(this->getMaxSize());
        // Only the widget follows the component's own flag here: the children built from the
        // layout keep the enabled state their own elements gave them.
        Widget::setEnabled(this->StdComponent::enabled);
        Widget::setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        Widget::setFont(gui::qt::toolkitFont());
        if (!this->StdComponent::style.empty()) {
            Widget::setStyleSheet(QString::fromStdString(this->StdComponent::style));
        }
    }

    // The children go first, last first, while this widget and component are whole, so that no
    // event of a child's teardown reaches a half-destroyed parent.
    ~WidgetAdapter() override {
        while (Component* child = this->getChild(this->getChildCount() - 1)) {
            child->destroyMe();
        }
    }

    // The native tooltip shows the text only while no other component displays it.
    void setToolTip(const std::string& newToolTip) override {
        if (this->getToolTipIDRecursive() < 0) {
            Widget::setToolTip(Widget::tr(newToolTip.c_str()));
        } else {
            Widget::setToolTip(QString());
        }
        this->StdComponent::setToolTip(newToolTip);
    }

    void redraw() override { Widget::update(0, 0, Widget::width(), Widget::height()); }

    // The QWidget part of this object.
    void* getHandle() const override { return static_cast<QWidget*>(const_cast<WidgetAdapter*>(this)); }

    // The widget's current size.
    Coordinate getSize() const override {
        const QSize current = Widget::size();
        return {current.width(), current.height()};
    }

    void setSize(const Coordinate& newSize) override {
        Widget::resize(newSize.x, newSize.y);
        this->StdComponent::setSize(newSize);
    }

    void setMinSize(const Coordinate& newMinSize) override {
        Widget::setMinimumSize(newMinSize.x, newMinSize.y);
        if (gui::qt::QBoxLayoutLimited* layout = limitedLayout()) {
            layout->setMinimumLimit(newMinSize.x, newMinSize.y);
        }
        this->StdComponent::setMinSize(newMinSize);
    }

    // The stored maximum is the clamped one, so the component and Qt agree on it.
    void setMaxSize(const Coordinate& newMaxSize) override {
        const Coordinate clamped{std::min(newMaxSize.x, largestWidgetSize),
                                 std::min(newMaxSize.y, largestWidgetSize)};
        Widget::setMaximumSize(clamped.x, clamped.y);
        if (gui::qt::QBoxLayoutLimited* layout = limitedLayout()) {
            layout->setMaximumLimit(clamped.x, clamped.y);
        }
        this->StdComponent::setMaxSize(clamped);
    }

    bool hasClientSpace() const override { return false; }

    // A started component is stopped first; the widget is shown when the component and all its
    // ancestors are visible.
    void start() override {
        this->beginStart();
        startContent();
        if (this->StdComponent::isVisible()) {
            Widget::show();
        }
        finishStart();
    }

    void stop() override {
        if (!this->beginStop()) {
            return;
        }
        stopContent();
        finishStop();
    }

    bool isStarted() const override { return started; }

    void setVisibility(bool visible, bool propagateUp) override {
        if (started) {
            Widget::setVisible(visible);
        }
        this->StdComponent::setVisibility(visible, propagateUp);
    }

    // Qt's state while started, the component's flags otherwise.
    bool isVisible() const override {
        return started ? Widget::isVisible() : this->StdComponent::isVisible();
    }

    void enable(bool enabled, bool propagateUp) override {
        this->StdComponent::enable(enabled, propagateUp);
        Widget::setEnabled(enabled);
    }

    bool isEnabled() const override {
        return started ? Widget::isEnabled() : this->StdComponent::isEnabled();
    }

    void highlight(bool on) override {
        highlighted = on;
        Widget::repaint();
    }

    void grabKeyboardInput() override { Widget::grabKeyboard(); }
    void releaseKeyboardInput() override { Widget::releaseKeyboard(); }

    // A component taken out of its parent also leaves the parent's widget, which would otherwise
    // delete it with itself although the component now belongs to someone else.
    void onDetach() override {
        this->StdComponent::onDetach();
        if (Widget::parentWidget() != nullptr && !Widget::isWindow()) {
            Widget::setParent(nullptr);
        }
    }

    // The menus of a popup-menu element; see makePopupMenus.
    std::vector<QMenu*> makeMenu(const util::xml::Element& popup, PopupItemIDs& ids) const {
        return makePopupMenus(popup, ids);
    }

    // The desired size.
    QSize sizeHint() const override {
        const Coordinate desired = this->getDesiredSize();
        return {desired.x, desired.y};
    }

    // The minimum size, at least 1 x 1.
    QSize minimumSizeHint() const override {
        const Coordinate minimum = this->getMinSize();
        return {std::max(minimum.x, 1), std::max(minimum.y, 1)};
    }

protected:
    // The kind's own work between StartBegins and showing the widget; containers build their
    // layout and start their children here.
    virtual void startContent() {}
    // The kind's own work between StopBegins and hiding the widget; containers stop their
    // children, last first, and drop their layout here.
    virtual void stopContent() {}

    // The end of start: counts as started, then StartEnded.
    void finishStart() {
        started = true;
        this->endStart();
    }

    // The end of stop: hides the widget, counts as stopped, StopEnded and the parent's hook.
    void finishStop() {
        Widget::hide();
        started = false;
        this->endStop();
    }

    // Puts a starting child's widget into this widget's box layout at the child's index, or at
    // the end when the layout holds fewer items. Nothing without a QBoxLayoutLimited.
    void insertChildWidget(Component* child) {
        gui::qt::QBoxLayoutLimited* layout = limitedLayout();
        const int index = indexOfChild(child);
        auto* childWidget = static_cast<QWidget*>(child->getHandle());
        if (layout == nullptr || index < 0 || childWidget == nullptr) {
            return;
        }
        layout->insertWidget(std::min(index, layout->count()), childWidget, 0, Qt::Alignment());
        layout->update();
        Widget::update();
        Widget::updateGeometry();
    }

    // Takes a stopped child's widget out of this widget's layout, whatever its class.
    void removeChildWidget(Component* child) {
        QLayout* layout = Widget::layout();
        if (layout == nullptr) {
            return;
        }
        if (auto* childWidget = static_cast<QWidget*>(child->getHandle())) {
            layout->removeWidget(childWidget);
        }
        layout->update();
    }

    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            this->sendCommonMessage(Component::FocusGained);
            break;
        case QEvent::FocusOut:
            this->sendCommonMessage(Component::FocusLost);
            break;
        case QEvent::Enter:
            this->onPointerEnter();
            Widget::repaint();
            break;
        case QEvent::Leave:
            this->onPointerLeave();
            Widget::repaint();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && hasOwnPopupMenu()) {
                this->sendPopupChoice(runPopupMenu(this->StdComponent::popupMenu));
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
        return Widget::event(event);
    }

    // A key a receiver answers goes on to the parent widget. Ctrl+Z is swallowed here, so that
    // its release reaches the enclosing dialog as the undo shortcut.
    void keyPressEvent(QKeyEvent* event) override {
        if (this->sendKeyMessage(Component::KeyPressed, event->key(), static_cast<int>(event->modifiers()))) {
            event->ignore();
        } else if (isUndoShortcut(*event)) {
            event->accept();
        } else {
            Widget::keyPressEvent(event);
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        if (event == nullptr) {
            return;
        }
        if (this->sendKeyMessage(Component::KeyReleased, event->key(),
                                 static_cast<int>(event->modifiers()))) {
            event->accept();
        } else if (isUndoShortcut(*event)) {
            event->ignore();
        } else {
            Widget::keyReleaseEvent(event);
        }
    }

    // The background first, then the widget's own painting, then the highlight tint.
    void paintEvent(QPaintEvent* event) override {
        if (this->StdComponent::background != nullptr) {
            this->StdComponent::background->paint(this);
        }
        Widget::paintEvent(event);
        if (highlighted) {
            QPainter painter(paintSurface());
            painter.setOpacity(0.3);
            painter.setBrush(QBrush(QColor(100, 100, 255, 255)));
            const QRect area = event->rect();
            painter.drawRects(&area, 1);
        }
    }

    void moveEvent(QMoveEvent* event) override {
        this->StdComponent::position = {event->pos().x(), event->pos().y()};
        this->sendCommonMessage(Component::PositionChanged);
        Widget::moveEvent(event);
        this->sendCommonMessage(Component::PositionChanged);
    }

    void resizeEvent(QResizeEvent* event) override {
        this->StdComponent::size = {event->size().width(), event->size().height()};
        this->sendCommonMessage(Component::SizeChanged);
        Widget::resizeEvent(event);
        this->sendCommonMessage(Component::SizeChanged);
    }

private:
    // A scroll area's paint events are its viewport's, and only the viewport may be painted then.
    QWidget* paintSurface() {
        if constexpr (std::is_base_of_v<QAbstractScrollArea, Widget>) {
            return Widget::viewport();
        } else {
            return this;
        }
    }

    static bool isUndoShortcut(const QKeyEvent& event) {
        const Qt::KeyboardModifiers modifiers = event.modifiers();
        return event.key() == Qt::Key_Z && modifiers.testFlag(Qt::ControlModifier) &&
               !modifiers.testFlag(Qt::ShiftModifier) && !modifiers.testFlag(Qt::AltModifier);
    }

    // The widget's own layout when it is the toolkit's box layout, told by its class name.
    gui::qt::QBoxLayoutLimited* limitedLayout() const {
        QLayout* layout = Widget::layout();
        if (layout == nullptr ||
            std::strcmp(layout->metaObject()->className(), "kiv::gui::qt::QBoxLayoutLimited") != 0) {
            return nullptr;
        }
        return static_cast<gui::qt::QBoxLayoutLimited*>(layout);
    }

    int indexOfChild(const Component* child) const {
        for (int index = 0; index < this->getChildCount(); ++index) {
            if (this->getChild(index) == child) {
                return index;
            }
        }
        return -1;
    }

    // Only the component's own menu opens here, not one inherited from an ancestor.
    bool hasOwnPopupMenu() const {
        const util::xml::Element& menu = this->StdComponent::popupMenu;
        return !menu.value.empty() || !menu.children.empty();
    }

    bool started = false;
    bool highlighted = false;
};

} // namespace kiv::gui::component::qt
