#pragma once

#include "kiv/util/xml/Element.h"

namespace kiv::mrl::addon {

// The "customdata" element the core keeps with every saved instance and template of the gun:
// "nrBullets" holding the number of live bullets.
util::xml::Element vivodivudCustomData(int nrBullets);

// How many of the nodes "bullet0", "bullet1", … came along with an instance made from that
// element: its "nrBullets", held to the instance's node count, so that a damaged number cannot
// keep the host busy for hours; 0 without the child, for text that is not a number and for a
// negative one.
int copiedBulletCount(const util::xml::Element& customData, int nodeCount);

} // namespace kiv::mrl::addon
