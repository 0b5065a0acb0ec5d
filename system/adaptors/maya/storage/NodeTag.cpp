#include "adaptors/maya/storage/NodeTag.h"

#include "adaptors/maya/storage/ParsedText.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnTypedAttribute.h>

namespace kiv::mrl::adaptor::maya {

namespace {

const char* const tagAttribute = "VXK_tag";

} // namespace

MPlug tagPlug(const MObject& node) {
    MStatus status;
    const MPlug plug = MFnDependencyNode(node).findPlug(tagAttribute, true, &status);
    return status ? plug : MPlug();
}

util::xml::Element readTag(const MObject& node) {
    const MPlug plug = tagPlug(node);
    MString text;
    if (plug.isNull() || !plug.getValue(text)) {
        return util::xml::Element();
    }
    return parsedOrEmpty(text.asChar());
}

void writeTag(const MObject& node, const util::xml::Element& tag) {
    MPlug plug = tagPlug(node);
    if (plug.isNull()) {
        MFnTypedAttribute attribute;
        const MObject created = attribute.create(tagAttribute, tagAttribute, MFnData::kString);
        attribute.setStorable(true);
        attribute.setHidden(false);
        MFnDependencyNode(node).addAttribute(created);
        plug = tagPlug(node);
    }
    plug.setValue(MString(tag.serialize("", "", "").c_str()));
}

void removeTag(const MObject& node) {
    const MPlug plug = tagPlug(node);
    if (!plug.isNull()) {
        MFnDependencyNode(node).removeAttribute(plug.attribute());
    }
}

} // namespace kiv::mrl::adaptor::maya
