#include "runtime/MainConfigSettings.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "sdk/Common.h"

#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/util/xml/DataInterface.h"
#include "kiv/util/xml/Element.h"

namespace kiv::mrl::core {

namespace {

using util::xml::Element;

// A number that does not begin the text reads as 0, so as false.
bool readFlag(const std::string& text) {
    std::int32_t number = 0;
    util::xml::extractValue(text, number);
    return number != 0;
}

Element item(std::int32_t id, const std::string& value) {
    Element element = util::xml::TagWithData("item", value);
    element.setAttribute("id", std::to_string(id));
    return element;
}

std::string flagText(bool flag) {
    return flag ? "1" : "0";
}

} // namespace

void MainConfigSettings::init() {
    integerOption = 2;
    silentMode = false;
    alwaysOnTop = true;
    updateViewport = false;
    checkForUpdates = true;
    flag105 = true;
}

void MainConfigSettings::load() {
    init();
    filePath.clear();
    if (AdaptorInterface* adaptor = AdaptorManager::adaptorInterface) {
        filePath = Common::getPersonalPath() + "/data/" + adaptor->getFileName() + "/settings.xml";
        readItems(filePath);
    }
    setSilentMode(silentMode);
    setAlwaysOnTop(alwaysOnTop);
}

// A file that does not parse is read for what the parser built of it.
void MainConfigSettings::readItems(const std::string& path) {
    Element root;
    if (root.load(path) == Element::FileNotOpened) {
        return;
    }
    for (const auto& child : root.children) {
        if (child->kind != Element::TagKind || child->value != "item" || !child->isAttribute("id")) {
            continue;
        }
        std::int32_t id = -1;
        util::xml::DataInterface_Const(*child).extractAttribute("id", id);
        readItem(id, child->getText());
    }
}

void MainConfigSettings::readItem(std::int32_t id, const std::string& text) {
    switch (id) {
    case IntegerOptionItem:
        util::xml::extractValue(text, integerOption);
        break;
    case SilentModeItem:
        silentMode = readFlag(text);
        break;
    case AlwaysOnTopItem:
        alwaysOnTop = readFlag(text);
        break;
    case Flag105Item:
        flag105 = readFlag(text);
        break;
    case UpdateViewportItem:
        updateViewport = readFlag(text);
        break;
    case CheckForUpdatesItem:
        checkForUpdates = readFlag(text);
        break;
    default:
        if (AdditionalSettingBase* setting = findSetting(id)) {
            setting->fromText(text);
        }
    }
}

// The folder is the plug-in's to make when it loads; a failed write is not reported.
void MainConfigSettings::save() const {
    if (filePath.empty()) {
        return;
    }
    Element root = util::xml::Tag("MRLConfig");
    root << item(IntegerOptionItem, std::to_string(integerOption));
    root << item(SilentModeItem, flagText(silentMode));
    root << item(AlwaysOnTopItem, flagText(alwaysOnTop));
    root << item(CheckForUpdatesItem, flagText(checkForUpdates));
    root << item(Flag105Item, flagText(flag105));
    root << item(UpdateViewportItem, flagText(updateViewport));
    for (AdditionalSettingBase* setting : additionalSettings) {
        root << item(setting->id, setting->toText());
    }
    root.save(filePath);
}

void MainConfigSettings::setSilentMode(bool silent) {
    silentMode = silent;
    gui::commoncontrol::Modes::silentmode = silent;
}

void MainConfigSettings::addSetting(AdditionalSettingBase* setting) {
    additionalSettings.push_back(setting);
}

bool MainConfigSettings::setAdditionalSetting(std::int32_t id, const void* value) {
    AdditionalSettingBase* setting = findSetting(id);
    return setting && setting->storeValue(value);
}

bool MainConfigSettings::getAdditionalSetting(int kind, void* out) const {
    switch (kind) {
    case FilePathKind:
        *static_cast<std::string*>(out) = filePath;
        return true;
    case IntegerOptionKind:
        *static_cast<std::int32_t*>(out) = integerOption;
        return true;
    case ZeroKind:
        *static_cast<std::int32_t*>(out) = 0;
        return true;
    case SilentModeKind:
        *static_cast<bool*>(out) = silentMode;
        return true;
    case AlwaysOnTopKind:
        *static_cast<bool*>(out) = alwaysOnTop;
        return true;
    case Flag105Kind:
        *static_cast<bool*>(out) = flag105;
        return true;
    case UpdateViewportKind:
        *static_cast<bool*>(out) = updateViewport;
        return true;
    default: {
        AdditionalSettingBase* setting = findSetting(kind);
        return setting && setting->fetchValue(out);
    }
    }
}

MainConfigSettings::AdditionalSettingBase* MainConfigSettings::findSetting(std::int32_t id) const {
    for (AdditionalSettingBase* setting : additionalSettings) {
        if (setting->id == id) {
            return setting;
        }
    }
    return nullptr;
}

} // namespace kiv::mrl::core
