#pragma once

#include "RecordLayout.h"
#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include <functional>
#include <string>

namespace kiv::mrl::addon::test::recordlayout {

// Both through the core on the scripted host: the tool made again from the reopened scene, whose
// panel profile is left out so that what comes back is what the record held.
template <typename Base> class RecordLayoutTest : public Base {
protected:
    template <typename Tool>
    static void expectRecordLoads(Tool& tool, const RecordOf<Tool>& record,
                                  const std::function<void(util::DataChunk&)>& change = {},
                                  const std::function<void(Layout&)>& asLoaded = {}) {
        const std::string name = ToolSceneTest::instanceOf(tool).getName();
        const ReopenWith<Tool> reopenWith = [&name](const SaveDataEdit& edit) {
            ToolSceneTest::addState(ToolSceneTest::closedSceneWithSaveData(name, edit));
            return ToolSceneTest::find<Tool>(name);
        };
        recordlayout::expectRecordLoads(tool, record, reopenWith, change, asLoaded);
    }

    template <typename Tool> static void expectRecordSaves(Tool& tool, const RecordOf<Tool>& record) {
        recordlayout::expectRecordSaves<Tool>(tool, record,
                                              [](Tool& saved) { return ToolSceneTest::savedBytesOf(saved); });
    }
};

} // namespace kiv::mrl::addon::test::recordlayout
