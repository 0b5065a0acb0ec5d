#pragma once

#include <maya/MStatus.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace standin {

// Keys bound to name commands, and the name commands with the command line each runs.
class Hotkeys {
public:
    enum Modifier { None = 0, Control = 1, Alt = 2, Shift = 4 };
    // Called for every pressed key before its binding runs; the program passes keys on to its windows.
    using KeyHook = std::function<void(const std::string& key, int modifiers)>;

    static Hotkeys& instance();

    void bind(const std::string& key, int modifiers, const std::string& nameCommand);
    // The name command bound to the key, "" when none.
    std::string binding(const std::string& key, int modifiers) const;
    void defineNameCommand(const std::string& name, const std::string& annotation,
                           const std::string& command);
    bool nameCommand(const std::string& name, std::string& command) const;
    // Runs what the key is bound to; fails when nothing is bound and no hook takes keys, and when
    // the key's own command is running.
    MStatus press(const std::string& key, int modifiers);
    void setKeyHook(KeyHook hook) { hook_ = std::move(hook); }

private:
    Hotkeys() = default;

    std::map<std::pair<std::string, int>, std::string> bindings_;
    std::map<std::string, std::string> nameCommands_;
    KeyHook hook_;
    // The keys whose commands are running.
    std::set<std::pair<std::string, int>> running_;
};

} // namespace standin
