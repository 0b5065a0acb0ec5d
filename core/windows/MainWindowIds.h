#pragma once

namespace kiv::mrl::core {

// The ids of the main window's components that code touches.
struct MainWindowId {
    enum : int {
        window = 100,
        vehiclesPalette = 101,
        camerasPalette = 102,
        accessoriesPalette = 103,
        deleteButton = 104,
        unplugAllButton = 105,
        configButton = 106,
        inputButton = 107,
        unplugButton = 108,
        cloneButton = 109,
        templatesPalette = 110,
        newGroupButton = 111,
        firstFrameBox = 112,
        autoExpandBox = 113,
        lowPolyBox = 114,
        slowMotionSpinner = 115,
        recordButton = 116,
        resimulateButton = 117,
        statusLine = 118,
        toolTree = 119,
        menuBar = 135,
        updateBarButton = 201,
        // Inside each palette button: the list of the palette's tools.
        paletteProducts = 510
    };
};

} // namespace kiv::mrl::core
