/*
 * Unloads the plug-in named by the one argument; when the plug-in manager fails, its error text is
 * returned with the command's name before it.
 */
#include "UnloadPluginCommand.h"

#include <standin/ArgParser.h>
#include <standin/PluginManager.h>

namespace standin {

MStatus UnloadPluginCommand::doIt(const MArgList& arguments) {
    ArgParser parser("unloadPlugin", {});
    MStatus status = parser.parse(arguments, 1, 1, "the plug-in's name");
    if (!status)
        return status;
    status = PluginManager::instance().unload(parser.positional()[0]);
    return status ? status : parser.fail(status.errorString().str());
}

} // namespace standin
