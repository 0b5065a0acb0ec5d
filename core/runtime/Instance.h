#pragma once

#include "runtime/InputDrivenSettings.h"
#include "runtime/InstanceVirtualDevice.h"
#include "sdk/CInterface.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/InputProfile.h"
#include "kiv/unidevice/PropertyHandler.h"
#include "kiv/util/AVar_Linear.h"
#include "kiv/util/DynamicCreator.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::mrl {
struct ControlCreateParam;
struct LabelCreateParam;
} // namespace kiv::mrl

namespace kiv::mrl::core {

class CoreNode;
class GuardedSnapshot;
class InputConfigDlg;
class InstanceReference;
class Tool;

namespace configadaptor {
class Node;
namespace element {
class ComboBox;
}
} // namespace configadaptor

// One live tool in the scene: the host of one tool object, which it owns, and at the same time an
// input device whose controls are the values the tool publishes, and a message node that tells
// its listeners when its input profile changed (code 154). Created by its tool's registry entry
// and owned by its tree node; destroyed through destroyMe.
class Instance : public InstanceVirtualDevice, public CInterface, public util::MessageNode {
public:
    // An output control the tool publishes on the instance's device; the tool writes its value.
    class VirtualControl : public unidevice::Control {
    public:
        VirtualControl(Instance* instance, int type) : Control(instance, type, 0.1) {}
    };

    // The handle with which a tool refills one combo box of its panel; it changes the element's
    // items and, when a panel is shown, the live combo box too.
    class COREComboUpdater : public util::DynamicObject,
                             public CInterface::ComboUpdater,
                             public util::DynamicCreator<COREComboUpdater>,
                             public util::MessageNode {
    public:
        explicit COREComboUpdater(configadaptor::element::ComboBox* element);
        void setContent(const std::vector<std::string>& items) override;

    private:
        gui::Component* component = nullptr;
        configadaptor::element::ComboBox* element;
    };

    // The recorded raw values of the properties, curve i belonging to property i.
    using RecordedInputValues = std::vector<util::AVar_Linear<double>>;

    // The message sent after an input profile was applied.
    static constexpr int InputProfileChanged = 154;
    // The answer of setCurrentInputProfile for an element that is no input profile.
    static constexpr int NoInputProfile = unidevice::InputProfile::REFUSED;

    // Becomes the host of object and registers with tool. An empty name stands for the tool's name
    // followed by "_01"; the name is made unique.
    Instance(Tool* tool, CCamera* object, const std::string& name);
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Deletes the instance unless its destruction is under way.
    void destroyMe() override;

    // Gives the instance, its device, its tool object and its scene nodes (as "<name>_<node
    // name>") a unique form of name and returns it.
    std::string setName(const std::string& name) override;
    // The instance name, which the tool object holds; also the message node's name.
    const std::string& getName() const override;
    Tool* getTool() const { return tool; }

    void setReference(InstanceReference* node) { reference = node; }
    InstanceReference* getReference() const { return reference; }
    bool hasReference() const { return reference != nullptr; }
    bool hasAliveReference() const;
    // Forgets the tree node; unless the instance is being destroyed already, it then destroys
    // itself, at the end of a deletion that is under way.
    void removeReference(InstanceReference* node);

    // The tool's custom data, asked with the get-custom-data extension; unnamed when it has none.
    util::xml::Element getCustomInitData();
    // Hands the tool its custom data; the tool's answer.
    std::intptr_t setCustomInitData(util::xml::Element data);

    const std::string& getTreeIconPath() const { return treeIconPath; }
    void setTreeIconPath(const std::string& path) { treeIconPath = path; }

    // Deletes the instance's tree node and scene nodes, and with withChildren the user's objects
    // below them, as one undo step. When the host keeps no undo the tree node's deletion is final
    // and the instance destroys itself at the end.
    void deleteMe(bool withChildren);
    // Deletes the node's descendants that belong to no tool; other tools' nodes are only
    // detached from it.
    void deleteChildrenNodes(CoreNode* node);
    // Shows or hides the instance's scene nodes; cameras keep their visibility.
    void showPrimitiveNodes(bool show);
    // Shows or hides the user's objects below the instance's scene nodes, never descending into
    // another tool's nodes.
    void showHighPolyNodes(bool show);

    // The name by which a template finds the instance: its template name when it has one, else
    // its name.
    const std::string& getLookupName() const;

    // A take, recording or re-simulation, called by the record manager for every recorded
    // instance. Recording stores each property's raw control value as a key of its curve per
    // frame; re-simulating feeds the properties from the curves instead of their controls. All
    // answer 0.
    int onStart(double t);
    int onFrame(double t);
    int onEnd(double t);
    // The host's time changed outside a take; 0.
    int onTimeChange(double t);
    // Reads the curves of a saved "recordedinputvalues" element, one per "input" child, and the
    // recorded values of the input-driven spinners; an input that is not a valid record leaves its
    // curve as it was. The number of curves afterwards.
    // Recorded keys beyond the range their input allows are held to it and told at the next
    // holdToPanelRanges.
    int setRecordedInputValues(const util::xml::Element& element);
    const RecordedInputValues& getRecordedInputValues() const { return recordedInputValues; }
    // The panel's input-driven spinners with their values recorded in takes.
    const InputDrivenSettings& getInputDrivenSettings() const { return inputDrivenSettings; }
    // The properties in registration order; null past the last.
    unidevice::Property* getProperty(int index) const { return properties.getProperty(index); }
    int getPropertyCount() const;

