#pragma once

#include <standin/CommandResult.h>
#include <standin/Tokenizer.h>

#include <maya/MStatus.h>

#include <memory>
#include <string>
#include <vector>

class MPxCommand;

namespace standin {

// Runs command lines: the first word of each statement names a registered command, the other words become
// its argument list. Not a script interpreter: the only scripts it knows are the shelf scripts, whole.
class Dispatcher {
public:
    struct Options {
        // Undoable commands go to the undo queue (unless it is undoing or redoing).
        bool recordUndo = true;
        // Command callbacks hear each statement.
        bool notify = true;
    };

    static Dispatcher& instance();

    // Runs every statement; stops at the first failure, whose status carries the reason. The result is
    // the last statement's.
    MStatus execute(const std::string& line, const Options& options, CommandResult& result);
    // Runs the statements and keeps their command objects, for a modifier that undoes and redoes them.
    MStatus executeKept(const std::string& line, std::vector<std::unique_ptr<MPxCommand>>& commands);

    // The result of the command running now, for MPxCommand::setResult.
    CommandResult& currentResult();

private:
    Dispatcher() = default;
    MStatus run(const Statement& statement, std::unique_ptr<MPxCommand>& command, CommandResult& result);
    // Keeps an undoable command in the undo queue and tells the command callbacks of its text.
    void finish(const std::string& text, std::unique_ptr<MPxCommand> command, const Options& options);

    std::vector<CommandResult*> results_;
    CommandResult spareResult_;
};

} // namespace standin
