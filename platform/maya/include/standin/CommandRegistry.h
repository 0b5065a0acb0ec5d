#pragma once

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <map>
#include <string>
#include <vector>

namespace standin {

// Command names and their creators: the host's own commands, the headless program's, and the plug-ins'.
class CommandRegistry {
public:
    // Owner ids of the host's commands; plug-ins have positive ids.
    static constexpr int builtinOwner = 0;
    static constexpr int programOwner = -1;

    static CommandRegistry& instance();

    // Fails when the name is taken or is not a plain identifier.
    MStatus add(const std::string& name, MCreatorFunction creator, int owner);
    MStatus remove(const std::string& name, int owner);
    MCreatorFunction find(const std::string& name) const;
    std::vector<std::string> namesOwnedBy(int owner) const;
    size_t count() const { return commands_.size(); }

private:
    struct Entry {
        MCreatorFunction creator;
        int owner;
    };

    CommandRegistry();

    std::map<std::string, Entry> commands_;
};

} // namespace standin
