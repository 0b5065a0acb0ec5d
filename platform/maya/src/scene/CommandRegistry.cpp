/*
 * Maps command names to the functions that create the commands, each with the owner that
 * registered it. The one registry fills itself with the built-in commands when first asked for;
 * add keeps names unique, and remove lets an owner take out only its own entries.
 */
#include <standin/CommandRegistry.h>

#include "../commands/BuiltinCommands.h"

#include <cctype>

namespace standin {

namespace {

bool isCommandName(const std::string& name) {
    // The cast matters: passing a negative char to isdigit or isalnum is undefined behaviour.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

} // namespace

CommandRegistry& CommandRegistry::instance() {
    static CommandRegistry registry;
    return registry;
}

CommandRegistry::CommandRegistry() {
    // This runs while instance() is still making its static, so registration has to use the
    // reference passed and must not call instance() again.
    registerBuiltinCommands(*this);
}

MStatus CommandRegistry::add(const std::string& name, MCreatorFunction creator, int owner) {
    if (!isCommandName(name))
        return MStatus(MStatus::kInvalidParameter, "'" + name + "' is not a valid command name");
    if (!creator)
        return MStatus(MStatus::kInvalidParameter, "command " + name + " has no creator");
    if (commands_.count(name))
        return MStatus(MStatus::kFailure, "command " + name + " is already registered");
    commands_.emplace(name, Entry{creator, owner});
    return MStatus::kSuccess;
}

MStatus CommandRegistry::remove(const std::string& name, int owner) {
    const auto found = commands_.find(name);
    if (found == commands_.end() || found->second.owner != owner)
        return MStatus(MStatus::kNotFound, "command " + name + " is not registered by this owner");
    commands_.erase(found);
    return MStatus::kSuccess;
}

MCreatorFunction CommandRegistry::find(const std::string& name) const {
    const auto found = commands_.find(name);
    return found != commands_.end() ? found->second.creator : nullptr;
}

// The names are copies, so the caller can remove the commands while going through them.
std::vector<std::string> CommandRegistry::namesOwnedBy(int owner) const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : commands_)
        if (entry.owner == owner)
            names.push_back(name);
    return names;
}

} // namespace standin
