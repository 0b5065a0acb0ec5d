/*
 * Takes exactly one path, has the plug-in manager load it and returns the name the manager fills
 * in; a failed load becomes the command's error and sets no result.
 */
#include "LoadPluginCommand.h"

#include <standin/ArgParser.h>
#include <standin/PluginManager.h>

namespace standin {

MStatus LoadPluginCommand::doIt(const MArgList& arguments) {
    ArgParser parser("loadPlugin", {});
    MStatus status = parser.parse(arguments, 1, 1, "the plug-in's path");
    if (!status)
        return status;
    std::string name;
    status = PluginManager::instance().load(parser.positional()[0], name);
    if (!status)
        return parser.fail(status.errorString().str());
    setResult(MString(name));
    return MStatus::kSuccess;
}

} // namespace standin
