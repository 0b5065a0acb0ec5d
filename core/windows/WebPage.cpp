/*
 * Decides which addresses may go to the browser and turns a button's click into opening one and
 * closing the dialog around it.
 */
#include "windows/WebPage.h"

#include "windows/InterfaceOf.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/util/Message.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace kiv::mrl::core {

bool isWebAddress(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

void openAndEndDialog(const std::string& address, const util::Message& message) {
    if (message.code != gui::componentinterface::Button::Clicked) {
        return;
    }
    if (isWebAddress(address)) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
    }
    // From here on the dialog ends even if the address was refused and nothing opened.
    auto* top = dynamic_cast<gui::Component*>(message.sender);
    if (!top) {
        return;
    }
    // The Dialog interface is looked up on the outermost component, not on the button that sent
    // the message.
    while (top->getParent()) {
        top = top->getParent();
    }
    if (auto* dialog = interfaceOf<gui::componentinterface::Dialog>(top)) {
        dialog->stopModal(0);
    }
}

} // namespace kiv::mrl::core
