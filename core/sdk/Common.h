#pragma once

#include <QString>

#include <string>
#include <vector>

class QUrl;

namespace kiv::mrl {

// Where things live: the compiled-in resource bundle, the per-user folder and the base folder that
// the environment variable KIVPATH can move; and small file helpers. Everything is read from the
// environment and the file system at the moment of the call; failures show only in the result.
class Common {
public:
    // A folder by kind: "data" the resource root ":/marlune/data"; "plugin", "doc" and "prm" their
    // folders below the base folder's "/marlune"; "" or "mrl" that folder itself; any other kind
    // the base folder alone. The base folder is KIVPATH when set and not empty, else
    // HOME + "/Pondrel".
    static std::string getPath(const std::string& kind);
    // HOME + "/Pondrel/marlune", wherever KIVPATH points.
    static std::string getPersonalPath();
    // The preferences file.
    static std::string getSettingsPath();
    // Scheme and host of the version server, without a path.
    static std::string getRepUrl();
    // The maker's home page, support page and forum.
    static std::string getHomeUrl();
    static std::string getSupportUrl();
    static std::string getForumUrl();
    // The tool's page on the maker's manual site: its name in lower case with every blank made a
    // '-', below "/manual/", with a final '/'.
    static std::string getManualPage(const std::string& toolName);

    // The part before the last '/' or '\'; "" when there is neither.
    static std::string getFileDir(const std::string& path);
    // The part after the last '/' or '\'; the whole path when there is neither.
    static std::string getFileName(const std::string& path);
    // Replaces every "[SHAREDDATAPATH]" with the resource root.
    static std::string parseGenericPaths(const std::string& text);
    // True when the file can be opened for reading.
    static bool fileExists(const std::string& path);
    static bool deleteFile(const std::string& path);
    // Every '\' replaced by '/'.
    static std::string normalizePath(const std::string& path);
    // Creates that one folder (no parents) with permissions 0755; 0, or -1 on failure, an existing
    // folder included.
    static int createDirectory(const std::string& path);
    // "" when it cannot be read.
    static std::string getWorkingDirectory();
    // 0, or -1 on failure.
    static int setWorkingDirectory(const std::string& path);

    // The files of a folder, each as the folder path, '/' and the name. In the resource bundle
    // (a path beginning with ':') the filter is a wildcard pattern ("" means "*") and subfolders are
    // not read. On disk the filter is not applied: plain files and folders whose names contain
    // ".bundle" are listed, entries beginning with '.' never; recursive puts the files of every
    // other subfolder first, a subfolder read later before one read earlier. Symbolic links to
    // folders are not followed, so a link loop cannot recurse without end.
    static std::vector<std::string> enumerateFiles(const std::string& folder, const std::string& filter,
                                                   bool recursive);

    // This system makes no network request: the answer is always empty.
    static QString downloadHTTP(const QUrl& url);
};

} // namespace kiv::mrl
