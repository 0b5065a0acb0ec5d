#pragma once

#include "common/SavedValues.h"
#include "common/UtilitySceneNodes.h"
#include "common/UtilityTool.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kiv::mrl::addon {

// What the rulers and the Sinusoid share beyond the frame: the rulers' form of the frame, the
// outputs the core has them write (code 40), and a save tree of raw settings with the 2-byte flag
// record last, read only when all of it is readable.
class MeasuringTool : public UtilityTool {
public:
    explicit MeasuringTool(CreateParam* param) : UtilityTool(param, Form::Ruler) {}

    // Code 40 only.
    std::vector<int> getExtensions() override;
    // The frame's end of a take.
    void onEnd(double t) override;
    // Nothing: the values change only in takes, through "Update Values", the panel and loading.
    void onTimeChange(double t) override;

protected:
    ~MeasuringTool() override = default;

    // Binds each helper to the node of its name, kept out of the recorded animation as the
    // rulers' helpers are; false as soon as one is missing.
    bool bindHelpers(std::initializer_list<HelperSceneNode*> helpers);
    // The host's save tree, when its bytes are one whole tree and its flag record, if present,
    // has the rulers' size.
    std::optional<util::DataChunk> readableSaveTree();
    // The flags of the record of a readable tree; without one they keep their values.
    void readFlagsOf(const util::DataChunk& tree);

    // The tree root > settings > flag record, handed to the host.
    template <typename Tool, typename Value>
    int saveSettings(const std::string& root, const std::vector<SavedSetting<Tool, Value>>& settings) {
        util::DataChunk tree(root, nullptr, 0);
        writeSettings(tree, static_cast<const Tool&>(*this), settings);
        tree << frameRecord();
        storeTree(tree);
        return 0;
    }

    // Binds the helpers and reads such a tree; 1, reading nothing, when a helper is missing or
    // any part of the tree is unreadable.
    template <typename Tool, typename Value>
    int loadSettings(std::initializer_list<HelperSceneNode*> helpers,
                     const std::vector<SavedSetting<Tool, Value>>& settings) {
        if (!bindHelpers(helpers)) {
            return 1;
        }
        const std::optional<util::DataChunk> tree = readableSaveTree();
        if (!tree || !settingsReadable(*tree, settings)) {
            return 1;
        }
        readSettings(*tree, static_cast<Tool&>(*this), settings);
        readFlagsOf(*tree);
        return 0;
    }
};

} // namespace kiv::mrl::addon
