#pragma once

#include "sdk/CCamera.h"
#include "sdk/CInterface.h"

#include "kiv/util/Matrix.h"

#include <string>
#include <vector>

namespace kiv::mrl::addon {

// The gyro ("Gyro"): a platform "gyro" under a "pivot" that the user parents to a moving object.
// In every frame of a take the platform takes the pivot's place and scale but the orientation of
// the reference "eye", so a camera on it follows the object without turning with it; a restriction
// lets it compensate one of yaw, pitch and roll only, and chosen components of place and scale can
// come from the eye. Only the platform is recorded. Destroying the object leaves the nodes in the
// scene.
class CGyroCam : public CCamera, public CInterface::Callback {
public:
    // The items of the combo box "Gyro Restriction".
    static constexpr const char* NO_RESTRICTIONS = "No restrictions";
    static constexpr const char* YAW_ONLY = "Yaw only";
    static constexpr const char* PITCH_ONLY = "Pitch only";
    static constexpr const char* ROLL_ONLY = "Roll only";

    explicit CGyroCam(CreateParam* param) : CCamera(param) {}
    CGyroCam(const CGyroCam&) = delete;
    CGyroCam& operator=(const CGyroCam&) = delete;

    // Hides the helpers for the take when asked to, and takes the restriction from the combo box.
    void onStart(double t) override;
    // Shows or hides the helpers again as they were at the start.
    void onEnd(double t) override;
    // Places the platform for the frame at t.
    void onFrame(double t) override;
    // The settings' first values and the panel; 0.
    int init() override;
    // Creates the pivot, the platform under it and the eye, and selects the pivot; 0.
    int onCreate() override;
    // Restores the settings from the saved tree and binds the nodes by name; 1 when the tree does
    // not parse or a setting in it has no byte.
    int onLoad() override;
    int onSave() override;
    // "Hide Helpers", "Wireframe Mode" and "Gyro Restriction"; the other boxes act at the next
    // frame. No event is an undo step of its own.
    void onEvent(const std::string& label) override;

    CNode* pivot = nullptr;
    CNode* gyro = nullptr;
    CNode* eye = nullptr;
    bool gyroRotation = true;
    bool gyroRotX = false;
    bool gyroRotY = false;
    bool gyroRotZ = false;
    bool projectX = false;
    bool projectY = false;
    bool projectZ = false;
    bool projectXScale = false;
    bool projectYScale = false;
    bool projectZScale = false;
    bool hideHelpers = false;
    bool hideHelpersDuringRecording = false;
    bool wireframeMode = false;
    std::string restriction = NO_RESTRICTIONS;
    // Whether each helper was visible when the take that hid it started.
    bool pivotVisible = false;
    bool eyeVisible = false;
    bool gyroVisible = false;

protected:
    ~CGyroCam() override = default;

private:
    void declarePanel();
    // At most one restriction flag, from the combo box's text.
    void restrictionFromText();
    // The combo box's text from the restriction flags, the last set one winning.
    void textFromRestriction();
    // The platform's local transform reduced to its turn about the one restricted axis of the pivot.
    util::Matrix<double> restricted(const util::Matrix<double>& local) const;
    void setHelpersVisible(bool visible);

    std::vector<unsigned char> saveData;
    bool helpersHiddenForTake = false;
};

} // namespace kiv::mrl::addon
