#pragma once

namespace kiv::mrl::core {

// The per-user settings that recording and the windows read, handed out by value.
struct Preferences {
    // The range of the countdown, in seconds, that the preferences dialog offers.
    static constexpr int shortestCountdown = 0;
    static constexpr int longestCountdown = 99;

    // Seconds counted down before a take starts.
    int startcountdown = 2;
    bool silentmode = false;
    // Windows keep above others when they open.
    bool alwaysontop = true;
    // The main window's first opening asks for a newer version.
    bool checkforupdates = true;
    bool dynamicmeshes = false;
    bool optimizedtransform = true;
    // The re-simulation window redraws the host's viewport as it goes.
    bool updateviewport = false;

    friend bool operator==(const Preferences& a, const Preferences& b) {
        return a.startcountdown == b.startcountdown && a.silentmode == b.silentmode &&
               a.alwaysontop == b.alwaysontop && a.checkforupdates == b.checkforupdates &&
               a.dynamicmeshes == b.dynamicmeshes && a.optimizedtransform == b.optimizedtransform &&
               a.updateviewport == b.updateviewport;
    }
    friend bool operator!=(const Preferences& a, const Preferences& b) { return !(a == b); }
};

} // namespace kiv::mrl::core
