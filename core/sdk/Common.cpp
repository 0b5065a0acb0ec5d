/*
 * Resolves the program's folders, builds its web addresses and wraps file and directory calls.
 * Most disk paths start from baseFolder, which KIVPATH can move, while the personal path stays
 * below the home folder. The data folder is a Qt resource path instead, and enumerateFiles tells
 * the two kinds apart by the leading colon. No path is cached, so a changed environment shows in
 * the next call.
 */
#include "sdk/Common.h"

#include "runtime/PortabilityShims.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

#include <cstdlib>
#include <fstream>
#include <memory>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kiv::mrl {

namespace {

const std::string resourceRoot = ":/marlune/data";
const std::string makerFolder = "/Pondrel";
const std::string productFolder = "/marlune";

// An unset variable and an empty one look the same to callers; the null check is needed because a
// std::string must not be built from null.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// HOME, or the account's home folder from the user database when HOME is unset or empty, so that
// no path falls back to the file system's root.
std::string homeFolder() {
    const std::string home = environmentValue("HOME");
    if (!home.empty()) {
        return home;
    }
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no suggested size, hence the fixed fallback.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return {};
    }
    // pw_dir points into buffer, so the path must be copied into the returned string before buffer
    // goes away.
    return found->pw_dir;
}

// KIVPATH replaces the home folder and the maker folder together: with KIVPATH=/opt/kiv, kind
// "mrl" gives /opt/kiv/marlune.
std::string baseFolder() {
    const std::string moved = environmentValue("KIVPATH");
    return moved.empty() ? homeFolder() + makerFolder : moved;
}

std::string::size_type lastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

bool endsWith(const std::string& text, char character) {
    return !text.empty() && text.back() == character;
}

std::vector<std::string> enumerateResourceFolder(std::string folder, const std::string& filter) {
    if (!endsWith(folder, '/') && !endsWith(folder, '\\')) {
        folder += '/';
    }
    const QString pattern = QString::fromStdString(filter.empty() ? std::string("*") : filter);
    const QStringList names =
        QDir(QString::fromStdString(folder)).entryList(QStringList{pattern}, QDir::Files, QDir::NoSort);
    std::vector<std::string> files;
    files.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        files.push_back(folder + name.toStdString());
    }
    return files;
}

struct FolderEntry {
    std::string name;
    bool isFolder;
    bool isLink;
};

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

// The entries of a folder in the order the system lists them, without "." and ".."; false when the
// folder cannot be opened.
bool readFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    // The handle closes the folder on every way out; unique_ptr does not call the closer for a
    // null handle.
    const std::unique_ptr<DIR, FolderCloser> handle(opendir(folder.c_str()));
    if (!handle) {
        return false;
    }
    while (const dirent* entry = readdir(handle.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Plain concatenation, so the caller must pass the folder with its trailing slash.
        const std::string path = folder + name;
        struct stat target {};
        struct stat link {};
        // stat follows links and lstat does not, so a link to a folder sets both flags, while a
        // dangling link is no folder and is later listed like a file.
        const bool isFolder = stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
        const bool isLink = lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        entries.push_back(FolderEntry{name, isFolder, isLink});
    }
    return true;
}

bool isBundle(const std::string& name) {
    return name.find(".bundle") != std::string::npos;
}

// Bundles are folders on disk but are reported as single entries and never entered. A folder that
// cannot be opened contributes nothing.
std::vector<std::string> enumerateDiskFolder(std::string folder, bool recursive) {
    if (!endsWith(folder, '/')) {
        folder += '/';
    }
    std::vector<FolderEntry> entries;
    if (!readFolder(folder, entries)) {
        return {};
    }
    std::vector<std::string> files;
    for (const FolderEntry& entry : entries) {
        if (entry.name.front() != '.' && (!entry.isFolder || isBundle(entry.name))) {
            files.push_back(folder + entry.name);
        }
    }
    if (!recursive) {
        return files;
    }
    for (const FolderEntry& entry : entries) {
        // Linked folders are not entered, since a link to a parent folder would make the recursion
        // go round in circles.
        if (entry.isFolder && !entry.isLink && entry.name.front() != '.' && !isBundle(entry.name)) {
            const std::vector<std::string> inner = enumerateDiskFolder(folder + entry.name, true);
            // Inner files go to the front, so with subfolders A and B read in that order the
            // result is B's files, A's files, then this folder's own.
            files.insert(files.begin(), inner.begin(), inner.end());
        }
    }
    return files;
}

} // namespace

