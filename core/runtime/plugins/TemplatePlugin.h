#pragma once

#include "sdk/CCamera.h"
#include "sdk/CCameraPlugin.h"

#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::unidevice {
class Control;
class Property;
} // namespace kiv::unidevice

namespace kiv::mrl::core {
class CoreNode;
class Instance;
class InstanceReference;
} // namespace kiv::mrl::core

namespace kiv::mrl::core::plugins {

class LogicScript;

// The template logic tool: the front of a template's tool structure. It has no scene nodes and no
// simulation of its own; from the custom data its template hands it, it gives its instance a
// ready-made panel, input properties, output controls computed from panel values and inputs, and
// triggers that recompute panel values of its own instance and of other instances of the
// template. The core registers it under the names "template", "PRM", "PRS" and "PRC", which
// differ only in their texts.
class TemplatePlugin : public CCameraPlugin {
public:
    class Parameter;
    class Target;
    class Trigger;
    class PropertyTrigger;

    // The tool object; its whole state travels in its custom data.
    class Code : public CCamera, public util::MessageNode {
    public:
        Code(CreateParam* param, const std::string& pluginName);
        Code(const Code&) = delete;
        Code& operator=(const Code&) = delete;

        // 40 computes a published control, 42 sets up the logic, 44 writes the custom data into
        // the element handed, 45 takes a copy of it; every code answers 0.
        std::intptr_t execute(int code, void* argument) override;
        std::vector<int> getExtensions() override;
        // Fires the property triggers (forced) and then the external triggers.
        void onStart(double t) override;
        // Fires the property triggers whose property changed and then the external triggers.
        void onFrame(double t) override;
        // Tree icon, build mode, panel, input properties and output controls; always 0.
        int init() override;
        // A panel change (0x9000 with the element's id) fires the triggers watching that element.
        void onMessage(const util::Message& message, bool broadcast) override;

        // The hosting instance; null without one.
        Instance* ip2() const;
        // Makes the custom data's "config" element the instance's configuration root.
        void setConfigLayout();
        // Builds the triggers of the custom data's "logic" element, each target evaluated once.
        void setupLogic();
        // Fires every trigger watching the panel element of that id, in order.
        void updateConfig(int id);
        // The "customdata" element written from the live state.
        util::xml::Element saveCustomData() const;

        // Claims for this tool every scene object without owner that is linked, through parents
        // and children, to the scene nodes of the instance's subtree, telling the user of each.
        void collectStrayObjects();
        void collectStrayObjects(InstanceReference* entry);
        void traverseNeighbours(CoreNode* node);

    protected:
        ~Code() override;

    private:
        // A published output control with what computes it.
        struct OutputControl;

        // The property triggers, forced or only on a change, then the external triggers.
        void updateTakeTriggers(bool force);
        void registerInputs();
        void publishControls();
        void computeControl(unidevice::Control* control);
        util::xml::Element inputElement() const;
        util::xml::Element virtualDeviceElement() const;
        const OutputControl* findControl(const unidevice::Control* control) const;

        // Written as "category" elements; nothing adds to it.
        std::vector<std::string> categoryNames;
        util::xml::Element customData;
        // Written as "datapath"; nothing sets it.
        std::string dataPath;
        std::vector<CoreNode*> traversalPath;
        bool buildMode = false;
        std::vector<std::unique_ptr<Trigger>> triggers;
        std::vector<std::unique_ptr<PropertyTrigger>> propertyTriggers;
        // In publication order.
        std::vector<OutputControl> controls;
    };

    // The registered name and file word.
    TemplatePlugin(const std::string& name, const std::string& filename);

    CCamera* create(CCamera::CreateParam* param) override;
    std::string getName() override { return name; }
    std::string getFilename() override { return filename; }
    std::string getCategory() override { return "PRS"; }
    std::string getTooltips() override;
    std::string getAboutText() override { return getTooltips(); }
    int getVersion() override { return 8101; }
    // Hidden from the palette and the menus.
    std::vector<int> getExtensions() override;

private:
    std::string name;
    std::string filename;
};

} // namespace kiv::mrl::core::plugins
