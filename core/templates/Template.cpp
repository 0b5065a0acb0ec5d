/*
 * Turns a stored tool element into a Template and answers for its name, categories, images,
 * profiles and manual page. instanciate admits only types the registry knows; the constructor then
 * unwraps a document root, expands a compressed payload and checks the folder before anything
 * derived from that folder is set up. The accepted folder is kept in path, and an empty path means
 * no profile stores and no manual page. getInstanciationData hands out a renamed copy of the
 * element, while TemplateInstantiation.cpp makes the instances from the stored one.
 */
#include "templates/Template.h"

#include "runtime/LibraryManager.h"
#include "sdk/Common.h"

#include "kiv/util/Base64.h"
#include "kiv/util/HuffCode.h"

#include <algorithm>

namespace kiv::mrl::core {

namespace {

using util::xml::Element;

const std::string readOnlyFactorySettings = "factory settings";

// A saved document root stands for its first tool.
const Element& unwrap(const Element& element) {
    if (element == "VXK" || element == "mrl") {
        return element.find("VXK_Plugin");
    }
    return element;
}

// The text of a compressed tool ends at its first zero byte. Damaged payloads come out of the
// decoders empty or partial and are read as they come.
Element expand(const Element& plugin) {
    const util::Base64 payload(plugin.getText());
    const util::HuffCode expanded =
        util::HuffCode(payload.bytes.data(), payload.bytes.size()).decompress(Template::maximumExpandedSize);
    // With no zero byte, end is the end of the output and all of it is parsed.
    const auto end = std::find(expanded.bytes.begin(), expanded.bytes.end(), '\0');
    return Element(std::string(expanded.bytes.begin(), end));
}

bool isWithin(const std::string& path, const std::string& folder) {
    // The added '/' keeps siblings out: for the folder "/a/mrl", "/a/mrl/x" matches but "/a/mrl2"
    // does not.
    return path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0;
}

bool climbsUp(const std::string& path) {
    // Only a whole ".." component counts: "a/../b" and "a/.." are refused, "a..b" passes.
    return path == ".." || path.compare(0, 3, "../") == 0 || path.find("/../") != std::string::npos ||
           (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0);
}

// A template's folder comes from the file it was loaded from, but an element can carry any
// folder; only one inside the data folders may point the template at its files.
std::string trustedFolder(const std::string& path) {
    const std::string folder = Common::normalizePath(path);
    // The prefix test below compares text only, so a path such as root + "/../x" would pass it;
    // climbing paths are therefore refused first.
    if (folder.empty() || climbsUp(folder)) {
        return {};
    }
    for (const std::string& root :
         {Common::getPath("data"), Common::getPath("mrl"), Common::getPersonalPath()}) {
        if (isWithin(folder, root)) {
            return folder;
        }
    }
    return {};
}

void setUpStore(XMLFileManager& store, const std::string& saveFolder, const std::string& file,
                const std::string& folder) {
    store.saveFolder = Common::normalizePath(saveFolder);
    store.sources = {Common::normalizePath(file), Common::normalizePath(folder)};
    store.readOnlyNames = {readOnlyFactorySettings};
    // Comes last, after the folders and read-only names it works with are in place.
    store.reload();
}

} // namespace

Template* Template::instanciate(Library* library, const Element& element, const std::string& path) {
    // The type is read from the element as given, so a compressed tool must carry its type outside
    // the payload.
    if (!LibraryManager::instance()->getTool(unwrap(element).find("type").getText())) {
        return nullptr;
    }
    return new Template(library, element, path);
}

Template::Template(Library* library, const Element& given, const std::string& givenPath)
    : Tool(library), element(unwrap(given)) {
    // Any other element leaves the name, path and categories empty.
    if (!(element == "VXK_Plugin")) {
        return;
    }
    if (element.getAttribute("compressed") == "1") {
        // Replaces only the member; the type, name and custom data below still come from the outer
        // element in given.
        element = expand(element);
    }
    path = trustedFolder(givenPath);
    const Element& source = unwrap(given);
    const std::string& type = source.find("type").getText();
    name = source.find("name").getText();
    if (name.empty()) {
        name = type.empty() ? "(Unknown)" : type;
    }
    // Needs path, from which the shared data path is built as well.
    setUpProfileStores();
    Tool* tool = LibraryManager::instance()->getTool(type);
    imagesFolder =
        tool ? tool->getSharedDataPath() + "/images" : Common::getPath("data") + "/core/prm/images";
    const Element& customData = source.find("customdata");
    for (int index = 0; index < customData.findCount("category"); ++index) {
        categories.push_back(customData.find("category", index).getText());
    }
    // Categories stored with the element win; the tool's own serve only when there are none.
    if (categories.empty() && tool) {
        categories = tool->getCategory();
    }
}

// Without a trusted folder the template has no files of its own to read.
void Template::setUpProfileStores() {
    if (path.empty()) {
        return;
    }
    const std::string shared = getSharedDataPath();
    setUpStore(inputProfileManager, path + "/inputprofiles", shared + "/inputprofile.xml",
               shared + "/inputprofiles");
    setUpStore(configProfileManager, path + "/configprofiles", shared + "/configprofile.xml",
               shared + "/configprofiles");
}

std::string Template::getDocPath() const {
    const std::string page = path + "/doc/index.html";
    // An empty path is ruled out first, as page would then be "/doc/index.html" at the file system
    // root.
    return !path.empty() && Common::fileExists(page) ? page : std::string();
}

gui::Component* Template::getPopoutProduct() {
    const std::string data = Common::getPath("data");
    const std::string ownImages = path + "/images";
    // This one picture decides for the whole folder; the two image folders are never mixed.
    const bool hasOwnImages = Common::fileExists(ownImages + "/button_product_default.png");
    return buildPopoutProduct({{"[coreimages]", data + "/core/images"},
                               {"[coreicons]", data + "/core/icons"},
                               {"[images]", hasOwnImages ? ownImages : imagesFolder}});
}

Element Template::getInstanciationData(const std::string& instanceName) {
    Element result = element;
    Element* target = &result;
    // The constructor has already unwrapped the given element, so a root here came out of a
    // compressed payload. One without a tool is returned unchanged.
    if (result == "VXK" || result == "mrl") {
        if (result.findCount("VXK_Plugin") == 0) {
            return result;
        }
        target = &result.find("VXK_Plugin");
    }
    if (target->findCount("name") == 0) {
        *target << util::xml::Tag("name");
    }
    Element& nameElement = target->find("name");
    // Overwriting the first child replaces the old name; appending a text would leave both.
    if (!nameElement.children.empty()) {
        *nameElement.children.front() = instanceName;
    } else {
        nameElement << util::xml::Text(instanceName);
    }
    return result;
}

} // namespace kiv::mrl::core
