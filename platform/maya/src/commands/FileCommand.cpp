/*
 * Checks that the flags ask for exactly one action with a fitting number of paths, then passes
 * that action to MFileIO and turns a failed status into the command's error. A query is answered
 * early, before any file operation.
 */
#include "FileCommand.h"

#include <standin/ArgParser.h>

#include <maya/MFileIO.h>

namespace standin {

MStatus FileCommand::doIt(const MArgList& arguments) {
    ArgParser parser("file", {{"new", "new", 0},
                              {"o", "open", 0},
                              {"i", "import", 0},
                              {"s", "save", 0},
                              {"ns", "namespace", 1},
                              {"f", "force", 0},
                              {"q", "query", 0},
                              {"sn", "sceneName", 0}});
    MStatus status = parser.parse(arguments);
    if (!status)
        return status;
    // The query counts as an action too, so combining it with -open, for example, is refused, as
    // is giving no action at all.
    int actions = 0;
    for (const char* action : {"new", "open", "import", "save", "query"})
        actions += parser.isSet(action) ? 1 : 0;
    if (actions != 1)
        return parser.fail("give one of -new, -open, -import, -save and -query");
    if (parser.isSet("namespace") && !parser.isSet("import"))
        return parser.fail("-namespace goes with -import");
    const auto& words = parser.positional();
    const bool needsPath = parser.isSet("open") || parser.isSet("import");
    // The accepted number of paths is exactly one for open and import, none or one for save, and
    // none for new and query.
    status = parser.needPositional(needsPath ? 1 : 0, parser.isSet("save") ? 1 : (needsPath ? 1 : 0),
                                   needsPath ? "the file path" : "no file path");
    if (!status)
        return status;
    if (parser.isSet("query")) {
        if (!parser.isSet("sceneName"))
            return parser.fail("-query needs -sceneName");
        setResult(MFileIO::currentFile());
        return MStatus::kSuccess;
    }
    // New, open and save pass true for force whether or not -force was given. The last branch can
    // only be save, since the query has already returned.
    if (parser.isSet("new"))
        status = MFileIO::newFile(true);
    else if (parser.isSet("open"))
        status = MFileIO::open(MString(words[0]), nullptr, true);
    else if (parser.isSet("import"))
        status = MFileIO::import(MString(words[0]), nullptr, false,
                                 parser.isSet("namespace") ? parser.flagText("namespace").c_str() : nullptr);
    else
        status = words.empty() ? MFileIO::save(true) : MFileIO::saveAs(MString(words[0]), nullptr, true);
    if (!status)
        return parser.fail(status.errorString().str());
    // Import answers with the path as it was given, while open and save answer with the current
    // file after the operation. New sets no result.
    if (!parser.isSet("new"))
        setResult(MString(parser.isSet("import") ? words[0] : MFileIO::currentFile().str()));
    return MStatus::kSuccess;
}

} // namespace standin
