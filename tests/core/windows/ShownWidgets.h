#pragma once

#include "kiv/gui/Component.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <string>

namespace kiv::mrl::core::test {

// The component's widget; null for no component.
inline QWidget* widgetOf(gui::Component* part) {
    return part ? static_cast<QWidget*>(part->getHandle()) : nullptr;
}

// The shown top-level window with that title; null when none is shown.
inline QWidget* shownWindowTitled(const std::string& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == QString::fromStdString(title)) {
            return widget;
        }
    }
    return nullptr;
}

} // namespace kiv::mrl::core::test
