#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// Reads the text of every message box that comes up while it lives and closes it with its first
// button.
class MessageBoxReader {
public:
    MessageBoxReader() {
        QObject::connect(&timer, &QTimer::timeout, [this] { read(); });
        timer.start(5);
    }

    std::vector<std::string> texts;

private:
    void read() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            texts.push_back(box->text().toStdString());
            box->buttons().front()->click();
        }
    }

    QTimer timer;
};

} // namespace kiv::mrl::core::test
