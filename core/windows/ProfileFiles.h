#pragma once

#include <string>

namespace kiv::mrl::core {

class XMLFileManager;

// What the profile actions' file dialogs share: the folder they open in and the profile name an
// exported file gives.
namespace profilefiles {

// The store's save folder, the user's own, created when missing so that a file dialog can open in
// it rather than in the host's working folder.
std::string startFolder(const XMLFileManager& store);

// The file's name without folders, and without the store's extension when it ends in it in any
// letter case; a name with another extension or none stays whole.
std::string profileNameOf(const std::string& path, const XMLFileManager& store);

} // namespace profilefiles

} // namespace kiv::mrl::core
