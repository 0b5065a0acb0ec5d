#pragma once

#include "kiv/util/Singleton.h"

#include <string>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl::core {

class Instance;
class Library;
class Tool;

// The process-wide registry of tool libraries and, through them, of every kind of tool. Tools
// are numbered through the libraries in order and inside each library in registration order.
// The manager does not own the libraries: each removes itself when it goes.
class LibraryManager : public util::Singleton<LibraryManager> {
public:
    // Status codes of the library operations.
    static constexpr int Done = 0;
    static constexpr int FactoryFailed = 30;
    static constexpr int AlreadyRegistered = 35;
    static constexpr int NotRegistered = 36;

    LibraryManager() = default;
    LibraryManager(const LibraryManager&) = delete;
    LibraryManager& operator=(const LibraryManager&) = delete;
    // Unloads the libraries still listed.
    virtual ~LibraryManager();

    // Null out of range.
    Library* getLibrary(int index) const;
    // The first library whose path equals path, or null.
    Library* getLibrary(const std::string& path) const;
    int addLibrary(Library* library);
    void removeLibrary(Library* library);
    // AlreadyRegistered for a known path; otherwise what the library factory gives: Done, or
    // FactoryFailed for its error codes 2 to 9999.
    int loadLibrary(const std::string& path);
    int unloadLibrary(Library* library);
    int unloadLibraries();
    // Offers every library file of the plug-in folder and every template of the two template
    // folders to loadLibrary.
    int loadLibraries();

    int getTools() const;
    Tool* getTool(int index) const;
    // The first tool, over the libraries in order, that bears the name or has it as an alias.
    Tool* getTool(const std::string& name) const;
    // Every tool that is no template (all when withTemplates), in registry order or sorted by
    // name byte by byte.
    std::vector<Tool*> getToolList(bool sorted, bool withTemplates) const;
    // The order of tools by name, byte by byte.
    static bool sortTool(const Tool* a, const Tool* b);

    // Sorts the visible tools into the palettes and lays out the products of each palette whose
    // bit the mask sets (1 vehicles, 2 cameras, 4 accessories, 8 templates) in its button's list
    // in the palette root, three to a row by name; a started button is started again, so that its
    // pop-out shows the new rows. Nothing for a null root; missing buttons and lists are skipped.
    void populatePopoutProductList(gui::Component* paletteRoot, int mask) const;
    // Lays out one palette: the tools' products leave the old rows, which are destroyed, and fill
    // new rows of three in the tools' order. Nothing for a null list.
    static void _populatePopoutProductList(const std::vector<Tool*>& tools, gui::Component* list);
    // Destroys every tool's palette product and info dialog.
    void destroyPaletteComponents() const;

    int getInstances() const;
    Instance* getInstance(int index) const;
    Instance* getInstance(const std::string& name) const;
    // Destroys every live instance of every tool, each tool's from the last to the first.
    void destroyAllInstances();
    // A name that no other instance with a live tree node bears: name itself when free, else
    // name with a counter that grows from its trailing digits, or from "_01". Empty for "".
    std::string getUniqueName(const std::string& name, const Instance* self) const;

private:
    std::vector<Library*> libraries;
};

} // namespace kiv::mrl::core
