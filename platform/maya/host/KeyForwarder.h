#pragma once

#include <string>

class QWidget;

namespace standin {

// Sends a pressed key to the focused widget, or to the main window, as a Qt press and release.
class KeyForwarder {
public:
    static void forward(QWidget* mainWindow, const std::string& key, int modifiers);
};

} // namespace standin
