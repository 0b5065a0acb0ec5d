#pragma once

#include "RecordLayout.h"
#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include <functional>
#include <string>

namespace kiv::mrl::addon::test::recordlayout {

// Records and save tables through the core on the scripted host: the tool made again from the
// reopened scene, whose panel profile is left out so that what comes back is what the data held.
template <typename Base> class RecordLayoutTest : public Base {
protected:
    template <typename Tool>
    static void expectRecordLoads(Tool& tool, const RecordOf<Tool>& record,
                                  const std::function<void(util::DataChunk&)>& change = {},
                                  const std::function<void(Layout&)>& asLoaded = {}) {
        recordlayout::expectRecordLoads(tool, record, reopening<Tool>(tool), change, asLoaded);
    }

    template <typename Tool> static void expectRecordSaves(Tool& tool, const RecordOf<Tool>& record) {
        recordlayout::expectRecordSaves<Tool>(tool, record, savedBytes<Tool>);
    }

    template <typename Tool>
    static void expectTableLoads(Tool& tool, const TableOf<Tool>& table,
                                 const std::function<void(util::DataChunk&)>& change = {}) {
        recordlayout::expectTableLoads(tool, table, reopening<Tool>(tool), change);
    }

    template <typename Tool> static void expectTableSaves(Tool& tool, const TableOf<Tool>& table) {
        recordlayout::expectTableSaves<Tool>(tool, table, savedBytes<Tool>);
    }

private:
    template <typename Tool> static Bytes savedBytes(Tool& tool) { return ToolSceneTest::savedBytesOf(tool); }
    // The tool of that name made again from the reopened scene.
    template <typename Tool> static ReopenWith<Tool> reopening(Tool& tool) {
        return [name = ToolSceneTest::instanceOf(tool).getName()](const SaveDataEdit& edit) {
            ToolSceneTest::addState(ToolSceneTest::closedSceneWithSaveData(name, edit));
            return ToolSceneTest::find<Tool>(name);
        };
    }
};

} // namespace kiv::mrl::addon::test::recordlayout
