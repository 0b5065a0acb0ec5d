#pragma once

#include "ContainerFixture.h"

#include "kiv/gui/Component.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::gui::testkind {

// Controls built by the toolkit's registry, started inside a plain top-level window that stands
// in for their dialog, with a recorder listening to each of them.
class ControlFixture : public ContainerFixture {
protected:
    void TearDown() override {
        placed.clear();
        window.reset();
        ContainerFixture::TearDown();
    }

    // Builds the layout text, puts the component's widget into the window, starts it and listens
    // to it. The fixture owns the component.
    Component* place(const std::string& layout) {
        ComponentPtr component = build(layout);
        Component* built = component.get();
        if (built == nullptr) {
            ADD_FAILURE() << "nothing built from " << layout;
            return nullptr;
        }
        window->layout()->addWidget(widgetOf(built));
        built->start();
        recorder.listenTo(built);
        placed.push_back(std::move(component));
        return built;
    }

    // Places the layout and binds the kind's interface.
    template <typename Interface> Interface* placeAs(const std::string& layout) {
        return interfaceOf<Interface>(place(layout));
    }

    // Shows the window and lets it come up, so that the widgets have their geometry.
    void showWindow() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The messages from the kinds' own blocks (0x4100 on), in arrival order.
    std::vector<MessageRecorder::Entry> kindMessages() const {
        std::vector<MessageRecorder::Entry> kept;
        for (const MessageRecorder::Entry& entry : recorder.entries) {
            if (entry.first >= 0x4100) {
                kept.push_back(entry);
            }
        }
        return kept;
    }

    // Declared before the components so that they go first: the window would delete their
    // widgets with itself.
    std::unique_ptr<QWidget> window = makeWindow();
    std::vector<ComponentPtr> placed;
    MessageRecorder recorder;

private:
    static std::unique_ptr<QWidget> makeWindow() {
        auto made = std::make_unique<QWidget>();
        made->setLayout(new QVBoxLayout);
        made->resize(300, 400);
        return made;
    }
};

} // namespace kiv::gui::testkind
