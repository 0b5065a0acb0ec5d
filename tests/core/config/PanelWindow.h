#pragma once

#include "ConfigTestSupport.h"

#include "kiv/gui/Component.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

namespace kiv::mrl::core::configadaptor::test {

// Stands in for the configuration window: shows panels built from an element tree, started, in
// a top-level widget of its own. The panels are owned here and can be dropped one by one.
class PanelWindow {
public:
    PanelWindow() { window.setLayout(new QVBoxLayout); }
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;
    // The panels go before the window, which would otherwise delete their widgets with itself.
    ~PanelWindow() { panels.clear(); }

    // Builds a panel of the element and shows it; null when nothing was built.
    gui::Component* show(Node& element) {
        gui::Component* panel = element.createComponent();
        if (panel == nullptr) {
            return nullptr;
        }
        window.layout()->addWidget(static_cast<QWidget*>(panel->getHandle()));
        panel->start();
        panels.emplace_back(panel);
        window.show();
        return panel;
    }

    void drop(gui::Component* panel) {
        for (auto entry = panels.begin(); entry != panels.end(); ++entry) {
            if (entry->get() == panel) {
                panels.erase(entry);
                return;
            }
        }
    }

private:
    QWidget window;
    std::vector<ComponentPtr> panels;
};

// The widget of a component, which is the component itself in the toolkit's Qt kinds.
template <typename Widget> Widget* widgetOf(gui::Component* component) {
    return component == nullptr ? nullptr
                                : dynamic_cast<Widget*>(static_cast<QWidget*>(component->getHandle()));
}

} // namespace kiv::mrl::core::configadaptor::test
