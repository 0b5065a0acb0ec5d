#pragma once

#include "kiv/util/xml/Element.h"

#include <maya/MObject.h>
#include <maya/MPlug.h>

namespace kiv::mrl::adaptor::maya {

// The tag a tool writes on each of its scene nodes for the saved file: a string attribute "VXK_tag"
// on the node itself, holding one line of XML.

// The node's tag plug; a null plug when the node carries no tag.
MPlug tagPlug(const MObject& node);
// The node's tag, parsed; an empty element when it carries none or the text does not parse, unless
// the text names its tool before it breaks off: then a tag holding that name alone.
util::xml::Element readTag(const MObject& node);
// Sets the tag, adding the attribute (storable, shown to the user) when the node has none.
void writeTag(const MObject& node, const util::xml::Element& tag);
void removeTag(const MObject& node);

} // namespace kiv::mrl::adaptor::maya
