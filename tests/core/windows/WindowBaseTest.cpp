/*
 * Checks through a table of cases what opening, closing, raising and destroying do to a window and
 * its component. Each case gets a new window and, if it has a layout, a component built through
 * the shared core with a log listening to it. The action runs once, then the logged codes are
 * compared and, while the window exists, its state too.
 */
#include "WindowsFixture.h"

#include "windows/WindowBase.h"

#include "kiv/util/Message.h"
#include "kiv/util/xml/Element.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// A secondary window whose component comes from a small layout, as derived windows build theirs.
class ProbeWindow : public WindowBase {
public:
    ProbeWindow() : WindowBase("Probe Window") {}

    // Needs the core that AttachedWindowsCore attaches before the first test. The component is
    // left unstarted, so the log can be connected before open brings the first codes.
    void build(const std::string& layout) {
        component = AttachedWindowsCore::core->instanciateComponent(util::xml::Element(layout));
    }
    void open() override {
        if (component) {
            component->start();
        }
    }
};

// Writes down the start, stop and destruction codes its component sends; sizes, positions and
// activation come and go with the platform.
class CodeLog : public util::MessageNode {
public:
    CodeLog() : util::MessageNode("codes") {}
    void onMessage(const util::Message& message, bool) override {
        const bool startOrStop = message.code >= 0x4000 && message.code <= 0x4003;
        if (startOrStop || message.code == 0x4006 || message.code == -3) {
            codes.push_back(message.code);
        }
    }
    std::vector<int> codes;
};

// Ends the window through destroyMe instead of delete, both at the end of a case and when a case
// resets the pointer.
struct DestroyWindow {
    void operator()(WindowBase* window) const { window->destroyMe(); }
};
using WindowPtr = std::unique_ptr<ProbeWindow, DestroyWindow>;

struct Case {
    const char* name;
    // Empty: the window never builds a component.
    std::string layout;
    // Takes the pointer itself and not the window, so that a case can destroy the window by
    // resetting it.
    std::function<void(WindowPtr&)> act;
    // This and widgetShown are compared after the action, unless the action destroyed the window.
    bool open;
    bool widgetShown;
    // The exact codes in order of arrival; an empty list means that the action neither started nor
    // stopped the component.
    std::vector<int> codes;
};

const char* const dialog = R"(<dialog id="7" label="Probe"><list/></dialog>)";
const char* const list = R"(<list id="7"/>)";

TEST(WindowBaseTest, OpeningClosingRaisingAndDestroying) {
    const int started[] = {0x4000, 0x4001};
    const int stopped[] = {0x4002, 0x4003};
    const std::vector<Case> cases = {
        {"nothing built: closing and raising do nothing",
         "",
         [](WindowPtr& window) {
             window->close();
             window->bringToFront();
         },
         false,
         false,
         {}},
        {"built, not opened", dialog, [](WindowPtr&) {}, false, false, {}},
        {"opened", dialog, [](WindowPtr& window) { window->open(); }, true, true, {started[0], started[1]}},
        {"closed after opening keeps its component",
         dialog,
         [](WindowPtr& window) {
             window->open();
             window->close();
         },
         false,
         false,
         {started[0], started[1], stopped[0], stopped[1]}},
        {"a dialog comes to the front",
         dialog,
         [](WindowPtr& window) { window->bringToFront(); },
         false,
         true,
         {}},
        {"another top ignores bringing to the front",
         list,
         [](WindowPtr& window) { window->bringToFront(); },
         false,
         false,
         {}},
        {"destroying an open window stops its component first",
         dialog,
         [](WindowPtr& window) {
             window->open();
             window.reset();
         },
         false,
         false,
         {started[0], started[1], stopped[0], stopped[1], 0x4006, -3}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        WindowPtr window(new ProbeWindow);
        CodeLog log;
        if (!testCase.layout.empty()) {
            window->build(testCase.layout);
            ASSERT_NE(window->getComponent(), nullptr);
            log.listenTo(window->getComponent());
        }
        // Kept to show that the action did not replace the component; null for a window that never
        // built one.
        gui::Component* built = window->getComponent();

        testCase.act(window);

        EXPECT_EQ(log.codes, testCase.codes);
        // After a reset there is no window to ask, and built must not be used any more, so the
        // codes are the whole check.
        if (!window) {
            continue;
        }
        EXPECT_EQ(window->isOpen(), testCase.open);
        EXPECT_EQ(window->getComponent(), built);
        if (built) {
            EXPECT_EQ(static_cast<QWidget*>(built->getHandle())->isVisible(), testCase.widgetShown);
        }
    }
}

} // namespace
} // namespace kiv::mrl::core::test
