#include "kiv/gui/commoncontrol/MessageBox.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/gui/commoncontrol/Paths.h"

#include <QIcon>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace kiv::gui::commoncontrol {

namespace {

struct ButtonBit {
    int bit;
    QMessageBox::StandardButton button;
    // In silent mode the first offered button of this kind answers the box.
    bool answersSilently;
};

// In the order the buttons are added.
constexpr ButtonBit buttonBits[] = {
    {MessageBoxFlag::Ok, QMessageBox::Ok, true},
    {MessageBoxFlag::Cancel, QMessageBox::Cancel, false},
    {MessageBoxFlag::Close, QMessageBox::Close, false},
    {MessageBoxFlag::Help, QMessageBox::Help, false},
    {MessageBoxFlag::Yes, QMessageBox::Yes, true},
    {MessageBoxFlag::Save, QMessageBox::Save, true},
    {MessageBoxFlag::No, QMessageBox::No, false},
    {MessageBoxFlag::Abort, QMessageBox::Abort, true},
    {MessageBoxFlag::Retry, QMessageBox::Retry, false},
    {MessageBoxFlag::Ignore, QMessageBox::Ignore, false},
    {MessageBoxFlag::YesToAll, QMessageBox::YesToAll, false},
    {MessageBoxFlag::NoToAll, QMessageBox::NoToAll, false},
    {MessageBoxFlag::Apply, QMessageBox::Apply, true},
    {MessageBoxFlag::Discard, QMessageBox::Discard, false},
    {MessageBoxFlag::Reset, QMessageBox::Reset, false},
};

int silentAnswer(int flags) {
    for (const ButtonBit& entry : buttonBits) {
        if (entry.answersSilently && (flags & entry.bit) != 0) {
            return entry.bit;
        }
    }
    return MessageBoxFlag::No;
}

QMessageBox::Icon iconOf(int flags) {
    if ((flags & MessageBoxFlag::Critical) != 0) {
        return QMessageBox::Critical;
    }
    if ((flags & MessageBoxFlag::Warning) != 0) {
        return QMessageBox::Warning;
    }
    if ((flags & MessageBoxFlag::Information) != 0) {
        return QMessageBox::Information;
    }
    if ((flags & MessageBoxFlag::Question) != 0) {
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int bitOf(int standardButton) {
    for (const ButtonBit& entry : buttonBits) {
        if (entry.button == standardButton) {
            return entry.bit;
        }
    }
    return 0;
}

QWidget* widgetOf(const Component* component) {
    return component == nullptr ? nullptr : static_cast<QWidget*>(component->getHandle());
}

} // namespace

int messageBox(const Component* parent, const std::string& text, const std::string& title, int flags,
               bool force) {
    if (Modes::silentmode && !force) {
        return silentAnswer(flags);
    }
    QMessageBox box(widgetOf(parent));
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(title));
    box.setWindowIcon(QIcon(QString::fromStdString(Paths::windowIconPath)));
    for (const ButtonBit& entry : buttonBits) {
        if ((flags & entry.bit) != 0) {
            box.addButton(entry.button);
        }
    }
    box.setIcon(iconOf(flags));
    box.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                       Qt::WindowCloseButtonHint);
    box.raise();
    return bitOf(box.exec());
}

void aboutBox(const Component* parent) {
    QMessageBox::aboutQt(widgetOf(parent), QStringLiteral("Vexlo Marlune"));
}

} // namespace kiv::gui::commoncontrol
