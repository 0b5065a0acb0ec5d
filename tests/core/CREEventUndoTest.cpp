/*
 * Checks that an event record sends its tool the undo text on undo and the redo text on redo, and
 * sends nothing when it is made or destroyed.
 */
#include "SdkProbes.h"

#include "sdk/CREEventUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl {
namespace {

TEST(CREEventUndoTest, ReplaysTheUndoAndRedoTextsAndNothingElse) {
    auto* plugin = new test::ProbePlugin();
    CCamera::CreateParam param(100, nullptr, "probe");
    auto* tool = static_cast<test::ProbeCamera*>(plugin->_create(&param));
    const std::string label = "Hide Helpers";
    CUndo* record = new CREEventUndo(tool, "REALUNDO" + label, "REALREDO" + label);

    record->undo(true);
    record->redo();
    // The argument false must make no difference: the undo text is sent again.
    record->undo(false);
    record->destroyMe();

    EXPECT_EQ(tool->events, (std::vector<std::string>{"REALUNDOHide Helpers", "REALREDOHide Helpers",
                                                      "REALUNDOHide Helpers"}));
    tool->destroyMe();
    plugin->destroyMe();
}

} // namespace
} // namespace kiv::mrl
