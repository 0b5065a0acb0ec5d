/*
 * Lets SDK helper classes run against scene nodes without a full host behind them. A snapshot
 * request goes to the node passed in, and the matching release finds that node again through the
 * snapshot itself, so the host keeps no table of what it lent. Time stands at 0 with 24 frames per
 * second, and the calls for properties, dialogs, node creation and saved data are stubs.
 */
#pragma once

#include "runtime/CoreNode.h"
#include "sdk/CInterface.h"
#include "sdk/CUndo.h"

#include <string>
#include <vector>

namespace kiv::mrl::test {

// A tool host for tests of the SDK's own helpers: snapshots come from the scene nodes and go back
// to the node that lent them; everything else answers nothing.
class ProbeHost : public CInterface {
public:
    using CoreNode = core::CoreNode;

    explicit ProbeHost(CCamera* owner = nullptr) : CInterface(owner) {}

    // The record is told to destroy itself before the call returns, so a caller must not touch it
    // afterwards, even though the result is 1.
    int addUndo(CUndo* record) override {
        record->destroyMe();
        return 1;
    }
    unidevice::Property* registerProperty(const std::string&, int) override { return nullptr; }
    unidevice::Property* registerProperty(const std::string&, int,
                                          const unidevice::Property::Factory&) override {
        return nullptr;
    }
    unidevice::Property* getProperty(const std::string&) override { return nullptr; }
    void beginConfig() override {}
    void endConfig() override {}
    void beginGroup(const std::string&, const std::string&) override {}
    void endGroup() override {}
    void addSpinner(const std::string&, const std::string&, double*, double, double, double, int, bool,
                    CS::Converter<double>*, Callback*) override {}
    void addSpinner(const std::string&, const std::string&, int*, int, int, int, int, bool,
                    CS::Converter<int>*, Callback*) override {}
    void addCheckbox(const std::string&, const std::string&, bool*, Callback*) override {}
    void addTextbox(const std::string&, const std::string&, std::string*, Callback*) override {}
    ComboUpdater* addCombo(const std::string&, const std::string&, const std::vector<std::string>&,
                           std::string*, Callback*) override {
        return nullptr;
    }
    void addButton(const std::string&, const std::string&, Callback*) override {}
    void openConfigDlg() override {}
    void updateConfigDlg() override {}
    void openInputConfigDlg() override {}
    std::string getDataPath() const override { return {}; }
    void storeDataChunk(const void*, unsigned int) override {}
    // The size behind the pointer is left unwritten, so a caller has to look at the null result
    // before it reads the size.
    void* getDataChunk(unsigned int*) override { return nullptr; }
    void clearDataChunk() override {}
    void destroy(CNode*, Callback*) override {}
    CNode* getNode(const std::string&) override { return nullptr; }
    CNode* createCamera(const std::string&, CNode*, Callback*) override { return nullptr; }
    CNode* createHelper(const std::string&, CNode*, const util::CMesh&, Callback*) override {
        return nullptr;
    }
    void createMesh(const std::string&, const util::CMesh&, const util::Matrix<double>&) override {}

    // The cast is unchecked: node must be null, which gives a null snapshot, or really be a
    // CoreNode. The same holds for the three functions below.
    CSnapshot* acquire(CNode* node, double time) override {
        return node ? static_cast<CoreNode*>(node)->acquire(time) : nullptr;
    }
    CSnapshot_Helper* acquireHelper(CNode* node) override {
        return node ? static_cast<CoreNode*>(node)->acquireHelper() : nullptr;
    }
    CSnapshot_Mesh* acquireMesh(CNode* node, double time) override {
        return node ? static_cast<CoreNode*>(node)->acquireMesh(time) : nullptr;
    }
    CSnapshot_Lens* acquireLens(CNode* node, double time) override {
        return node ? static_cast<CoreNode*>(node)->acquireLens(time) : nullptr;
    }
    // Each overload names the core's own snapshot class, because giveBack can deduce the SDK type
    // from its argument but not the class behind it.
    void release(CSnapshot* snapshot) override { giveBack<CoreNode::Snapshot>(snapshot); }
    void release(CSnapshot_Helper* snapshot) override { giveBack<CoreNode::Snapshot_Helper>(snapshot); }
    void release(CSnapshot_Mesh* snapshot) override { giveBack<CoreNode::Snapshot_Mesh>(snapshot); }
    void release(CSnapshot_Lens* snapshot) override { giveBack<CoreNode::Snapshot_Lens>(snapshot); }
    void release(CNode*) override {}

    double getTime() override { return 0; }
    double getFPS() override { return 24; }
    double getLocalLengthsPerSceneUnit() override { return 1; }
    // Must stay the inverse of getFPS, so that a helper gets the same frame length whichever of
    // the two it asks.
    double getStepLength() override { return 1.0 / 24; }
    void updateFrame() override {}
    int messageBox(const std::string&, const std::string&, int) override { return 0; }

private:
    template <typename Lent, typename View> static void giveBack(View* snapshot) {
        if (snapshot) {
            // The cast goes down from the SDK type to the core's class, whose getNode names the
            // lender. Null is skipped above, so the result of an acquire on a null node may be
            // released as well.
            auto* lent = static_cast<Lent*>(snapshot);
            lent->getNode()->release(lent);
        }
    }
};

} // namespace kiv::mrl::test
