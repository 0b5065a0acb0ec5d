#pragma once

#include "kiv/gui/Component.h"
#include "kiv/util/xml/Element.h"

#include <QCoreApplication>

#include <string>
#include <utility>

namespace kiv::gui {

// The factory of one component kind: it accepts the elements named after the kind and builds
// `Built` (the kind's widget adapter, constructed from the element) for them.
template <typename Built> class ComponentFactory : public Component::Factory {
public:
    explicit ComponentFactory(std::string kindName) : name(std::move(kindName)) {}

    std::string getName() const override { return name; }

    // Null while the process has no Qt application object, since no widget can exist then.
    Component* createInstance(const util::xml::Element& element) override {
        if (QCoreApplication::instance() == nullptr) {
            return nullptr;
        }
        return new Built(element);
    }

private:
    std::string name;
};

} // namespace kiv::gui
