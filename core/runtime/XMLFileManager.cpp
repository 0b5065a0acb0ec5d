/*
 * Keeps named XML profiles in memory together with the file each came from. The entries vector
 * holds the profiles in order and the files map the path by name, so changes must keep both in
 * step. A reload clears both and reads the sources in turn, leaving the parsing to the virtual
 * methods of the subclass. Adding and deleting check the read-only names first and answer true for
 * a refusal.
 */
#include "runtime/XMLFileManager.h"

#include "runtime/ErrorMessage.h"
#include "sdk/Common.h"

#include <algorithm>
#include <cctype>

namespace kiv::mrl::core {

namespace {

std::string toLowerCase(const std::string& text) {
    std::string lower = text;
    for (char& character : lower) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return lower;
}

bool isFileSource(const std::string& source) {
    // The length test comes first, as size() - 4 would wrap around for shorter text. In "a.vip"
    // the character at 5 - 4 = 1 is '.', so it is a file; "profiles" has 'i' at 4 and is a folder.
    return source.size() < 4 || source[source.size() - 4] == '.';
}

bool needsEscape(unsigned char character, bool first) {
    return character == '%' || character == '/' || character == '\\' || character < 0x20 ||
           character == 0x7F || (first && character == '.');
}

} // namespace

void XMLFileManager::reload() {
    entries.clear();
    files.clear();
    for (const std::string& source : sources) {
        if (isFileSource(source)) {
            readFileSource(source);
        } else {
            readFolderSource(source);
        }
    }
}

void XMLFileManager::readFileSource(const std::string& source) {
    for (const util::xml::Element& element : loadFromFile(source)) {
        // The path is recorded before addElement may refuse the name, so a read-only profile still
        // has a known file.
        files[getName(element)] = source;
        addElement(element, false, false);
    }
}

void XMLFileManager::readFolderSource(const std::string& source) {
    for (const std::string& file : Common::enumerateFiles(source, getFileFilter(), false)) {
        for (const util::xml::Element& element : loadFromFile(file)) {
            const std::string name = getName(element);
            files[name] = file;
            if (!isReadOnly(name)) {
                store(name, element);
            }
        }
    }
}

const util::xml::Element& XMLFileManager::getElement(const std::string& name) const {
    static const util::xml::Element none;
    for (const Entry& entry : entries) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    return none;
}

bool XMLFileManager::addElement(const util::xml::Element& element, bool save, bool force) {
    const std::string name = getName(element);
    if (!force && isReadOnly(name)) {
        return true;
    }
    // When the write fails, an earlier path for the name stays recorded and the element is stored
    // all the same.
    if (save) {
        Common::createDirectory(saveFolder);
        const std::string path = saveToFile(element, saveFolder);
        if (!path.empty()) {
            files[name] = path;
        }
    }
    store(name, element);
    return false;
}

bool XMLFileManager::deleteElement(const std::string& name) {
    if (isReadOnly(name)) {
        return true;
    }
    const std::string file = getFile(name);
    if (file.empty()) {
        return true;
    }
    // The element is needed to find the profile in its file, so this must run before the entry is
    // erased.
    deleteFromFile(getElement(name), file);
    // An empty path counts as no file, so a second delete of the same name is refused.
    files[name] = "";
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&name](const Entry& entry) { return entry.first == name; }),
                  entries.end());
    return false;
}

std::string XMLFileManager::getFile(const std::string& name) const {
    const auto found = files.find(name);
    return found == files.end() ? std::string() : found->second;
}

bool XMLFileManager::isReadOnly(const std::string& name) const {
    // Only the asked name is lowered here: "Factory Settings" matches a stored "factory settings",
    // but a stored name with capitals would never match.
    return std::find(readOnlyNames.begin(), readOnlyNames.end(), toLowerCase(name)) != readOnlyNames.end();
}

std::string XMLFileManager::getProfileFilePath(const std::string& folder, const std::string& name,
                                               const std::string& extension) {
    return Common::normalizePath(folder) + "/" + toFileName(name) + extension;
}

std::string XMLFileManager::getSaveFilePath(const std::string& name) const {
    // Dropping the '*' turns a filter such as "*.vip" into the extension ".vip".
    return getProfileFilePath(saveFolder, name, getFileFilter().substr(1));
}

bool XMLFileManager::writeProfileFile(const util::xml::Element& root, const std::string& path) {
    if (root.save(path)) {
        return true;
    }
    tellError("The profile could not be written to " + path + ".", "Vexlo Marlune - Error");
    return false;
}

std::string XMLFileManager::toFileName(const std::string& name) {
    static const char digits[] = "0123456789ABCDEF";
    if (name.empty()) {
        // A lone '%' comes from no other name, and the file is not hidden behind its extension.
        return "%";
    }
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto character = static_cast<unsigned char>(name[i]);
        // For example, "a/b" becomes "a%2Fb" and ".." becomes "%2E.". Since '%' is escaped too, a
        // name that already reads "a%2Fb" becomes "a%252Fb" and stays distinct. Bytes from 0x80 up
        // pass unchanged, which keeps UTF-8 text whole.
        if (needsEscape(character, i == 0)) {
            safe += '%';
            // The high four bits give the first digit and the low four the second: '/' is 0x2F, so
            // '2' and 'F'.
            safe += digits[character >> 4];
            safe += digits[character & 0xF];
        } else {
            safe += name[i];
        }
    }
    return safe;
}

void XMLFileManager::store(const std::string& name, const util::xml::Element& element) {
    for (Entry& entry : entries) {
        if (entry.first == name) {
            // Replacing in place keeps the profile's position in getEntries().
            entry.second = element;
            return;
        }
    }
    entries.emplace_back(name, element);
}

} // namespace kiv::mrl::core
