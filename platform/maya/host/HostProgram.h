#pragma once

#include "ModalAnswerer.h"
#include "PlaybackDriver.h"

#include <QApplication>
#include <QMainWindow>

#include <istream>
#include <string>
#include <vector>

namespace standin {

// The headless host: a Qt application with a main window, plug-ins loaded from --plugin options or
// loadPlugin lines, and a script of command lines from a file or standard input. --no-shelf starts it
// without a shelf area; --help prints the options and the script lines the host knows.
class HostProgram {
public:
    HostProgram(int& argc, char** argv);
    ~HostProgram();
    HostProgram(const HostProgram&) = delete;
    HostProgram& operator=(const HostProgram&) = delete;

    // Returns the process's exit code: 0, 1 after a failing line or plug-in, 2 for a wrong command line.
    int run();

private:
    bool readOptions();
    bool loadPlugins();
    int runScript(std::istream& script, const std::string& source);

    std::vector<std::string> arguments_;
    // Qt sees only the program name: options such as --plugin are the host's, not Qt's.
    int qtArgumentCount_ = 1;
    QApplication application_;
    QMainWindow window_;
    ModalAnswerer modalAnswerer_;
    PlaybackDriver playback_;
    std::vector<std::string> plugins_;
    std::string scriptPath_;
    bool helpRequested_ = false;
};

} // namespace standin
