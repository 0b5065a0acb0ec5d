#pragma once

#include <QObject>

class QDialog;

namespace standin {

// Nobody sits at the headless host, so every modal dialog a plug-in shows is written out (its title and
// text) and answered with its default button once it is really shown; a dialog without one is rejected,
// as Escape would. A script therefore never waits on a dialog.
class ModalAnswerer : public QObject {
public:
    ModalAnswerer();
    ~ModalAnswerer() override;
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void report(QDialog& dialog);
    static void answer(QDialog& dialog);
};

} // namespace standin
