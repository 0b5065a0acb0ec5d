/*
 * Drives one run of the headless host from start to exit. The constructor shows the main window
 * and registers the program's own commands, so both exist before a plug-in loads; run() then reads
 * the options, loads the plug-ins and passes the script to the Dispatcher line by line. The first
 * failure ends the run and sets the exit code. The destructor takes back what the constructor put
 * into process-wide singletons, which would otherwise outlive this object's window.
 */
#include "HostProgram.h"

#include "DialogCommand.h"
#include "ExpectFailureCommand.h"
#include "JoystickCommand.h"
#include "KeyForwarder.h"
#include "WaitCommand.h"

#include <standin/CommandRegistry.h>
#include <standin/Dispatcher.h>
#include <standin/HostWindow.h>
#include <standin/Hotkeys.h>
#include <standin/Output.h>
#include <standin/PluginManager.h>
#include <standin/Shelf.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace standin {

namespace {

const char* const usage = "usage: standin-host [--help] [--no-shelf] [--plugin PATH]... [SCRIPT | -]";

// The options and every script line the host knows before a plug-in adds its own commands.
std::string helpText() {
    std::string text = std::string(usage) +
                       "\n\n"
                       "Runs the command lines of SCRIPT, or of standard input when SCRIPT is - or absent.\n"
                       "  --help        print this text and exit\n"
                       "  --no-shelf    start without a shelf area\n"
                       "  --plugin PATH load the plug-in at PATH before the script runs\n"
                       "Lines beginning with # or // are comments.\n\n"
                       "Script lines:\n";
    auto names = CommandRegistry::instance().namesOwnedBy(CommandRegistry::builtinOwner);
    const auto programNames = CommandRegistry::instance().namesOwnedBy(CommandRegistry::programOwner);
    names.insert(names.end(), programNames.begin(), programNames.end());
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        text += "  " + name + "\n";
    return text;
}

// Cuts blanks and line ends off both ends; a blank line gives an empty string. For "  wait 5\r"
// the first kept character is at 2 and the last at 7, so 7 - 2 + 1 = 6 characters remain.
std::string trimmed(const std::string& text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return std::string();
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// Expects a trimmed line and counts an empty one as a comment. Only the start is looked at: a # or
// // after a command is passed on with it.
bool isComment(const std::string& line) {
    return line.empty() || line[0] == '#' || line.rfind("//", 0) == 0;
}

} // namespace

// Members are built in the order the class declares them: arguments_ copies the command line
// before Qt gets argv, and qtArgumentCount_ comes before application_, which keeps a reference to
// it.
HostProgram::HostProgram(int& argc, char** argv)
    : arguments_(argv + 1, argv + argc), application_(qtArgumentCount_, argv) {
    window_.setWindowTitle("standin-host");
    window_.resize(800, 600);
    window_.show();
    HostWindow::setMainWindow(&window_);
    Hotkeys::instance().setKeyHook(
        [this](const std::string& key, int modifiers) { KeyForwarder::forward(&window_, key, modifiers); });
    CommandRegistry::instance().add("wait", WaitCommand::creator, CommandRegistry::programOwner);
    CommandRegistry::instance().add("joystick", JoystickCommand::creator, CommandRegistry::programOwner);
    CommandRegistry::instance().add("expectFailure", ExpectFailureCommand::creator,
                                    CommandRegistry::programOwner);
    CommandRegistry::instance().add("dialog", DialogCommand::creator, CommandRegistry::programOwner);
}

// Plug-ins go first, while the window, the sticks and the program's commands still exist for their
// unloading; window_ itself is destroyed only after this body.
HostProgram::~HostProgram() {
    PluginManager::instance().unloadAll();
    JoystickCommand::detachAll();
    CommandRegistry::instance().remove("expectFailure", CommandRegistry::programOwner);
    CommandRegistry::instance().remove("dialog", CommandRegistry::programOwner);
    CommandRegistry::instance().remove("joystick", CommandRegistry::programOwner);
    CommandRegistry::instance().remove("wait", CommandRegistry::programOwner);
    // The hook captured this, so it must be gone before the object is.
    Hotkeys::instance().setKeyHook(nullptr);
    HostWindow::setMainWindow(nullptr);
}

// Returns false for an unknown option, a second script or a --plugin with nothing after it.
// Otherwise --plugin takes the next argument as its path, even one that begins with a dash.
bool HostProgram::readOptions() {
    for (size_t i = 0; i < arguments_.size(); ++i) {
        const std::string& argument = arguments_[i];
        if (argument == "--help")
            helpRequested_ = true;
        else if (argument == "--plugin" && i + 1 < arguments_.size())
            plugins_.push_back(arguments_[++i]);
        else if (argument == "--no-shelf")
            Shelf::instance().setTabLayout(false);
        else if ((argument == "-" || argument.rfind("-", 0) != 0) && scriptPath_.empty())
            scriptPath_ = argument;
        else
            return false;
    }
    return true;
}

bool HostProgram::loadPlugins() {
    for (const auto& path : plugins_) {
        std::string name;
        const MStatus status = PluginManager::instance().load(path, name);
        if (!status) {
            Output::error("standin-host: --plugin " + path + ": " + status.errorString().str());
            return false;
        }
    }
    return true;
}

int HostProgram::runScript(std::istream& script, const std::string& source) {
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        const std::string line = trimmed(text);
        if (isComment(line))
            continue;
        CommandResult result;
        const MStatus status = Dispatcher::instance().execute(line, Dispatcher::Options(), result);
        if (!status) {
            Output::error(source + ":" + std::to_string(number) + ": " + line + ": " +
                          status.errorString().str());
            return 1;
        }
        if (!result.empty())
            Output::result(result.text());
    }
    return 0;
}

int HostProgram::run() {
    if (!readOptions()) {
        Output::error(usage);
        return 2;
    }
    if (helpRequested_) {
        std::cout << helpText();
        return 0;
    }
    if (!loadPlugins())
        return 1;
    if (scriptPath_.empty() || scriptPath_ == "-")
        return runScript(std::cin, "<stdin>");
    std::ifstream script(scriptPath_);
    if (!script) {
        Output::error("standin-host: cannot read the script " + scriptPath_);
        return 1;
    }
    return runScript(script, scriptPath_);
}

} // namespace standin
