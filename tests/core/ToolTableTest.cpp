#include "sdk/ToolTable.h"
#include "sdk/CCameraPlugin.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl {
namespace {

TEST(ToolTableTest, IndicesOutsideTheTableGiveNull) {
    for (const int index : {-1000, -1, toolTableSize, toolTableSize + 1}) {
        EXPECT_EQ(getPlugin(index), nullptr) << "index " << index;
    }
}

class RowTool : public CCameraPlugin {
public:
    CCamera* create(CCamera::CreateParam*) override { return nullptr; }
    std::string getName() override { return "RowTool"; }
    std::string getTooltips() override { return std::string(); }
    std::string getCategory() override { return "Accessory"; }
};

CCameraPlugin* makeRowTool() {
    return new RowTool;
}

// The core links no tool: every row is empty until a library fills it, and a filled row makes a
// fresh descriptor each time it is asked; rows outside the table cannot be filled.
TEST(ToolTableTest, ARowAnswersOnlyOnceAFactoryFillsIt) {
    for (int index = 0; index < toolTableSize; ++index) {
        EXPECT_EQ(getPlugin(index), nullptr) << "index " << index;
    }
    setToolFactory(toolTableSize, makeRowTool);
    setToolFactory(-1, makeRowTool);
    EXPECT_EQ(getPlugin(toolTableSize), nullptr);

    setToolFactory(7, makeRowTool);
    CCameraPlugin* first = getPlugin(7);
    CCameraPlugin* second = getPlugin(7);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getName(), "RowTool");
    first->destroyMe();
    second->destroyMe();
    EXPECT_EQ(getPlugin(6), nullptr);

    setToolFactory(7, nullptr);
    EXPECT_EQ(getPlugin(7), nullptr);
}

} // namespace
} // namespace kiv::mrl
