/*
 * Starts from the selection or from all the scene's nodes, filters them by type and appends one
 * name for each node that remains, keeping the order of the list it started from.
 */
#include "LsCommand.h"

#include <standin/ArgParser.h>
#include <standin/Dispatcher.h>
#include <standin/Scene.h>

#include <algorithm>

namespace standin {

MStatus LsCommand::doIt(const MArgList& arguments) {
    ArgParser parser("ls", {{"typ", "type", 1, true}, {"l", "long", 0}, {"sl", "selection", 0}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (!status)
        return status;
    const auto& types = parser.flagValues("type");
    Scene& scene = Scene::instance();
    std::vector<NodePtr> nodes = scene.selection();
    if (!parser.isSet("selection")) {
        nodes.clear();
        for (const auto& [key, node] : scene.nodes())
            nodes.push_back(node);
    }
    CommandResult& result = Dispatcher::instance().currentResult();
    for (const auto& node : nodes) {
        // No -type lets every node through; several act as alternatives, so one match is enough.
        const bool wanted =
            types.empty() || std::any_of(types.begin(), types.end(),
                                         [&](const std::string& type) { return node->type().is(type); });
        if (!wanted)
            continue;
        // A node outside the DAG has no path, so it gives its plain name even with -long.
        const bool path = parser.isSet("long") && node->type().dag;
        result.appendText(path ? scene.fullPathName(*node) : node->name());
    }
    return MStatus::kSuccess;
}

} // namespace standin
