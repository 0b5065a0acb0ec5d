#pragma once

#include "runtime/Tool.h"

#include "kiv/util/xml/Element.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core {

class InstanceReference;
class Library;

// A tool made from one stored "VXK_Plugin" element (a tool instance with its nested tools, as the
// tree writes it): the road by which every instance described in XML comes into being, from the
// create-tool command's data, saved scene state, clones and template files. It builds new
// instances (no "savedata") or restores saved ones bound to their existing scene nodes. A
// Template is made for one creation and never enters the tool registry.
class Template : public Tool {
public:
    // The tree node of the element's own instance (null when none was made) and, depth first,
    // each nested element's Template with its instance's node. Whoever holds the result owns the
    // Templates.
    struct InstantiationResult {
        InstanceReference* root = nullptr;
        std::vector<std::pair<Template*, InstanceReference*>> created;
    };

    // Nested tools deeper than this below the top element are not made; a saved tree is far
    // shallower, and the limit keeps a hostile document from exhausting the stack.
    static constexpr int maximumNesting = 64;

    // Compressed tools and template files expand to no more than this; a stream that declares
    // more is refused like a damaged one.
    static constexpr std::size_t maximumExpandedSize = std::size_t{64} << 20;

    // Tells the user, by the tool's name, that its saved data could not be read and the tool was not
    // restored; its scene nodes stay in the scene.
    static void tellUnreadable(const std::string& toolName);

    // A Template for the element ("VXK" and "mrl" roots stand for their first "VXK_Plugin"), or
    // null when its "type" names no tool. path is the folder of the file the element came from.
    static Template* instanciate(Library* library, const util::xml::Element& element,
                                 const std::string& path);

    Template(Library* library, const util::xml::Element& element, const std::string& path);

    const std::string& getName() const override { return name; }
    std::vector<std::string> getNames() const override { return {getName()}; }
    std::vector<std::string> getCategory() const override { return categories; }
    std::string getFilename() const override { return "template"; }
    std::string getDataPath() const override { return path + "/data"; }
    std::string getSharedDataPath() const override { return getDataPath(); }
    // The template's manual page when its folder has one.
    std::string getDocPath() const override;
    std::string getAboutText() const override { return {}; }
    bool isVisible() const override { return true; }
    int getType() const override { return 2; }
    // A Template has no tool object of its own.
    Instance* createUninitializedInstance(const std::string&) override { return nullptr; }
    // Makes the instances the element describes and, for new ones, lays out their scene nodes as
    // saved. The top tree node, not attached, or null; the name is not used.
    InstanceReference* createInstance(const std::string& instanceName) override;
    // The stored element with its instance name replaced by instanceName.
    util::xml::Element getInstanciationData(const std::string& instanceName) override;
    // With the core's images and icons as "[coreimages]" and "[coreicons]", and as "[images]" the
    // template folder's "images" when it holds the product picture, else the images folder.
    gui::Component* getPopoutProduct() override;

    InstantiationResult _createInstance();

    // Node layout of new instances, from the stored "nodeinfo": selects the listed nodes and makes
    // helpers for node names the tool did not create (top element only), re-parents the nodes,
    // then gives them their meshes, visibility and placement.
    void parseNodeInfo(const util::xml::Element& element, InstanceReference* root);
    void setHierarchy(InstanceReference* node, std::vector<std::pair<Template*, InstanceReference*>> pairs);
    void setTransforms(InstanceReference* node);

    const util::xml::Element& getElement() const { return element; }
    const std::string& getPath() const { return path; }
    const std::string& getImagesFolder() const { return imagesFolder; }

private:
    InstantiationResult createAtDepth(int depth);
    Instance* createConfiguredInstance();
    bool restoreNodes(Instance& instance);
    void createNested(InstanceReference* node, int depth, InstantiationResult& result);
    void setUpProfileStores();
    void applyConfigProfile(Instance& instance);
    void applyInputProfile(Instance& instance);
    const util::xml::Element& nodeInfoFor(const std::string& nodeName) const;

    util::xml::Element element;
    std::string name;
    std::vector<std::string> categories;
    std::string path;
    std::string imagesFolder;
};

} // namespace kiv::mrl::core
