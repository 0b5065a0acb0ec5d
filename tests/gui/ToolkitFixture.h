#pragma once

#include "TestKinds.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/Toolkit.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kiv::gui::testkind {

struct DestroyComponent {
    void operator()(Component* component) const { component->destroyMe(); }
};
using ComponentPtr = std::unique_ptr<Component, DestroyComponent>;

// The registries filled with the test kinds for the length of one test.
class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        init();
        registerTestKinds();
    }
    void TearDown() override { quit(); }

    // Builds the layout text through the component registry.
    static ComponentPtr build(const std::string& layout) {
        return ComponentPtr(Component::instance()->create(util::xml::Element(layout)));
    }
};

} // namespace kiv::gui::testkind
