#pragma once

#include <QApplication>

#include <memory>

namespace kiv::mrl::core::test {

// A widget application for the dialogs and message boxes a test shows, made when the process has
// none yet and gone with this object.
class WidgetApplication {
public:
    WidgetApplication() {
        if (!QApplication::instance()) {
            application = std::make_unique<QApplication>(argumentCount, arguments);
        }
    }

private:
    int argumentCount = 1;
    char name[16] = "mrl_core_tests";
    char* arguments[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

} // namespace kiv::mrl::core::test
