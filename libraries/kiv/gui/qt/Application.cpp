#include "kiv/gui/qt/Application.h"

#include "kiv/gui/qt/MyApp.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QPalette>

#include <sys/time.h>

namespace kiv::gui::qt {

namespace {

constexpr int inactiveHighlightAlpha = 170;

// Rebuilt from the Active colour each time, so repeated calls give the same palette.
void dimInactiveHighlight() {
    QPalette palette = QGuiApplication::palette();
    QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    highlight.setAlpha(inactiveHighlightAlpha);
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush(highlight));
    QApplication::setPalette(palette);
}

// DejaVu Sans comes from the fonts-dejavu-core package; its 10-pixel size has a 13-pixel line.
constexpr const char* toolkitFontFamily = "DejaVu Sans";
constexpr int toolkitFontPixelSize = 10;

} // namespace

const QFont& toolkitFont() {
    static const QFont font = [] {
        QFont chosen(toolkitFontFamily);
        chosen.setPixelSize(toolkitFontPixelSize);
        return chosen;
    }();
    return font;
}

void init() {
    if (QCoreApplication::instance() == nullptr) {
        createOwnInstance();
    }
    // A console application object cannot hold widgets; the toolkit leaves it alone.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    dimInactiveHighlight();
}

// Never destroyed: Qt's own caches made after it would be destroyed before it among the process's
// static destructors, and its post routines then clean them up again (a crash at exit once a
// pattern brush was painted). Held by a static, so it is no leak.
void createOwnInstance() {
    // Qt keeps a reference to the count for the life of the application.
    static int argumentCount = 0;
    static MyApp* const application = new MyApp(argumentCount, nullptr);
    static_cast<void>(application);
}

void tick() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, 0);
}

int runLoop() {
    return QCoreApplication::exec();
}

void quit() {
    const itimerval disarmed{};
    setitimer(ITIMER_REAL, &disarmed, nullptr);
}

} // namespace kiv::gui::qt
