#include "runtime/Tool.h"

#include "config/ConvertOldProfile.h"
#include "sdk/Common.h"

#include <QDir>
#include <QString>

#include <algorithm>

namespace kiv::mrl::core {

namespace {

using util::xml::Element;

const std::string profileTag = "configprofile";
const std::string rootTag = "configprofiles";
const std::string formatVersion = "2.0";

bool isCurrentFormat(const Element& element, const std::string& tag) {
    return element == tag && element.getAttribute("version") == formatVersion;
}

bool isOldRoot(const Element& element) {
    return element == std::string("ConfigProfile") || element == std::string("mrl_config") ||
           element == std::string("CameraConfig");
}

// A root of the old formats becomes a current "configprofiles" root of its converted profiles;
// any other element stays as it is.
Element upgraded(const Element& root) {
    if (!isOldRoot(root)) {
        return root;
    }
    Element current = util::xml::Tag(rootTag);
    current.setAttribute("version", formatVersion);
    for (int index = 0; index < root.findCount("profile"); ++index) {
        current << configadaptor::convertOldProfile(root.find("profile", index));
    }
    return current;
}

std::string profileName(const Element& profile) {
    return profile.getAttribute("name");
}

std::vector<Element> profilesOf(const Element& root) {
    if (isCurrentFormat(root, profileTag)) {
        return {root};
    }
    std::vector<Element> profiles;
    if (isCurrentFormat(root, rootTag)) {
        for (int index = 0; index < root.findCount(profileTag); ++index) {
            profiles.push_back(root.find(profileTag, index));
        }
    }
    return profiles;
}

void removeProfiles(Element& root, const std::string& name) {
    Element::ChildList& children = root.children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&name](const std::unique_ptr<Element>& child) {
                                      return *child == profileTag && profileName(*child) == name;
                                  }),
                   children.end());
}

} // namespace

std::string Tool::ConfigProfileManager::saveToFile(const Element& element, const std::string& folder) const {
    Element written = element;
    if (element == profileTag) {
        written = util::xml::Tag(rootTag);
        written.setAttribute("version", formatVersion);
        written << element;
    }
    // The store creates only the last folder; a fresh user has none of its parents yet.
    QDir().mkpath(QString::fromStdString(folder));
    const std::string path = getProfileFilePath(folder, getName(element), ".vcp");
    return writeProfileFile(written, path) ? path : std::string();
}

std::vector<Element> Tool::ConfigProfileManager::loadFromFile(const std::string& path) const {
    Element root;
    if (root.load(path) != Element::LoadSuccess) {
        return {};
    }
    return profilesOf(upgraded(root));
}

// A file that holds no profile in the current format is left as it is.
void Tool::ConfigProfileManager::deleteFromFile(Element element, const std::string& path) const {
    Element root;
    if (root.load(path) != Element::LoadSuccess) {
        return;
    }
    root = upgraded(root);
    const std::string name = getName(element);
    if (isCurrentFormat(root, profileTag)) {
        if (profileName(root) == name) {
            Common::deleteFile(path);
        }
        return;
    }
    if (!isCurrentFormat(root, rootTag)) {
        return;
    }
    removeProfiles(root, name);
    if (root.findCount(profileTag) > 0) {
        writeProfileFile(root, path);
    } else {
        Common::deleteFile(path);
    }
}

std::string Tool::ConfigProfileManager::getName(const Element& element) const {
    if (isOldRoot(element)) {
        return getName(upgraded(element));
    }
    const Element& profile = isCurrentFormat(element, rootTag) ? element[0] : element;
    return profile == profileTag ? profileName(profile) : std::string();
}

} // namespace kiv::mrl::core
