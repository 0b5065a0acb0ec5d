#pragma once

#include "kiv/util/xml/Element.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core {

// A named store of XML profiles kept in files: read from an ordered list of source files and
// folders, looked up by name, added (optionally each written into a file of its own in the save
// folder) and deleted together with their files. Read-only names, such as the built-in "Factory
// Settings", are protected against ordinary adding and deleting. The file format belongs to the
// subclasses; a store is a member of its owner, which sets the folder, sources and read-only names.
class XMLFileManager {
public:
    using Entry = std::pair<std::string, util::xml::Element>;

    // Writes the element into a new file in folder and returns the file's path; "" when the file
    // could not be written, which the user has been told.
    virtual std::string saveToFile(const util::xml::Element& element, const std::string& folder) const = 0;
    // The profile elements the file holds; none when it holds none or cannot be read.
    virtual std::vector<util::xml::Element> loadFromFile(const std::string& path) const = 0;
    // Removes the profile from the file.
    virtual void deleteFromFile(util::xml::Element element, const std::string& path) const = 0;
    virtual std::string getName(const util::xml::Element& element) const = 0;
    // The store's file pattern, such as "*.vip".
    virtual std::string getFileFilter() const = 0;

    // Rebuilds the profiles and their files from the sources, in order. A source whose fourth
    // character from the end is '.' (or that is shorter than four characters) is one file, any
    // other a folder. A later profile replaces an earlier one of the same name in its place; files
    // are recorded even for read-only names, whose profiles are not taken.
    void reload();
    // The profile of exactly that name, or a shared empty element; valid until the store changes.
    const util::xml::Element& getElement(const std::string& name) const;
    // True when refused: a read-only name without force. With save the element is written into the
    // save folder, which is created when missing. The element replaces the profile of its name in
    // its place or is appended, also when its file could not be written.
    bool addElement(const util::xml::Element& element, bool save, bool force);
    // False when the profile was deleted from its file and the store; true, changing nothing, for a
    // read-only name or a profile without a file of its own.
    bool deleteElement(const std::string& name);

    const std::vector<Entry>& getEntries() const { return entries; }
    // The file that holds the profile; "" when it has none.
    std::string getFile(const std::string& name) const;
    // Whether the name equals a read-only name in any letter case.
    bool isReadOnly(const std::string& name) const;

    // The path of the file for a profile in folder: the name made safe as a file name (below) and
    // the extension, such as ".vcp", with every '\' of the folder turned into '/'. Subclasses write
    // through it, so a name taken from an imported file cannot leave the folder.
    static std::string getProfileFilePath(const std::string& folder, const std::string& name,
                                          const std::string& extension);
    // The name with '%', '/', '\', control characters and a leading '.' written as "%" and two hex
    // digits, and the empty name as "%": no separator, no "." or ".." and no hidden file, and two
    // different names never give the same file name.
    static std::string toFileName(const std::string& name);
    // The file a profile of that name is saved to in the save folder.
    std::string getSaveFilePath(const std::string& name) const;

    std::string saveFolder;
    std::vector<std::string> sources;
    // In lower case.
    std::vector<std::string> readOnlyNames;

protected:
    XMLFileManager() = default;
    XMLFileManager(const XMLFileManager&) = default;
    XMLFileManager& operator=(const XMLFileManager&) = default;
    // A store is destroyed as its owner's member, never through this class.
    ~XMLFileManager() = default;

    // Writes the file whole or leaves the old one as it was; a failed write is told to the user, by
    // the file's path, and answers false.
    static bool writeProfileFile(const util::xml::Element& root, const std::string& path);

private:
    void readFileSource(const std::string& source);
    void readFolderSource(const std::string& source);
    // Replaces the first profile of that name or appends one.
    void store(const std::string& name, const util::xml::Element& element);

    std::vector<Entry> entries;
    std::map<std::string, std::string> files;
};

} // namespace kiv::mrl::core
