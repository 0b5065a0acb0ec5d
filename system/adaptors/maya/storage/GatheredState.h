#pragma once

#include "kiv/util/xml/Element.h"

#include <cstddef>
#include <vector>

namespace kiv::mrl::adaptor::maya {

// The most a compressed tool record in a tag may expand to; scene files are outside data, and a
// payload declaring more is refused like an unreadable one.
extern const std::size_t maximumToolRecordSize;

// The tool tree that the "masternode" entries of a scene's tags describe, in the order the tags
// were met, as a "VXK" element for the core: compressed tool records expanded, later entries of a
// tool already listed dropped, each tool nested below the tool its "parent" names and siblings
// ordered by their "childindex". A record that does not expand leaves its tool out; tools whose
// chain of parents never reaches the top (damaged data) are left out too. The stored tools, top
// tools of the storage nodes in their order, fill the top places that no tagged tool had when the
// scene was saved, so the tree comes back in its saved order.
util::xml::Element stateFromMasterEntries(std::vector<util::xml::Element> entries,
                                          const std::vector<util::xml::Element>& storedTools = {});

} // namespace kiv::mrl::adaptor::maya
