#include "LsCommand.h"

#include <standin/ArgParser.h>
#include <standin/Dispatcher.h>
#include <standin/Scene.h>

#include <algorithm>

namespace standin {

MStatus LsCommand::doIt(const MArgList& arguments) {
    ArgParser parser("ls", {{"typ", "type", 1, true}});
    MStatus status = parser.parse(arguments, 0, 0, "flags only");
    if (!status)
        return status;
    const auto& types = parser.flagValues("type");
    CommandResult& result = Dispatcher::instance().currentResult();
    for (const auto& node : Scene::instance().nodes()) {
        const bool wanted =
            types.empty() || std::any_of(types.begin(), types.end(),
                                         [&](const std::string& type) { return node->type().is(type); });
        if (wanted)
            result.appendText(node->name());
    }
    return MStatus::kSuccess;
}

} // namespace standin
