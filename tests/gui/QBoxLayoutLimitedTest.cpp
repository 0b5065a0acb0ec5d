/*
 * Checks that a box layout raises the minimum size of its content to a lower limit and then cuts
 * it to an upper one. The fixture's single fixed spacer gives a known size to start from, and a
 * second, empty layout shows the limits at construction.
 */
#include "kiv/gui/qt/QBoxLayoutLimited.h"

#include <QSize>
#include <QSizePolicy>
#include <QSpacerItem>

#include <gtest/gtest.h>

namespace kiv::gui::qt {
namespace {

// A layout whose own minimum size is 120 x 40.
class QBoxLayoutLimitedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Margins count towards a layout's minimum size, so they have to be zero for it to equal
        // the spacer's.
        layout.setContentsMargins(0, 0, 0, 0);
        layout.addItem(new QSpacerItem(120, 40, QSizePolicy::Fixed, QSizePolicy::Fixed));
    }

    QBoxLayoutLimited layout;
};

TEST_F(QBoxLayoutLimitedTest, TheMinimumSizeIsKeptWithinTheLimits) {
    const struct {
        const char* name;
        QSize minimum;
        QSize maximum;
        QSize expected;
    } cases[] = {
        {"construction limits",
         {0, 0},
         {QBoxLayoutLimited::unlimited, QBoxLayoutLimited::unlimited},
         {120, 40}},
        {"raised and lowered", {150, 0}, {16777215, 30}, {150, 30}},
        {"the maximum wins over a larger minimum", {200, 50}, {100, 45}, {100, 45}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The layout is shared by the rows, so both limits are set each time. In the last row 120
        // x 40 is raised to 200 x 50, then cut to 100 x 45.
        layout.setMinimumLimit(testCase.minimum.width(), testCase.minimum.height());
        layout.setMaximumLimit(testCase.maximum.width(), testCase.maximum.height());
        EXPECT_EQ(layout.minimumSize(), testCase.expected);
    }
}

TEST_F(QBoxLayoutLimitedTest, ANewLayoutRunsTopToBottomWithoutLimits) {
    const QBoxLayoutLimited fresh;
    EXPECT_EQ(fresh.direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(fresh.minimumLimit(), QSize(0, 0));
    EXPECT_EQ(fresh.maximumLimit(), QSize(0x4FFFFFFF, 0x4FFFFFFF));
    EXPECT_STREQ(fresh.metaObject()->className(), "kiv::gui::qt::QBoxLayoutLimited");
    EXPECT_EQ(layout.minimumSize(), QSize(120, 40));
}

} // namespace
} // namespace kiv::gui::qt
