/*
 * Creates tools from a template file the user picks, and saves the tool tree to one. Loading goes
 * through readTemplate, which checks the size, loads, expands and parses the file and sorts
 * failures into unreadable and damaged; browseTemplate turns these into messages and hands a
 * document with children to the core. Cancelling either file dialog ends the call without a
 * message.
 */
#include "runtime/TemplateFile.h"

#include "runtime/CoreImplementation.h"
#include "runtime/InstanceReference.h"
#include "sdk/Common.h"
#include "templates/Template.h"

#include "kiv/gui/commoncontrol/FileDialog.h"
#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/util/HuffCode.h"
#include "kiv/util/ReturnValue.h"

#include <QFileInfo>

#include <algorithm>
#include <string>

namespace kiv::mrl::core {

namespace {

using Flag = gui::commoncontrol::MessageBoxFlag;

// The content of a file without a tool is read again, this many times in all.
constexpr int templateAttempts = 10;
const std::string openFilter = "Vexlo Pre-Rigged Models (*.prm);;All files (*.*)";
const std::string saveFilter = "prm files (*.prm)";

CoreImplementation& core() {
    return *CoreImplementation::instance();
}

void tellError(const std::string& text) {
    core().messageBox(core().getMainDlgComponent(), text, "Vexlo Marlune - Error", Flag::Ok | Flag::Critical,
                      true);
}

enum class Reading { read, unreadable, damaged };

Reading readTemplate(const std::string& path, util::xml::Element& document) {
    // Checked before load, so that an oversized file is not read into memory. A file that does not
    // exist has size 0 here and passes on to load.
    if (QFileInfo(QString::fromStdString(path)).size() > static_cast<qint64>(Template::maximumExpandedSize)) {
        return Reading::damaged;
    }
    util::HuffCode file;
    if (!file.load(path)) {
        return Reading::unreadable;
    }
    bool expanded = false;
    const util::HuffCode content = file.decompress(Template::maximumExpandedSize, &expanded);
    if (!expanded) {
        return Reading::damaged;
    }
    // The text ends at the first zero byte, or at the end of the content when there is none, so
    // bytes after a terminator do not reach the parser.
    document.load_buf(
        std::string(content.bytes.begin(), std::find(content.bytes.begin(), content.bytes.end(), '\0')));
    document.setAttribute("path", Common::getFileDir(path));
    return Reading::read;
}

} // namespace

void browseTemplate(InstanceReference* parent) {
    std::string path;
    if (!gui::commoncontrol::openLoadDlg(core().getMainDlgComponent(), openFilter,
                                         util::ReturnValue<std::string>(path), "", "")) {
        return;
    }
    const std::string failure = "The template " + path + " could not be opened: ";
    // Only a document without children is read again, each time into a fresh element; an
    // unreadable or damaged file ends the call at once.
    for (int attempt = 0; attempt < templateAttempts; ++attempt) {
        util::xml::Element document;
        switch (readTemplate(path, document)) {
        case Reading::unreadable:
            tellError(failure + "the file cannot be read.");
            return;
        case Reading::damaged:
            tellError(failure + "the file is damaged or larger than a template can be.");
            return;
        case Reading::read:
            break;
        }
        if (!document.children.empty()) {
            core().createInstance(document, parent ? parent : core().getRoot());
            return;
        }
    }
    tellError(failure + "it holds no tools.");
}

void saveTemplate(bool withSaveData) {
    std::string path;
    InstanceReference* root = core().getRoot();
    // The root is tested first, so no file dialog opens when there is no tree to save.
    if (!root || !gui::commoncontrol::openSaveDlg(core().getMainDlgComponent(), saveFilter,
                                                  util::ReturnValue<std::string>(path), "", "")) {
        return;
    }
    if (!root->getTemplate(withSaveData ? InstanceReference::TEMPLATE_WITH_DATA : 0).save(path)) {
        tellError("The template could not be written to " + path + ".");
    }
}

} // namespace kiv::mrl::core
