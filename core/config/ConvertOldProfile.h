#pragma once

#include "kiv/util/xml/Element.h"

namespace kiv::mrl::core::configadaptor {

// Numbers the old controls that carry no id of their own while a conversion runs; reset at the
// start of each conversion of a "profile" element.
extern int defaultID;

// A "configprofile" element of version "2.0": a copy of profile when it is one already, else the
// conversion of an older profile, marked "converted" = "yes". A "configprofile" of another
// version stands for its first child. Only an old root named "profile" yields items.
util::xml::Element convertOldProfile(const util::xml::Element& profile);

// True for a "configprofile" element of version "2.0".
bool isCurrentProfile(const util::xml::Element& profile);

// Appends the conversion of the old element's children to output.
void _convertOldProfile(const util::xml::Element& old, util::xml::Element& output);

} // namespace kiv::mrl::core::configadaptor
