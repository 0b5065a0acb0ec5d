#pragma once

class QWidget;

namespace standin {

// The host program's main window and the count of view refreshes requested.
class HostWindow {
public:
    static QWidget* mainWindow();
    static void setMainWindow(QWidget* window);
    static void countRefresh();
    static unsigned long refreshCount();
};

} // namespace standin
