#pragma once

#include <maya/MArgList.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

// Base of commands. A command object is made for each run; an undoable one is kept in the undo queue
// until the queue drops it, any other is destroyed after doIt.
class MPxCommand {
public:
    MPxCommand() = default;
    virtual ~MPxCommand() = default;
    MPxCommand(const MPxCommand&) = delete;
    MPxCommand& operator=(const MPxCommand&) = delete;

    virtual MStatus doIt(const MArgList& arguments) = 0;
    virtual MStatus undoIt();
    virtual MStatus redoIt();
    virtual bool isUndoable() const;
    virtual bool hasSyntax() const;

    // The result of the command that is running.
    static void clearResult();
    static void setResult(const MString& result);
    static void setResult(const char* result);
    static void setResult(int result);
    static void setResult(double result);
    static void setResult(bool result);
    static void setResult(const MStringArray& result);
    static void setResult(const MDoubleArray& result);
    static void setResult(const MIntArray& result);
    static void appendToResult(const MString& result);
    static void appendToResult(double result);

    static void displayInfo(const MString& text);
    static void displayWarning(const MString& text);
    static void displayError(const MString& text);
};
