#pragma once

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/DataChunk.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The frame every utility tool (plays, cog wheels, rulers, sinusoid) is built on: the hide and
// display flags, the "General Modes" panel group, the undoable "Hide Helpers" event, hiding the
// helpers for a take, and the flag record and root name of the save tree.
class UtilityTool : public CCamera, public CInterface::Callback {
public:
    // The plays and cog wheels carry all four flags and a 4-byte record; the rulers and the
    // sinusoid only the two hide flags and a 2-byte record.
    enum class Form { Full, Ruler };

    // The child of the save tree that holds the flags.
    static constexpr const char* recordName = "sDataChunkSaveStruct";

    UtilityTool(CreateParam* param, Form form) : CCamera(param), form(form) {}
    UtilityTool(const UtilityTool&) = delete;
    UtilityTool& operator=(const UtilityTool&) = delete;

    // "Hide Helpers" and its replays; any other text goes to onToolEvent.
    void onEvent(const std::string& text) override;
    // Shows the current values in an open panel.
    void onTimeChange(double t) override;

    void hideAllHelpers();
    void showAllHelpers();
    void setWireframeMode(bool wireframe);
    void myUpdateConfigDlg();

    // The version a save tree's root name carries: the digits after the current prefix, else
    // after the legacy one, else 0; nothing when the digits do not fit an int.
    static std::optional<int> readVersion(const std::string& rootName, const std::string& legacyPrefix,
                                          const std::string& currentPrefix);

    const Form form;
    bool hideHelpers = false;
    bool hideHelpersDuringRecording = false;
    bool wireframeMode = false;
    bool firstRun = true;

protected:
    ~UtilityTool() override = default;

    // The tool's helper nodes, in the order hiding and showing act on them; null ones are skipped.
    virtual std::vector<CNode*> helperNodes() = 0;
    // A panel control's label that is not the frame's.
    virtual void onToolEvent(const std::string& label);

    // The group "General Modes": both boxes in the full form, in the rulers' only the one that
    // hides the helpers during a take.
    void declareGeneralModes();
    // What every take's start and end do after the tool's own work.
    void startTail();
    void endTail();

    // The flags as the save tree's record, and back; false, changing nothing, for a record of
    // another size than the form's.
    util::DataChunk frameRecord() const;
    bool readFrameRecord(const util::DataChunk& record);
    // The save prefix followed by the version the descriptor reports.
    std::string rootName(const std::string& savePrefix) const;
    // Serialises the tree and hands it to the host as the tool's save data.
    void storeTree(util::DataChunk& tree);

private:
    void applyHideHelpers(bool hidden);
};

} // namespace kiv::mrl::addon