    // The configuration profile of the panel's values, named name, or the current profile name
    // when name is empty.
    util::xml::Element getCurrentConfigProfile(const std::string& name) const;
    // Sets the panel's values from the profile and takes its name; a converted profile brings up
    // the conversion notice. True when the profile was converted.
    bool setCurrentConfigProfile(const util::xml::Element& profile);
    // Holds every number a panel item shows to the item's declared range, as a load from save data,
    // custom data or a profile may have left it outside; the tool hears of each held item as of a
    // panel edit, so that what it derives from the number follows. The user is told once, by the
    // tool's name, of the items held since the last telling; while quietHolds is set (a load whose
    // tool has no nodes yet) the telling and the tool's hearing wait for the next hold.
    // A new tool's own defaults are held without a word (tell false).
    void holdToPanelRanges(bool tell = true);
    bool quietHolds = false;
    // The "profile" element of the current bindings, named name.
    util::xml::Element getCurrentInputProfile(const std::string& name) const;
    util::xml::Element getCurrentInputProfile() const;
    // Applies a "profile" element, or an "inputprofile" one holding it; the number of controls it
    // names that no device offers, or NoInputProfile.
    int setCurrentInputProfile(const util::xml::Element& profile);
    const std::string& getCurrentConfigProfileName() const { return currentConfigProfileName; }
    const std::string& getCurrentInputProfileName() const { return currentInputProfileName; }

    // The configuration panel: null until the tool's beginConfig.
    configadaptor::Node* getConfigRoot() const { return configRoot; }
    // Attaches node as the last child of the current element and makes it current when
    // makeCurrent; the first node becomes the root and current whatever makeCurrent says.
    void insertConfigNode(configadaptor::Node* node, bool makeCurrent);
    // A label line in the panel, with the next element id.
    void addLabel(const std::string& text, int minimumHeight);
    // The first GUI component built for the element with that id; null without one.
    gui::Component* getConfigComponent(int id) const;
    // The configuration window is the main window's; nothing to close here.
    void closeConfigDlg() {}
    // Hides the input dialog when there is one; it stays for the next opening.
    void closeInputConfigDlg();
    // The input dialog tells the instance that it goes.
    void forgetInputConfigDlg(const InputConfigDlg* dialog);
    // Null until the input dialog was first opened.
    InputConfigDlg* getInputConfigDlg() const { return inputConfigDlg; }

    // The instance's name inside the XML it was created from; set by template instantiation,
    // and then also the name by which the host finds a restored instance's scene nodes.
    std::string templateName;
    bool hasTemplateName = false;
    // False while the panel's values differ from the stored profile of the current name.
    bool configProfileUnchanged = true;

    // The device.
    int numControls() const override;
    unidevice::Control* getControl(int position) override;
    // Lets the tool write each published control's value.
    bool update(void* data) override;
    bool prepareDetect(void*) override { return false; }
    // Published controls are never offered to the input dialog's detection.
    unidevice::Control* detect(const std::vector<unidevice::Control*>*, void*) override { return nullptr; }
    void clear() override {}

