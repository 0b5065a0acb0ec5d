#pragma once

#include "CaseName.h"
#include "RecordLayoutTest.h"

#include "common/UtilityTool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kiv::mrl::addon::test::recordlayout {

// The utility tools' frame record: the plays and the cog wheels keep all four flags, the rulers and
// the sinusoid only the two hide flags.
inline Layout utilityToolRecord(UtilityTool& tool) {
    if (tool.form == UtilityTool::Form::Full) {
        return {4,
                {
                    {0, "first-run flag", &tool.firstRun},
                    {1, "hide-during-recording flag", &tool.hideHelpersDuringRecording},
                    {2, "hide-helpers flag", &tool.hideHelpers},
                    {3, "wireframe flag", &tool.wireframeMode},
                }};
    }
    return {2,
            {
                {0, "hide-during-recording flag", &tool.hideHelpersDuringRecording},
                {1, "hide-helpers flag", &tool.hideHelpers},
            }};
}

inline const RecordOf<UtilityTool> utilityRecord{UtilityTool::recordName, utilityToolRecord};

// A utility tool by its type name and the size of its record.
struct UtilityToolCase {
    std::string name;
    std::string type;
    std::size_t recordSize;
};

inline void PrintTo(const UtilityToolCase& c, std::ostream* out) {
    *out << c.name;
}

// The cases of UtilityToolRecordTest.cpp, which each test program built with it instantiates for
// its own tools.
class UtilityToolRecordTest : public RecordLayoutTest<ToolSceneTest>,
                              public testing::WithParamInterface<UtilityToolCase> {
protected:
    static UtilityTool& createTool() {
        UtilityTool& tool = create<UtilityTool>(GetParam().type);
        EXPECT_EQ(utilityToolRecord(tool).size, GetParam().recordSize);
        return tool;
    }
};

} // namespace kiv::mrl::addon::test::recordlayout
