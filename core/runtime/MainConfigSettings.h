#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kiv::mrl::core {

// A store of global options in "settings.xml" in the bound adaptor's data folder, to which other
// code can add settings of its own, saved in the same file and reached by numeric ids. The file
// holds a root "MRLConfig" with one "item" per setting: its id as attribute, its value as text.
class MainConfigSettings {
public:
    // A setting added to the store, saved under its id.
    class AdditionalSettingBase {
    public:
        explicit AdditionalSettingBase(std::int32_t id) : id(id) {}
        virtual ~AdditionalSettingBase() = default;

        // Takes the value the pointer points to; the answer goes back to the caller.
        virtual bool storeValue(const void* value) = 0;
        // Writes the value through the pointer; the answer goes back to the caller.
        virtual bool fetchValue(void* out) = 0;
        // The value as the file holds it.
        virtual std::string toText() = 0;
        virtual void fromText(const std::string& text) = 0;

        std::int32_t id;
    };

    // The items of the built-in options.
    enum ItemID : std::int32_t {
        IntegerOptionItem = 100,
        SilentModeItem = 102,
        AlwaysOnTopItem = 103,
        Flag105Item = 105,
        UpdateViewportItem = 112,
        CheckForUpdatesItem = 122
    };

    // What getAdditionalSetting answers for the built-in kinds.
    enum Kind : int {
        // The file path, as std::string.
        FilePathKind = 1,
        // As std::int32_t.
        IntegerOptionKind = 2,
        // Always 0, as std::int32_t.
        ZeroKind = 3,
        // The flags, as bool.
        SilentModeKind = 4,
        AlwaysOnTopKind = 5,
        Flag105Kind = 6,
        UpdateViewportKind = 8
    };

    // Resets the options to their defaults; the path and the added settings stay.
    void init();
    // Resets the options and reads the file of the bound adaptor. Without an adaptor the options
    // keep their defaults and the path is empty. Either way the silent mode and the always-on-top
    // flag are applied afterwards.
    void load();
    // Writes every setting to the path of the last load; nothing before a load found one.
    void save() const;

    // Also sets the toolkit's silent mode.
    void setSilentMode(bool silent);
    void setAlwaysOnTop(bool onTop) { alwaysOnTop = onTop; }
    void setUpdateViewport(bool update) { updateViewport = update; }
    void setCheckForUpdates(bool check) { checkForUpdates = check; }

    // Borrowed: the caller keeps the setting alive as long as the store. Ids may repeat; lookups
    // find the first one added.
    void addSetting(AdditionalSettingBase* setting);
    // The added setting's storeValue; false when none has the id. Built-in options are not set here.
    bool setAdditionalSetting(std::int32_t id, const void* value);
    // A built-in kind writes its value and answers true; any other kind is an added setting's id.
    bool getAdditionalSetting(int kind, void* out) const;

private:
    void readItems(const std::string& path);
    void readItem(std::int32_t id, const std::string& text);
    AdditionalSettingBase* findSetting(std::int32_t id) const;

    std::string filePath;
    std::int32_t integerOption = 2;
    bool silentMode = false;
    bool alwaysOnTop = true;
    bool updateViewport = false;
    bool checkForUpdates = true;
    bool flag105 = true;
    std::vector<AdditionalSettingBase*> additionalSettings;
};

} // namespace kiv::mrl::core
