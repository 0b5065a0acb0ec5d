#pragma once

#include "kiv/util/DynamicObject.h"

#include <string>
#include <vector>

namespace kiv::mrl::core {

class Tool;

// A collection of tool kinds, registered with the library manager for as long as it lives. It
// owns its tools: they register themselves when built on it and are destroyed with it.
class Library : public util::DynamicObject {
public:
    // Registers the library with the manager. handle is the dynamic library the tools came
    // from, released when the library goes; null for the built-in library.
    Library(void* handle, const std::string& path);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // Destroys the tools last first, releases the handle and leaves the manager.
    ~Library() override;

    // The factory of libraries from files: this system loads none, so it answers null with
    // error 0.
    static Library* create(const std::string& path, int& error);

    // Null outside 0 .. getToolCount() - 1.
    Tool* getTool(int index) const;
    // The first tool, in registration order, whose name or one of whose aliases equals name.
    Tool* getTool(const std::string& name) const;
    int getToolCount() const { return static_cast<int>(tools.size()); }
    const std::string& getPath() const { return path; }

    // Called by the Tool constructor and destructor only.
    void registerTool(Tool* tool);
    void unregisterTool(Tool* tool);

protected:
    void destroyTools();

private:
    std::string path;
    std::vector<Tool*> tools;
    void* handle;
};

} // namespace kiv::mrl::core
