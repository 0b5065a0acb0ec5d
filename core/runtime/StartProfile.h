#pragma once

#include "runtime/XMLFileManager.h"

namespace kiv::mrl::core {

// The start profile of the store, named as current is. A store without one takes current as it,
// written to its file in the save folder. That file may have been written since the store was read,
// by another tool sharing its folder: its profile is then the start profile. When that file is there
// but gives no such profile (damaged,
// or edited by hand into something else), it is the user's to mend and stays as it is: current is
// kept in memory only, so the tool starts from its defaults, and the user is told once which file
// could not be read.
util::xml::Element startProfileOf(XMLFileManager& store, const util::xml::Element& current);

} // namespace kiv::mrl::core
