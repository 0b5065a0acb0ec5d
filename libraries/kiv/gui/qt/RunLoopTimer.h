#pragma once

#include <QObject>
#include <QTimer>

namespace kiv::gui::qt {

// A timer that pumps Qt's events each time it fires.
class RunLoopTimer : public QTimer {
    Q_OBJECT

public:
    explicit RunLoopTimer(QObject* parent = nullptr);

public slots:
    void onEvent();
};

} // namespace kiv::gui::qt
