/*
 * Builds and runs a tool's two palette components, the product shown in a pop-out and the info
 * dialog, and turns clicks on their buttons into actions. Both come from layout files and are kept
 * in popoutProduct and infoDialog, where null means not built. Clicks from either arrive in
 * onMessage, which picks the action by the sender's id. A closed dialog moves to the retired list
 * and is destroyed later from the event loop, while destroyPaletteComponents destroys what is left
 * at once.
 */
#include "runtime/CoreImplementation.h"
#include "runtime/Tool.h"
#include "runtime/ToolPalette.h"
#include "sdk/Common.h"
#include "windows/CoreLayout.h"
#include "windows/InterfaceOf.h"
#include "windows/MainDlg.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/background/Color.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/FlmButton.h"
#include "kiv/gui/componentinterface/Label.h"
#include "kiv/util/Message.h"
#include "kiv/util/xml/Element.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QString>
#include <QTimer>
#include <QUrl>

namespace kiv::mrl::core {

namespace {

using gui::componentinterface::Button;

// Ids of the palette product's parts.
enum ProductId : int { productButton = 0, nameLabel = 1, infoButton = 2, pictureFrame = 5 };
// Ids of the info dialog's parts.
enum InfoDialogId : int {
    // The buttons of both components are told apart in one switch in onMessage, so a button id
    // here must differ from productButton (0) and infoButton (2).
    pictureLabel = 99,
    aboutLabel = 100,
    createButton = 102,
    manualButton = 105,
    closeButton = 106,
    manualRow = 110
};

const std::string productLayout = "mrl_popout_product.xml";
const std::string infoDialogLayout = "mrl_info.xml";

// The product's green: opaque enough for the frame, faint over the button.
constexpr int green[] = {0, 230, 0};
constexpr int frameAlpha = 150;
constexpr int buttonAlpha = 75;

std::string coreImages() {
    return Common::getPath("data") + "/core/images";
}

} // namespace

// The product is built once and then reused: a later call returns it without applying the new keys
// or renewing the name. When the layout gives no component, the result is null and the next call
// tries again.
gui::Component* Tool::buildPopoutProduct(const LayoutKeys& keys) {
    if (popoutProduct) {
        return popoutProduct;
    }
    popoutProduct = buildCoreLayout(productLayout);
    if (popoutProduct) {
        for (const auto& [key, value] : keys) {
            popoutProduct->setEnv(key, value);
        }
        if (gui::Component* name = popoutProduct->find(nameLabel)) {
            name->setLabel(getName());
        }
        // Listening to the product itself lets onMessage notice its destruction; listening to the
        // two parts brings their clicks.
        listenTo(popoutProduct);
        for (int id : {productButton, infoButton}) {
            if (gui::Component* part = popoutProduct->find(id)) {
                listenTo(part);
            }
        }
    }
    updatePopoutProduct();
    return popoutProduct;
}

void Tool::updatePopoutProduct() {
    if (!popoutProduct) {
        return;
    }
    gui::Component* button = popoutProduct->find(productButton);
    // A button of another kind ends the styling here, while a missing one passes on to the null
    // check below.
    if (button && button->getType() != Button::kindName) {
        return;
    }
    gui::Component* frame = popoutProduct->find(pictureFrame);
    if (!button || !frame) {
        return;
    }
    auto* background = static_cast<gui::background::Color*>(
        gui::background::Color::Factory().createInstance(util::xml::Tag("background")));
    if (!background) {
        return;
    }
    background->setColor(green[0], green[1], green[2], frameAlpha);
    // Only the pressed and hover colours depend on the button interface; the frame gets its
    // background either way.
    if (auto* face = interfaceOf<Button>(button)) {
        face->setFlatColor_Pressed(green[0], green[1], green[2], buttonAlpha);
        face->setFlatColor_Hover(green[0], green[1], green[2], buttonAlpha);
    }
    frame->setBackground(background);
}

void Tool::closePopout() {
    if (!popoutProduct) {
        return;
    }
    // The tool keeps no pointer to the pop-out that shows its product, so the menu is found by
    // walking up the parents. The nearest "flmbutton" is hidden; without one nothing happens.
    for (gui::Component* above = popoutProduct->getParent(); above; above = above->getParent()) {
        if (above->getType() == "flmbutton") {
            static_cast<gui::componentinterface::FlmButton*>(above->_getInterfacePtr())->hideMenu();
            return;
        }
    }
}

void Tool::buildInfoDialog() {
    infoDialog = buildCoreLayout(infoDialogLayout);
    if (!infoDialog) {
        return;
    }
    infoDialog->setEnv("[images]", coreImages());
    listenTo(infoDialog);
    for (int id : {createButton, closeButton, manualButton}) {
        if (gui::Component* part = infoDialog->find(id)) {
            listenTo(part);
        }
    }
    // The row is gone for the life of this dialog. Closing discards the dialog, so the next
    // opening builds another and checks the documentation path afresh.
    if (getDocPath().empty()) {
        if (gui::Component* row = infoDialog->find(manualRow)) {
            row->destroyMe();
        }
    }
}

void Tool::openInfoDialog() {
    if (!infoDialog) {
        buildInfoDialog();
    }
    if (!infoDialog) {
        return;
    }
    // The texts are set on every call, so a dialog that is still open is refreshed too.
    infoDialog->setLabel(getName());
    if (gui::Component* about = infoDialog->find(aboutLabel)) {
        about->setLabel(getAboutText());
    }
    // A tool without a box picture of its own keeps the layout's generic one: a path that does not
    // load would leave the square empty, since the label then never applies the layout's picture.
    const std::string ownPicture = getSharedDataPath() + "/images/icon_box.png";
    auto* picture = interfaceOf<gui::componentinterface::Label>(infoDialog->find(pictureLabel));
    if (picture && QFileInfo::exists(QString::fromStdString(ownPicture))) {
        picture->setImagePath(ownPicture);
    }
    infoDialog->start();
    auto* dialog = interfaceOf<gui::componentinterface::Dialog>(infoDialog);
    if (!infoDialog->isStarted() || !dialog) {
        return;
    }
    if (CoreImplementation::instance()->preferences().alwaysontop) {
        dialog->setTopmost(true);
        dialog->raise();
    } else {
        dialog->bringToFront();
    }
}

void Tool::closeInfoDialog() {
    if (!infoDialog) {
        return;
    }
    // The close usually starts from a click on one of the dialog's own buttons, whose message is
    // still being handled. The dialog is therefore only stopped here and destroyed on a later turn
    // of the event loop. Clearing infoDialog at once makes the next opening build a new one.
    infoDialog->stop();
    retired.push_back(infoDialog);
    infoDialog = nullptr;
    // With this tool as the timer's context, the call is dropped if the tool is destroyed first.
    QTimer::singleShot(0, this, [this] { destroyRetired(); });
}

void Tool::destroyRetired() {
    // The list is emptied before anything is destroyed, so a call that comes in meanwhile cannot
    // destroy a component twice or change the vector being walked.
    std::vector<gui::Component*> components;
    components.swap(retired);
    for (gui::Component* component : components) {
        component->destroyMe();
    }
}

void Tool::destroyPaletteComponents() {
    // The current dialog joins those whose timer has not fired yet, and all go together. A timer
    // that fires afterwards finds an empty list and does nothing.
    if (infoDialog) {
        retired.push_back(infoDialog);
        infoDialog = nullptr;
    }
    destroyRetired();
    if (gui::Component* product = popoutProduct) {
        // The member is cleared first, so the destruction message of the product no longer matches
        // anything in onMessage.
        popoutProduct = nullptr;
        product->destroyMe();
    }
}

void Tool::onMessage(const util::Message& message, bool) {
    if (message.code == util::Message::NodeDestroyed) {
        // The dying product is only compared, never read.
        if (popoutProduct && static_cast<const util::MessageNode*>(popoutProduct) == message.constSender) {
            // Once cleared, the next buildPopoutProduct builds a new product instead of returning
            // the destroyed one.
            popoutProduct = nullptr;
        }
        return;
    }
    // The dynamic_cast reads the sender, so it must stay below the return for destroyed nodes.
    const auto* sender = dynamic_cast<const gui::Component*>(message.constSender);
    if (message.code != Button::Clicked || !sender) {
        return;
    }
    switch (sender->getID()) {
    case productButton:
        createFromPalette();
        closePopout();
        break;
    case infoButton:
        openInfoDialog();
        closePopout();
        break;
    case createButton:
        createFromPalette();
        closeInfoDialog();
        break;
    case manualButton:
        openManualPage();
        closeInfoDialog();
        break;
    case closeButton:
        closeInfoDialog();
        break;
    default:
        break;
    }
}

void Tool::createFromPalette() {
    const Palette palette = paletteOf(*this);
    MainDlg& window = CoreImplementation::instance()->getMainDlg();
    // A tool of category "Camera" selects slot 1 with button 102, a template slot 3 with button
    // 110. The selection is made before the product is created.
    window.setCurrentItem(slotOf(palette), this, paletteButtonOf(palette));
    window.createProduct(getName(), nullptr);
}

void Tool::openManualPage() const {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(Common::getManualPage(getName()))));
}

} // namespace kiv::mrl::core
