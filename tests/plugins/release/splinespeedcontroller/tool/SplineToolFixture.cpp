/*
 * Lets message boxes appear while an action runs, answers and records them, and turns a marker's
 * float colour into bytes.
 */
#include "SplineToolFixture.h"

#include "gui/ModalDriver.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <QAbstractButton>

#include <cmath>

namespace kiv::mrl::addon::test {

std::vector<std::string> SplineToolTest::messagesDuring(const std::function<void()>& action,
                                                        QMessageBox::StandardButton answer) {
    std::vector<std::string> seen;
    // Open only for the action; afterwards the flag is true whatever it held before.
    gui::commoncontrol::Modes::silentmode = false;
    const gui::testkind::ModalDriver user(
        gui::testkind::ModalDriver::Target::Modal, [&seen, answer](QWidget* shown) {
            if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
                // The default NoButton matches no button, so the box's first one is clicked.
                QAbstractButton* chosen = box->button(answer);
                (chosen ? chosen : box->buttons().front())->click();
            }
            return false;
        });
    action();
    gui::commoncontrol::Modes::silentmode = true;
    return seen;
}

std::vector<int> SplineToolTest::colourOf(const ScriptedNode& node) {
    std::vector<int> bytes;
    for (float channel : node.color) {
        // Rounds to nearest: 0.5 gives 127.5, then 128, where a bare cast would cut it to 127.
        bytes.push_back(static_cast<int>(std::lround(channel * 255)));
    }
    return bytes;
}

} // namespace kiv::mrl::addon::test
