#pragma once

#include <memory>
#include <string>

class MPxCommand;

namespace standin {

// The host runs no script language, but it knows the two shelf scripts a plug-in issues whole: the one
// that adds a tab with one button showing an icon, and the one that deletes the tab. The tab name and the
// icon path are read as script string literals; any other text is no shelf script.
class ShelfScripts {
public:
    // The command that carries the script out, or null when the line is none of the two.
    static std::unique_ptr<MPxCommand> recognise(const std::string& line);
};

} // namespace standin
