#pragma once

#include "AdapterKinds.h"
#include "EventLog.h"
#include "ToolkitFixture.h"

#include "kiv/gui/Component.h"

#include <QWidget>

namespace kiv::gui::testkind {

// The registries with the kinds built on the Qt widget adapter.
class AdapterFixture : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        registerAdapterKinds();
    }

    static QWidget* widgetOf(const Component* component) {
        return static_cast<QWidget*>(component->getHandle());
    }
};

} // namespace kiv::gui::testkind
