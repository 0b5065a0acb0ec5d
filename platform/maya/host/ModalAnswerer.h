#pragma once

#include <QObject>

#include <string>

class QDialog;

namespace standin {

// Nobody sits at the headless host, so every modal dialog a plug-in shows is written out (its title and
// text) and answered once it is really shown: with the button a script chose for it, else with its
// default button; a dialog without one is rejected, as Escape would. A script therefore never waits on
// a dialog. A dialog a script asked a picture of stays open until the window system has drawn it.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer();
    ~ModalAnswerer() override;
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // The next dialog not yet answered is answered with its button of that text.
    static void chooseNextAnswer(const std::string& buttonText);
    // The next dialog not yet pictured is saved as drawn into that PNG file before it is answered.
    static void pictureNext(const std::string& pngFile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void report(QDialog& dialog);
    static void answer(QDialog& dialog);
    static void picture(QDialog& dialog);
};

} // namespace standin
