#include "windows/AboutMRL.h"

#include "windows/LicenseText.h"
#include "windows/Ui_AboutMRL.h"

#include "sdk/Version.h"

#include <LinearMath/btScalar.h>
#include <SDL_version.h>
#include <nlohmann/json.hpp>

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace kiv::mrl::core {

namespace {

const char* const noticeFolder = ":/marlune/license_texts/";
const char* const jsonAddress = "https://github.com/nlohmann/json";

QString versionText(int major, int minor, int patch) {
    return QString("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

// The library the product runs with, not the headers it was built against.
QString sdlVersion() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return versionText(linked.major, linked.minor, linked.patch);
}

// Bullet numbers its versions as major * 100 + minor.
QString bulletVersion() {
    const int version = btGetVersion();
    return QString("%1.%2").arg(version / 100).arg(version % 100, 2, 10, QChar('0'));
}

// A library of headers only: the headers are the library.
QString jsonVersion() {
    return versionText(NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR, NLOHMANN_JSON_VERSION_PATCH);
}

} // namespace

AboutMRL::AboutMRL(QWidget* parent)
    : QDialog(parent), form(std::make_unique<Ui_AboutMRL>()), viewer(new LicenseText(this)) {
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    form->setupUi(this);
    setWindowTitle("About Vexlo Marlune");
    setTexts();
    connectButtons();
}

AboutMRL::~AboutMRL() = default;

void AboutMRL::setTexts() {
    form->label->setText(form->label->text() + "\nv" + QString::fromStdString(getVersionString()));
    form->copyRight->setText("Copyright \u00a9 Pondrel\nAll rights reserved.");
    form->summary->setText("This product uses the following thirdparty libraries:");
    form->sdl_text->setText("SDL " + sdlVersion());
    form->qt_text->setText(QString("Qt ") + qVersion());
    form->bullet_text->setText("Bullet " + bulletVersion());
    form->json_text->setText("nlohmann-json " + jsonVersion() + " - " + jsonAddress);
}

void AboutMRL::connectButtons() {
    const struct {
        QPushButton* button;
        const char* fileName;
        const char* title;
    } notices[] = {{form->sdl_button, "sdl.txt", "SDL"},
                   {form->qt_button, "qt.txt", "Qt"},
                   {form->bullet_button, "bullet.txt", "Bullet"},
                   {form->json_button, "nlohmann_json.txt", "nlohmann-json"}};
    for (const auto& notice : notices) {
        connect(notice.button, &QPushButton::clicked,
                [this, fileName = QString(notice.fileName), title = QString(notice.title)] {
                    showLic(fileName, title);
                });
    }
}

void AboutMRL::showLic(const QString& fileName, const QString& title) {
    QFile notice(noticeFolder + fileName);
    if (!notice.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray bytes = notice.readAll();
    const int end = bytes.indexOf('\0');
    viewer->setWindowTitle(title);
    viewer->setText(QString::fromUtf8(end < 0 ? bytes : bytes.left(end)));
    viewer->show();
}

} // namespace kiv::mrl::core