    // The host.
    int addUndo(CUndo* record) override;
    unidevice::Property* registerProperty(const std::string& name, int acceptedTypes) override;
    unidevice::Property* registerProperty(const std::string& name, int acceptedTypes,
                                          const unidevice::Property::Factory& factory) override;
    unidevice::Property* getProperty(const std::string& name) override;
    // Panel declarations: each value element takes the next id, from 0; the root and groups
    // take none.
    void beginConfig() override;
    void endConfig() override {}
    void beginGroup(const std::string& label, const std::string& tooltip) override;
    void endGroup() override;
    // An input-driven spinner also registers the property "Spinner: " + label, which moves the
    // value by its input once per frame of a take, within the spinner's range. The converter is not
    // used.
    void addSpinner(const std::string& label, const std::string& tooltip, double* variable, double minimum,
                    double maximum, double step, int triggerLength, bool inputDriven,
                    CS::Converter<double>* converter, Callback* callback) override;
    void addSpinner(const std::string& label, const std::string& tooltip, int* variable, int minimum,
                    int maximum, int step, int triggerLength, bool inputDriven, CS::Converter<int>* converter,
                    Callback* callback) override;
    void addCheckbox(const std::string& label, const std::string& tooltip, bool* variable,
                     Callback* callback) override;
    void addTextbox(const std::string& label, const std::string& tooltip, std::string* variable,
                    Callback* callback) override;
    // The instance owns the updater it hands out.
    ComboUpdater* addCombo(const std::string& label, const std::string& tooltip,
                           const std::vector<std::string>& items, std::string* variable,
                           Callback* callback) override;
    void addButton(const std::string& label, const std::string& tooltip, Callback* callback) override;
    // Shows the tool's variables in every built panel.
    void updateConfigDlg() override;
    // The main window and the tool tree open and close the configuration window.
    void openConfigDlg() override {}
    // Makes the instance's input dialog on the first call and keeps it; opens it every time.
    void openInputConfigDlg() override;
    std::string getDataPath() const override;
    void storeDataChunk(const void* bytes, unsigned int length) override;
    void* getDataChunk(unsigned int* length) override;
    void clearDataChunk() override;
    // Deletes the node with its children; the callback is not used.
    void destroy(CNode* node, Callback* callback) override;
    CNode* getNode(const std::string& name) override;
    CNode* createCamera(const std::string& name, CNode* parent, Callback* callback) override;
    CNode* createHelper(const std::string& name, CNode* parent, const util::CMesh& mesh,
                        Callback* callback) override;
    // This host makes no mesh nodes.
    void createMesh(const std::string&, const util::CMesh&, const util::Matrix<double>&) override {}
    CSnapshot* acquire(CNode* node, double time) override;
    CSnapshot_Helper* acquireHelper(CNode* node) override;
    CSnapshot_Mesh* acquireMesh(CNode* node, double time) override;
    CSnapshot_Lens* acquireLens(CNode* node, double time) override;
    void release(CSnapshot* snapshot) override;
    void release(CSnapshot_Helper* snapshot) override;
    void release(CSnapshot_Mesh* snapshot) override;
    void release(CSnapshot_Lens* snapshot) override;
    // Hands a node lent by acquireParent or acquireChild back to the node that lent it; nothing for
    // null or a node no node lent.
    void release(CNode* node) override;
    double getTime() override;
    double getFPS() override;
    double getLocalLengthsPerSceneUnit() override;
    double getStepLength() override;
    void updateFrame() override;
    // Type bits 0 to 3 choose the buttons (1 Yes and No, 2 Yes, No and Cancel, 3 Ok and Cancel,
    // else Ok), bits 4 to 15 the icon (0x10 question, 0x20 critical, 0x30 warning). Answers 0 for
    // Ok, 1 for Cancel, 2 for Yes, 3 for No, and 1 for anything else.
    int messageBox(const std::string& text, const std::string& title, int type) override;

    std::vector<int> getExtensions() override;
    std::intptr_t execute(int code, void* argument) override;

protected:
    // Destroys the tree node, the tool object and the node objects (not the scene objects), and
    // leaves the tool.
    ~Instance() override;

private:
    std::vector<CoreNode*> getNodes();
    unidevice::Control* publishControl(const ControlCreateParam& param);
    void setParentName(std::string* name) const;
    void addMasterNode(util::xml::Element* records);
    std::string categoryIconPath() const;
    bool isUnderRoot() const;
    void insertValueElement(configadaptor::Node* element);
    void registerInputDrivenSpinner(int id, const std::string& label, double minimum, double maximum);
    void swapBindings();
    void replayInputs(double t);
    void recordInputs(double t);

    // Owned.
    std::vector<COREComboUpdater*> comboUpdaters;
    bool deleting = false;
    // The tree node went during deleteMe; the instance goes when deleteMe is done with it.
    bool destroyAfterDeleting = false;
    // Owned.
    configadaptor::Node* configRoot = nullptr;
    configadaptor::Node* currentConfigNode = nullptr;
    InstanceReference* reference = nullptr;
    Tool* tool;
    unidevice::PropertyHandler properties;
    InputDrivenSettings inputDrivenSettings;
    RecordedInputValues recordedInputValues;
    // Outside a re-simulation slot i holds temporary control i; during one, property i's own
    // control while the property reads temporary control i.
    std::vector<unidevice::Control*> swappedBindings;
    // Declared after the properties, so that they go first and unbind the properties still bound
    // to them.
    std::vector<std::unique_ptr<unidevice::Control>> temporaryControls;
    int nextElementID = 0;
    std::vector<unsigned char> saveData;
    std::string currentInputProfileName;
    std::string currentConfigProfileName = "Factory Settings";
    std::vector<std::string> heldItems;
    std::vector<configadaptor::Node*> heldNodes;

    void holdRecordedKeys(int index);
    std::string treeIconPath;
    bool destroying = false;
    std::vector<unidevice::Control*> publishedControls;
    // Owned; it destroys itself when the instance goes.
    InputConfigDlg* inputConfigDlg = nullptr;
    // The transform guards handed back, lent again before a new one is made: a tool asks for a
    // view of each node it reads or writes on every frame.
    std::vector<std::unique_ptr<GuardedSnapshot>> freeGuards;
};

} // namespace kiv::mrl::core
