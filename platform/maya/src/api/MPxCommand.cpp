#include <maya/MPxCommand.h>

#include <standin/Dispatcher.h>
#include <standin/Output.h>

namespace {

standin::CommandResult& result() {
    return standin::Dispatcher::instance().currentResult();
}

} // namespace

MStatus MPxCommand::undoIt() {
    return MStatus::kSuccess;
}

MStatus MPxCommand::redoIt() {
    return MStatus::kSuccess;
}

bool MPxCommand::isUndoable() const {
    return false;
}

bool MPxCommand::hasSyntax() const {
    return false;
}

void MPxCommand::clearResult() {
    result().clear();
}

void MPxCommand::setResult(const MString& value) {
    result().setText(value.str());
}

void MPxCommand::setResult(const char* value) {
    result().setText(value ? value : "");
}

void MPxCommand::setResult(int value) {
    result().setInt(value);
}

void MPxCommand::setResult(double value) {
    result().setNumber(value);
}

void MPxCommand::setResult(bool value) {
    result().setBool(value);
}

void MPxCommand::setResult(const MStringArray& values) {
    result().clear();
    for (unsigned int i = 0; i < values.length(); ++i)
        result().appendText(values[i].str());
}

void MPxCommand::setResult(const MDoubleArray& values) {
    result().clear();
    for (unsigned int i = 0; i < values.length(); ++i)
        result().appendNumber(values[i]);
}

void MPxCommand::setResult(const MIntArray& values) {
    result().clear();
    for (unsigned int i = 0; i < values.length(); ++i)
        result().appendInt(values[i]);
}

void MPxCommand::appendToResult(const MString& value) {
    result().appendText(value.str());
}

void MPxCommand::appendToResult(double value) {
    result().appendNumber(value);
}

void MPxCommand::displayInfo(const MString& text) {
    standin::Output::info(text.str());
}

void MPxCommand::displayWarning(const MString& text) {
    standin::Output::warning(text.str());
}

void MPxCommand::displayError(const MString& text) {
    standin::Output::error(text.str());
}
