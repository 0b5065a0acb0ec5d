#pragma once

#include <QApplication>

namespace kiv::gui::qt {

// The toolkit's own application object, made only in a process that has none (outside the host).
class MyApp : public QApplication {
public:
    using QApplication::QApplication;
};

} // namespace kiv::gui::qt
