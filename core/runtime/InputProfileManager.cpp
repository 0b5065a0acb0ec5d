/*
 * Saves, loads and deletes input profiles as XML files. Loading and deleting accept two layouts, a
 * lone profile as the root or a wrapper holding any number of them, while saving puts a lone
 * profile into a wrapper first. The profile's name ties the operations together: it goes into the
 * path on saving and selects what is removed on deletion.
 */
#include "runtime/Tool.h"

#include "sdk/Common.h"

#include <QDir>
#include <QString>

#include <algorithm>

namespace kiv::mrl::core {

namespace {

using util::xml::Element;

const std::string profileTag = "profile";
const std::string rootTag = "unidevice";

std::vector<Element> profilesOf(const Element& root) {
    if (root == profileTag) {
        return {root};
    }
    std::vector<Element> profiles;
    if (root == rootTag) {
        for (int index = 0; index < root.findCount(profileTag); ++index) {
            profiles.push_back(root.find(profileTag, index));
        }
    }
    return profiles;
}

} // namespace

std::string Tool::InputProfileManager::saveToFile(const Element& element, const std::string& folder) const {
    Element written = element;
    if (element == profileTag) {
        written = util::xml::Tag(rootTag);
        written << element;
    }
    // The store creates only the last folder; a fresh user has none of its parents yet.
    QDir().mkpath(QString::fromStdString(folder));
    const std::string path = getProfileFilePath(folder, getName(written), ".vip");
    // An empty path tells the caller that writing failed.
    return writeProfileFile(written, path) ? path : std::string();
}

std::vector<Element> Tool::InputProfileManager::loadFromFile(const std::string& path) const {
    Element root;
    if (root.load(path) != Element::LoadSuccess) {
        // An unreadable file and one without profiles both give an empty list.
        return {};
    }
    return profilesOf(root);
}

// A file that holds no input profile is left as it is.
void Tool::InputProfileManager::deleteFromFile(Element element, const std::string& path) const {
    Element root;
    if (root.load(path) != Element::LoadSuccess) {
        return;
    }
    const std::string name = getName(element);
    if (root == profileTag) {
        if (getName(root) == name) {
            Common::deleteFile(path);
        }
        return;
    }
    if (!(root == rootTag)) {
        return;
    }
    Element::ChildList& children = root.children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](const std::unique_ptr<Element>& child) {
                                      // Every profile of that name goes, duplicates included;
                                      // other children of the wrapper stay.
                                      return *child == profileTag && getName(*child) == name;
                                  }),
                   children.end());
    // Counted after the removal: deleting A from a file with A and B rewrites it with B, and
    // deleting B then removes the file, even if other elements remain.
    if (root.findCount(profileTag) > 0) {
        writeProfileFile(root, path);
    } else {
        Common::deleteFile(path);
    }
}

std::string Tool::InputProfileManager::getName(const Element& element) const {
    // A wrapper goes by the name of its first child, and the name is empty if that child is no
    // profile.
    const Element& profile = element == rootTag ? element[0] : element;
    return profile == profileTag ? profile.attribute("name") : std::string();
}

} // namespace kiv::mrl::core
