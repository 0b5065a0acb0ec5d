#pragma once

#include <string>

namespace kiv::util::xml {

// The whole text of a file of the Qt resource bundle (or any path Qt can open), read as text in
// the locale's encoding with line ends normalised to line feeds, returned as Latin-1 bytes
// (characters outside Latin-1 become '?'). Empty when the file cannot be opened.
std::string getQtFileContent(const std::string& path);

} // namespace kiv::util::xml
