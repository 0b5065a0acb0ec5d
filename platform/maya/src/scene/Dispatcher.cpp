/*
 * Turns command lines into running MPxCommand objects. A line is first offered to ShelfScripts
 * whole; otherwise the Tokenizer splits it and run() executes the statements in order, stopping at
 * the first failure. While run() has a command going, its result sits on a stack of frames, so a
 * command that executes further lines gets its own result back once they end. execute() passes
 * finished commands on to the undo queue and the message callbacks, whereas executeKept() hands
 * them to its caller and does neither.
 */
#include <standin/Dispatcher.h>

#include <standin/CommandRegistry.h>
#include <standin/MessageHub.h>
#include <standin/ShelfScripts.h>
#include <standin/UndoQueue.h>

#include <maya/MPxCommand.h>

namespace standin {

namespace {

// Asked only after the registry has failed to find the word, so a registered command with one of
// these names still runs.
bool isScriptKeyword(const std::string& word) {
    for (const char* keyword : {"string", "int", "float", "global", "if", "for", "while", "proc", "vector"})
        if (word == keyword)
            return true;
    return false;
}

MArgList argumentsOf(const Statement& statement) {
    MArgList arguments;
    // Starts at 1 because token 0 is the command's name.
    for (size_t i = 1; i < statement.tokens.size(); ++i)
        arguments.addWord(statement.tokens[i].text, statement.tokens[i].quoted);
    return arguments;
}

// Keeps the result frame of a running command on the stack, also when it fails.
class ResultFrame {
public:
    ResultFrame(std::vector<CommandResult*>& frames, CommandResult& result) : frames_(frames) {
        result.clear();
        frames_.push_back(&result);
    }
    ~ResultFrame() { frames_.pop_back(); }
    // A copy would pop the shared stack a second time.
    ResultFrame(const ResultFrame&) = delete;
    ResultFrame& operator=(const ResultFrame&) = delete;

private:
    std::vector<CommandResult*>& frames_;
};

} // namespace

Dispatcher& Dispatcher::instance() {
    static Dispatcher dispatcher;
    return dispatcher;
}

CommandResult& Dispatcher::currentResult() {
    if (results_.empty()) {
        // With no command running, callers share one spare result, emptied on each call.
        spareResult_.clear();
        return spareResult_;
    }
    return *results_.back();
}

// Expects at least one token. The command is owned by the caller's pointer, so it outlives this
// call and can be kept for undo.
MStatus Dispatcher::run(const Statement& statement, std::unique_ptr<MPxCommand>& command,
                        CommandResult& result) {
    const std::string& name = statement.tokens.front().text;
    const MCreatorFunction creator = CommandRegistry::instance().find(name);
    if (!creator) {
        if (isScriptKeyword(name))
            return MStatus(MStatus::kNotImplemented,
                           "script statements ('" + name + "') are not run by this host");
        return MStatus(MStatus::kNotFound, "unknown command '" + name + "'");
    }
    command.reset(static_cast<MPxCommand*>(creator()));
    if (!command)
        return MStatus(MStatus::kFailure, name + ": the command's creator made no command");
    ResultFrame frame(results_, result);
    const MStatus status = command->doIt(argumentsOf(statement));
    if (!status) {
        // Prefixes the command's name unless the message already starts with it: for move, "bad
        // axis" becomes "move: bad axis", while "move: bad axis" stays.
        const std::string reason = status.errorString().str();
        return MStatus(status.statusCode(), reason.rfind(name + ":", 0) == 0 ? reason : name + ": " + reason);
    }
    return MStatus::kSuccess;
}

MStatus Dispatcher::execute(const std::string& line, const Options& options, CommandResult& result) {
    result.clear();
    if (std::unique_ptr<MPxCommand> script = ShelfScripts::recognise(line)) {
        const MStatus status = script->doIt(MArgList());
        if (status)
            finish(line, std::move(script), options);
        return status;
    }
    std::vector<Statement> statements;
    MStatus status = Tokenizer::split(line, statements);
    if (!status)
        return status;
    // Statements before a failing one stay done and have already been recorded and announced. Each
    // run clears the result, so the last statement's remains.
    for (const auto& statement : statements) {
        std::unique_ptr<MPxCommand> command;
        status = run(statement, command, result);
        if (!status)
            return status;
        finish(statement.text + ";", std::move(command), options);
    }
    return MStatus::kSuccess;
}

void Dispatcher::finish(const std::string& text, std::unique_ptr<MPxCommand> command,
                        const Options& options) {
    // Commands run while the queue itself is running are not appended to it.
    if (options.recordUndo && command->isUndoable() && !UndoQueue::instance().running())
        UndoQueue::instance().append(std::move(command));
    // A command that was not queued is destroyed here, before the callbacks hear of it.
    command.reset();
    if (options.notify)
        MessageHub::instance().fireCommand(text);
}

// On failure, commands from the earlier statements remain in the list for the caller to deal with.
MStatus Dispatcher::executeKept(const std::string& line, std::vector<std::unique_ptr<MPxCommand>>& commands) {
    if (std::unique_ptr<MPxCommand> script = ShelfScripts::recognise(line)) {
        const MStatus status = script->doIt(MArgList());
        if (status)
            commands.push_back(std::move(script));
        return status;
    }
    std::vector<Statement> statements;
    MStatus status = Tokenizer::split(line, statements);
    if (!status)
        return status;
    for (const auto& statement : statements) {
        std::unique_ptr<MPxCommand> command;
        CommandResult result;
        status = run(statement, command, result);
        if (!status)
            return status;
        commands.push_back(std::move(command));
    }
    return MStatus::kSuccess;
}

} // namespace standin
