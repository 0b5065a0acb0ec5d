#pragma once

#include "gui/ModalDriver.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {

// The message boxes really shown while the action runs, as text and title; each is answered with
// its first button.
inline std::vector<std::pair<std::string, std::string>> messagesDuring(const std::function<void()>& action) {
    std::vector<std::pair<std::string, std::string>> seen;
    gui::commoncontrol::Modes::silentmode = false;
    const gui::testkind::ModalDriver user(gui::testkind::ModalDriver::Target::Modal, [&seen](QWidget* shown) {
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            seen.emplace_back(box->text().toStdString(), box->windowTitle().toStdString());
            box->buttons().front()->click();
        }
        return false;
    });
    action();
    gui::commoncontrol::Modes::silentmode = true;
    return seen;
}

} // namespace kiv::mrl::addon::test
