// Scenes of the product's earlier generation keep each tool in a node of its own; it is read into
// the current saved form and never written.
#include "adaptors/maya/UtilityManager.h"

#include "adaptors/maya/storage/ParsedText.h"
#include "adaptors/maya/storage/ScenePaths.h"

#include "kiv/util/Base64.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnStringArrayData.h>
#include <maya/MStringArray.h>

#include <algorithm>

namespace kiv::mrl::adaptor::maya {

namespace {

using util::xml::Element;

MPlug plugOf(const MFnDependencyNode& node, const char* attribute) {
    MStatus status;
    const MPlug plug = node.findPlug(attribute, true, &status);
    return status ? plug : MPlug();
}

std::string readString(const MFnDependencyNode& node, const char* attribute) {
    MString value;
    return plugOf(node, attribute).getValue(value) == MStatus::kSuccess ? std::string(value.asChar())
                                                                        : std::string();
}

int readInt(const MFnDependencyNode& node, const char* attribute) {
    int value = 0;
    return plugOf(node, attribute).getValue(value) == MStatus::kSuccess ? value : 0;
}

std::vector<std::string> readStrings(const MFnDependencyNode& node, const char* attribute) {
    MObject data;
    if (plugOf(node, attribute).getValue(data) != MStatus::kSuccess) {
        return {};
    }
    MStatus status;
    const MStringArray strings = MFnStringArrayData(data).array(&status);
    std::vector<std::string> read;
    for (unsigned int index = 0; status && index < strings.length(); ++index) {
        read.emplace_back(strings[index].asChar());
    }
    return read;
}

// The decoded profile up to its first zero byte; nothing when it is longer than the size stored
// beside it.
std::string profileText(const std::string& encoded, int size) {
    const util::Base64 decoded(encoded);
    if (size < 0 || decoded.bytes.size() > static_cast<std::size_t>(size)) {
        return {};
    }
    return std::string(decoded.bytes.begin(), std::find(decoded.bytes.begin(), decoded.bytes.end(), '\0'));
}

// A "node" entry for each stored path still in the scene, named by the stored name of that index.
Element nodeInformation(const std::vector<std::string>& paths, const std::vector<std::string>& names) {
    Element information = util::xml::Tag("nodeinfo");
    for (std::size_t index = 0; index < paths.size(); ++index) {
        MDagPath path;
        if (!findByFullPath(paths[index], path)) {
            continue;
        }
        Element node = util::xml::Tag("node");
        node.setAttribute("name", index < names.size() ? names[index] : std::string());
        node << util::xml::TagWithData("UID", std::string(path.fullPathName().asChar()));
        information << node;
    }
    return information;
}

} // namespace

Element UtilityManager::convertOldSaveData(MObject object) {
    const MFnDependencyNode node(object);
    Element plugin = util::xml::Tag("VXK_Plugin");
    plugin.setAttribute("version", "2.5");
    plugin << util::xml::TagWithData("type", readString(node, "PluginName"));
    plugin << util::xml::TagWithData("name", readString(node, "CameraName"));
    const util::Base64 saveData{readString(node, "UserData")};
    plugin << util::xml::TagWithData("savedata",
                                     util::Base64(saveData.bytes.data(), saveData.bytes.size()).serialize());
    plugin << nodeInformation(readStrings(node, "NodeHandles"), readStrings(node, "NodeNames"));
    const Element profile =
        parsedOrEmpty(profileText(readString(node, "ProfileCustom"), readInt(node, "ProfileSize")));
    Element inputProfile = util::xml::Tag("inputprofile");
    if (!profile.value.empty() || !profile.children.empty()) {
        inputProfile << profile;
    }
    plugin << inputProfile;
    return plugin;
}

} // namespace kiv::mrl::adaptor::maya
