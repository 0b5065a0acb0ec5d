/*
 * Checks the round trip of a panel label: an undo record sends it to the tool's callback with a
 * prefix for undo or redo, and the reader splits that text back into kind and label. Texts without
 * such a prefix must come through unchanged as edits.
 */
#include "common/PanelEventReplay.h"

#include "sdk/CUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// Reads each text on arrival, so the record and the reader are tested together.
class HeardEvents : public CInterface::Callback {
public:
    void onEvent(const std::string& label) override { events.push_back(readPanelEvent(label)); }

    std::vector<PanelEvent> events;
};

TEST(PanelEventReplayTest, TheReplayRecordSendsTheLabelBackAsUndoAndRedo) {
    HeardEvents tool;
    CUndo* record = makeReplayUndo(&tool, "Hide Camera");
    record->undo(true);
    record->redo();
    record->destroyMe();

    ASSERT_EQ(tool.events.size(), 2u);
    EXPECT_EQ(tool.events[0].kind, PanelEvent::Kind::Undo);
    EXPECT_EQ(tool.events[0].label, "Hide Camera");
    EXPECT_EQ(tool.events[1].kind, PanelEvent::Kind::Redo);
    EXPECT_EQ(tool.events[1].label, "Hide Camera");
}

TEST(PanelEventReplayTest, TextsWithoutAWholePrefixAreTheUsersEdits) {
    // One letter short, lower case or a leading space is enough to make it an edit.
    for (const std::string text : {"Hide Helpers", "REALUND", "realundoHide Helpers", " REALUNDOHide", ""}) {
        const PanelEvent event = readPanelEvent(text);
        EXPECT_EQ(event.kind, PanelEvent::Kind::Edit) << text;
        EXPECT_EQ(event.label, text);
    }
    // The prefix alone already makes it a redo.
    EXPECT_EQ(readPanelEvent("REALREDO").label, "");
    EXPECT_EQ(readPanelEvent("REALREDO").kind, PanelEvent::Kind::Redo);
}

} // namespace
} // namespace kiv::mrl::addon::test
