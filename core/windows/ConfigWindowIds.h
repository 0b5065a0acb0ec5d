#pragma once

namespace kiv::mrl::core {

// The ids of the configuration window's components that code touches.
struct ConfigWindowId {
    enum : int {
        window = 99,
        tree = 100,
        chooser = 101,
        saveButton = 103,
        newButton = 104,
        importButton = 105,
        exportButton = 106,
        deleteButton = 107,
        status = 108,
        closeButton = 109,
        renameButton = 110,
        saveAsButton = 111,
        profileControls = 112,
        startupButton = 113,
        // Holds the panel of the selected node.
        panel = 200
    };
};

} // namespace kiv::mrl::core
