#pragma once

#include "sdk/CExtendable.h"
#include "sdk/Converter.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/CMesh.h"
#include "kiv/util/Matrix.h"

#include <string>
#include <vector>

namespace kiv::mrl {

class CCamera;
class CNode;
class CSnapshot;
class CSnapshot_Helper;
class CSnapshot_Lens;
class CSnapshot_Mesh;
class CUndo;

// The services a tool calls on its host; the core's instance implements them. Each acquire hands
// out a snapshot that the tool returns with the matching release in the same call; a null node or
// snapshot means there is nothing to do.
class CInterface : public CExtendable {
public:
    // The events a tool receives from its configuration panel and its scene nodes.
    class Callback {
    public:
        // A panel button was pressed or a check box changed, reported by its label; event undo
        // records call it too.
        virtual void onEvent(const std::string& label);
        virtual void onNodeDelete(CNode* node);
        virtual void onNodeCreate(CNode* node);
        // Whether the tool goes on, and reopens from its save, without that node once the host
        // deleted it during a take. A tool that cannot is deleted as a whole when the take stops.
        virtual bool goesOnWithout(CNode* node);

    protected:
        // Panels and nodes only borrow the callback; the tool object that is it owns it.
        ~Callback() = default;
    };

    // A handle with which a tool refills a combo box of its panel.
    class ComboUpdater {
    public:
        virtual void setContent(const std::vector<std::string>& items) = 0;

    protected:
        // The host that handed it out owns it.
        ~ComboUpdater() = default;
    };

    explicit CInterface(CCamera* owner) : owner(owner) {}

    // Takes the record in both outcomes: 0 when the host's undo stack kept it, 1 when it was
    // refused and already destroyed.
    virtual int addUndo(CUndo* record) = 0;
    virtual unidevice::Property* registerProperty(const std::string& name, int acceptedTypes) = 0;
    virtual unidevice::Property* registerProperty(const std::string& name, int acceptedTypes,
                                                  const unidevice::Property::Factory& factory) = 0;
    virtual unidevice::Property* getProperty(const std::string& name) = 0;

    virtual void beginConfig() = 0;
    virtual void endConfig() = 0;
    virtual void beginGroup(const std::string& label, const std::string& tooltip) = 0;
    virtual void endGroup() = 0;
    // The panel shows and edits the variable's own value; the converter does not change it.
    virtual void addSpinner(const std::string& label, const std::string& tooltip, double* variable,
                            double minimum, double maximum, double step, int triggerLength, bool inputDriven,
                            CS::Converter<double>* converter, Callback* callback) = 0;
    virtual void addSpinner(const std::string& label, const std::string& tooltip, int* variable, int minimum,
                            int maximum, int step, int triggerLength, bool inputDriven,
                            CS::Converter<int>* converter, Callback* callback) = 0;
    virtual void addCheckbox(const std::string& label, const std::string& tooltip, bool* variable,
                             Callback* callback) = 0;
    virtual void addTextbox(const std::string& label, const std::string& tooltip, std::string* variable,
                            Callback* callback) = 0;
    virtual ComboUpdater* addCombo(const std::string& label, const std::string& tooltip,
                                   const std::vector<std::string>& items, std::string* variable,
                                   Callback* callback) = 0;
    virtual void addButton(const std::string& label, const std::string& tooltip, Callback* callback) = 0;
    virtual void openConfigDlg() = 0;
    virtual void updateConfigDlg() = 0;
    virtual void openInputConfigDlg() = 0;

    virtual std::string getDataPath() const = 0;
    // Keeps a copy of the tool's save data.
    virtual void storeDataChunk(const void* bytes, unsigned int length) = 0;
    // The bytes last stored, or null; length, when not null, receives their count.
    virtual void* getDataChunk(unsigned int* length) = 0;
    virtual void clearDataChunk() = 0;

    virtual void destroy(CNode* node, Callback* callback) = 0;
    virtual CNode* getNode(const std::string& name) = 0;
    virtual CNode* createCamera(const std::string& name, CNode* parent, Callback* callback) = 0;
    virtual CNode* createHelper(const std::string& name, CNode* parent, const util::CMesh& mesh,
                                Callback* callback) = 0;
    virtual void createMesh(const std::string& name, const util::CMesh& mesh,
                            const util::Matrix<double>& placement) = 0;
    virtual CSnapshot* acquire(CNode* node, double time) = 0;
    virtual CSnapshot_Helper* acquireHelper(CNode* node) = 0;
    virtual CSnapshot_Mesh* acquireMesh(CNode* node, double time) = 0;
    virtual CSnapshot_Lens* acquireLens(CNode* node, double time) = 0;
    virtual void release(CSnapshot* snapshot) = 0;
    virtual void release(CSnapshot_Helper* snapshot) = 0;
    virtual void release(CSnapshot_Mesh* snapshot) = 0;
    virtual void release(CSnapshot_Lens* snapshot) = 0;
    virtual void release(CNode* node) = 0;

    // The host's current time in seconds.
    virtual double getTime() = 0;
    virtual double getFPS() = 0;
    // How many lengths of a node's local matrix make one unit of the scene's length (1 where the
    // scene's unit is the host's own); what a helper's children are typed in needs a parent scaled
    // by its inverse.
    virtual double getLocalLengthsPerSceneUnit() = 0;
    // Seconds per recording step.
    virtual double getStepLength() = 0;
    virtual void updateFrame() = 0;
    // The only way a tool reports to the user.
    virtual int messageBox(const std::string& text, const std::string& title, int type) = 0;
    virtual ~CInterface() = default;

    // The owner's name, or the empty string without an owner.
    std::string getOwnerName() const;
    // The node's transform at time t; the identity when the host lends no snapshot.
    util::Matrix<double> getTransform(CNode* node, double t);
    util::Matrix<double> getWorldTransform(CNode* node, double t);
    // Sets the node's transform at time t; nothing when the host lends no snapshot.
    void setTransform(CNode* node, double t, const util::Matrix<double>& transform);
    void setWorldTransform(CNode* node, double t, const util::Matrix<double>& transform);

    // The tool object served.
    CCamera* owner;
};

} // namespace kiv::mrl
