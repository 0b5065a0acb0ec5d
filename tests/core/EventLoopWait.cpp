#include "EventLoopWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace kiv::mrl::core::test {

bool waitFor(const std::function<bool()>& condition, int limitMilliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMilliseconds) {
            return false;
        }
        settle();
    }
    return true;
}

void settle() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace kiv::mrl::core::test