// An unknown kind yields the base folder without the product folder, whereas an empty kind means
// the same as "mrl".
std::string Common::getPath(const std::string& kind) {
    if (kind == "data") {
        return resourceRoot;
    }
    const std::string base = baseFolder();
    if (kind == "plugin") {
        return base + productFolder + "/plugins/linux/x64";
    }
    if (kind == "doc") {
        return base + productFolder + "/doc";
    }
    if (kind == "prm") {
        return base + productFolder + "/prm";
    }
    if (kind.empty() || kind == "mrl") {
        return base + productFolder;
    }
    return base;
}

std::string Common::getPersonalPath() {
    return homeFolder() + makerFolder + productFolder;
}

std::string Common::getSettingsPath() {
    return getPath("mrl") + "/settings.json";
}

// A reserved domain: nothing is ever fetched from it, and no stranger's server can answer.
std::string Common::getRepUrl() {
    return "https://www.pondrel.invalid";
}

std::string Common::getHomeUrl() {
    return "https://www.pondrel.invalid/";
}

std::string Common::getSupportUrl() {
    return "https://www.pondrel.invalid/support/";
}

std::string Common::getForumUrl() {
    return "https://forum.pondrel.invalid/";
}

// The name becomes a lower-case word with hyphens for spaces: "Test Tool" ends in /test-tool/.
std::string Common::getManualPage(const std::string& toolName) {
    const QString word = QString::fromStdString(toolName).toLower().replace(' ', '-');
    return "https://manual.pondrel.invalid/manual/" + word.toStdString() + "/";
}

// The separator itself is dropped: "/a/b.txt" gives "/a", and a bare file name gives the empty
// string.
std::string Common::getFileDir(const std::string& path) {
    const std::string::size_type separator = lastSeparator(path);
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string Common::getFileName(const std::string& path) {
    const std::string::size_type separator = lastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string Common::parseGenericPaths(const std::string& text) {
    static const std::string key = "[SHAREDDATAPATH]";
    const std::string replacement = getPath("data");
    std::string result = text;
    // The search resumes behind the inserted path, so replaced text is not scanned again and the
    // loop must end.
    for (std::string::size_type at = result.find(key); at != std::string::npos;
         at = result.find(key, at + replacement.size())) {
        result.replace(at, key.size(), replacement);
    }
    return result;
}

// Tests by opening for reading, so a file the process may not read counts as missing.
bool Common::fileExists(const std::string& path) {
    return std::ifstream(path).is_open();
}

// A missing file counts as failure, and for a symbolic link the link goes, not its target.
bool Common::deleteFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

// On Linux a backslash is an ordinary name character, so paths written with it need converting
// before they reach the file system.
std::string Common::normalizePath(const std::string& path) {
    std::string normalized = path;
    for (char& character : normalized) {
        if (character == '\\') {
            character = '/';
        }
    }
    return normalized;
}

int Common::createDirectory(const std::string& path) {
    return CreateDirectory(normalizePath(path), nullptr);
}

std::string Common::getWorkingDirectory() {
    char buffer[1024];
    const char* folder = GetCurrentDirectory(sizeof buffer, buffer);
    // A null answer, the shim's sign of failure, becomes the empty string.
    return folder ? std::string(folder) : std::string();
}

int Common::setWorkingDirectory(const std::string& path) {
    return SetCurrentDirectory(path.c_str());
}

std::vector<std::string> Common::enumerateFiles(const std::string& folder, const std::string& filter,
                                                bool recursive) {
    // This check must come first, because front() on an empty string is undefined.
    if (folder.empty()) {
        return {};
    }
    if (folder.front() == ':') {
        return enumerateResourceFolder(folder, filter);
    }
    return enumerateDiskFolder(folder, recursive);
}

QString Common::downloadHTTP(const QUrl&) {
    return {};
}

} // namespace kiv::mrl
