#include "adaptors/maya/storage/NodeTag.h"

#include "adaptors/maya/storage/ParsedText.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnTypedAttribute.h>

namespace kiv::mrl::adaptor::maya {

namespace {

const char* const tagAttribute = "VXK_tag";

// A tag cut short still names its tool when the name came before the cut: kept with that name alone,
// it tells the user which tool could not be restored. Anything else of it is lost.
util::xml::Element cutTag(const std::string& text) {
    const std::string start = "<VXK_tag><name>";
    const std::string nameEnd = "</name>";
    const std::size_t end = text.find(nameEnd);
    if (text.compare(0, start.size(), start) != 0 || end == std::string::npos) {
        return util::xml::Element();
    }
    const std::size_t nameStart = start.size() - std::string("<name>").size();
    const util::xml::Element name = parsedOrEmpty(text.substr(nameStart, end + nameEnd.size() - nameStart));
    if (name.getText().empty()) {
        return util::xml::Element();
    }
    util::xml::Element tag = util::xml::Tag(tagAttribute);
    tag << name;
    return tag;
}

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
    const util::xml::Element parsed = parsedOrEmpty(text.asChar());
    return parsed.value.empty() && parsed.children.empty() ? cutTag(text.asChar()) : parsed;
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
