#pragma once

#include <maya/MStatus.h>
#include <maya/MString.h>

// Scene files of this host (JSON). A file is read and checked in full before the scene changes, so an
// unreadable or malformed file changes nothing.
class MFileIO {
public:
    // Before-new, the scene emptied, the undo queue flushed, after-new.
    static MStatus newFile(bool force = false);
    // Before-open, the scene replaced, the undo queue flushed, after-open.
    static MStatus open(const MString& fileName, const char* type = nullptr, bool force = false);
    // Before-import, the file's nodes added (with "nameSpace:" in front of their names when given),
    // after-import.
    static MStatus import(const MString& fileName, const char* type = nullptr,
                          bool preserveReferences = false, const char* nameSpace = nullptr);
    // Before-save, the file written, after-save.
    static MStatus saveAs(const MString& fileName, const char* type = nullptr, bool force = false);
    static MStatus save(bool force = false);
    static MString currentFile();
};
