/*
 * Maps a key with its modifiers to a name command, and that name to the command text, which
 * press() looks up and gives to the Dispatcher. Because the two tables are joined only at the
 * press, a key can be bound before its name command is defined, and redefining the name changes
 * what the key does.
 */
#include <standin/Hotkeys.h>

#include <standin/Dispatcher.h>

namespace standin {

namespace {

std::string describe(const std::string& key, int modifiers) {
    std::string text;
    if (modifiers & Hotkeys::Control)
        text += "Ctrl+";
    if (modifiers & Hotkeys::Alt)
        text += "Alt+";
    if (modifiers & Hotkeys::Shift)
        text += "Shift+";
    return text + key;
}

} // namespace

Hotkeys& Hotkeys::instance() {
    static Hotkeys hotkeys;
    return hotkeys;
}

// An empty name removes the binding; any other replaces the one before.
void Hotkeys::bind(const std::string& key, int modifiers, const std::string& nameCommand) {
    if (nameCommand.empty())
        bindings_.erase({key, modifiers});
    else
        bindings_[{key, modifiers}] = nameCommand;
}

std::string Hotkeys::binding(const std::string& key, int modifiers) const {
    const auto found = bindings_.find({key, modifiers});
    return found != bindings_.end() ? found->second : std::string();
}

void Hotkeys::defineNameCommand(const std::string& name, const std::string&, const std::string& command) {
    nameCommands_[name] = command;
}

bool Hotkeys::nameCommand(const std::string& name, std::string& command) const {
    const auto found = nameCommands_.find(name);
    if (found == nameCommands_.end())
        return false;
    command = found->second;
    return true;
}

MStatus Hotkeys::press(const std::string& key, int modifiers) {
    // A command that presses its own key would run itself until the stack overflows.
    const std::pair<std::string, int> pressed{key, modifiers};
    // Only the same key with the same modifiers is refused; a running command may press others.
    if (running_.count(pressed))
        return MStatus(MStatus::kFailure,
                       describe(key, modifiers) + " is pressed while its own command runs");
    if (hook_)
        hook_(key, modifiers);
    const std::string bound = binding(key, modifiers);
    if (bound.empty()) {
        // Once a hook has seen the press, an unbound key counts as handled.
        if (hook_)
            return MStatus::kSuccess;
        return MStatus(MStatus::kNotFound, "no hotkey is bound to " + describe(key, modifiers));
    }
    std::string command;
    if (!nameCommand(bound, command))
        return MStatus(MStatus::kNotFound,
                       describe(key, modifiers) + " runs the unknown name command " + bound);
    CommandResult result;
    // The mark must be gone again after execute(), whether it succeeded or not, or the key would
    // stay refused for good.
    running_.insert(pressed);
    const MStatus status = Dispatcher::instance().execute(command, Dispatcher::Options(), result);
    running_.erase(pressed);
    return status;
}

} // namespace standin
