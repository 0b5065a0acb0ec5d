#pragma once

// The ids of the input configuration dialog's components that code touches: the window, its
// property panels and their Detect and Advanced dialogs.
namespace kiv::mrl::core::InputConfigId {

constexpr int window = 100;
constexpr int toolPicture = 101;
constexpr int profileList = 102;
constexpr int loadButton = 103;
constexpr int saveButton = 104;
constexpr int importButton = 105;
constexpr int exportButton = 106;
constexpr int deleteButton = 107;
constexpr int statusLabel = 108;
constexpr int closeButton = 109;
constexpr int renameButton = 110;
constexpr int saveAsButton = 111;
constexpr int clearAllButton = 112;
constexpr int newButton = 113;
constexpr int startupButton = 114;
constexpr int panelList = 199;

constexpr int panel = 200;
constexpr int description = 201;
constexpr int secondIcon = 202;
constexpr int secondDeviceList = 203;
constexpr int secondControlList = 204;
constexpr int secondClearButton = 205;
constexpr int firstIcon = 206;
constexpr int firstDeviceList = 207;
constexpr int detectButton = 208;
constexpr int firstControlList = 209;
constexpr int firstClearButton = 210;
constexpr int advancedButton = 211;
constexpr int firstPair = 224;
constexpr int secondPair = 225;

constexpr int retryButton = 212;
constexpr int okButton = 213;
constexpr int cancelButton = 214;
constexpr int detectInstruction = 215;
constexpr int detectedName = 216;

constexpr int multiplierSpinner = 217;
constexpr int exponentSpinner = 218;
constexpr int deadzoneSpinner = 219;
constexpr int offsetSpinner = 220;
constexpr int responseGraph = 221;
constexpr int advancedCloseButton = 222;
constexpr int advancedOtherCloseButton = 223;

// The codes of the components' messages that the dialog and its panels act on.
constexpr int firstComponentMessage = 0x4000;
constexpr int lastComponentMessage = 0x4380;

} // namespace kiv::mrl::core::InputConfigId
