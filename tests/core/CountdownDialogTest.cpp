/*
 * Paints the countdown window into an image and checks single pixels of it. The parameterised
 * cases compare chosen points with the colours of the pie and the background for several fractions
 * and sizes. The other cases look at the window's initial state and at the number drawn over the
 * pie.
 */
#include "runtime/CountdownDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

const QColor background(200, 200, 200);
const QColor pie(150, 150, 150);

// One size and fraction, with points in widget pixels that must show the pie colour and points
// that must show the background.
struct PaintCase {
    std::string name;
    QSize size;
    double fraction;
    std::vector<QPoint> inPie;
    std::vector<QPoint> outsidePie;
};

class CountdownDialogTest : public testing::TestWithParam<PaintCase> {
protected:
    void SetUp() override {
        // Qt allows one application object per process, so an existing one is used and left alone.
        if (!QApplication::instance()) {
            application = std::make_unique<QApplication>(argumentCount, arguments);
        }
    }

    static QImage paint(CountdownDialog& dialog) { return dialog.grab().toImage(); }

    static int darkPixels(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The background has a red value of 200 and the pie 150, so the limit of 100
                // counts the text and neither of them.
                count += QColor(image.pixel(x, y)).red() < 100 ? 1 : 0;
            }
        }
        return count;
    }

    // QApplication keeps referring to the argument count and array. They are declared before it
    // and so are destroyed after it.
    int argumentCount = 1;
    char name[16] = "mrl_core_tests";
    char* arguments[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

TEST_P(CountdownDialogTest, PaintsThePieFromTwelveOClockCounterClockwise) {
    const PaintCase& paintCase = GetParam();
    CountdownDialog dialog(nullptr);
    dialog.resize(paintCase.size);
    dialog.setInfo(QString(), paintCase.fraction);
    const QImage image = paint(dialog);
    for (const QPoint& point : paintCase.inPie) {
        EXPECT_EQ(QColor(image.pixel(point)), pie) << point.x() << ", " << point.y();
    }
    for (const QPoint& point : paintCase.outsidePie) {
        EXPECT_EQ(QColor(image.pixel(point)), background) << point.x() << ", " << point.y();
    }
}

// A quarter counter-clockwise from the top fills the upper left, so (20, 20) is inside and (44,
// 20) is not. In the widget of 100 by 60 the circle follows the shorter side: around (50, 30) with
// a radius of at most 30, (22, 30) is inside and (10, 30) is outside.
INSTANTIATE_TEST_SUITE_P(
    Fractions, CountdownDialogTest,
    testing::Values(PaintCase{"Empty", {64, 64}, 0.0, {}, {{12, 32}, {52, 32}, {32, 52}, {1, 1}}},
                    PaintCase{
                        "Full", {64, 64}, 1.0, {{12, 32}, {52, 32}, {32, 52}, {20, 12}}, {{1, 1}, {62, 62}}},
                    PaintCase{"Quarter", {64, 64}, 0.25, {{20, 20}}, {{44, 20}, {20, 44}, {44, 44}}},
                    PaintCase{"WideWidget", {100, 60}, 1.0, {{22, 30}, {78, 30}}, {{10, 30}, {90, 30}}}),
    [](const testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

TEST_F(CountdownDialogTest, IsASmallFramelessWindowOnTop) {
    CountdownDialog dialog(nullptr);
    EXPECT_EQ(dialog.size(), QSize(64, 64));
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.getText().isEmpty());
    EXPECT_EQ(dialog.getFraction(), 0.0);
}

TEST_F(CountdownDialogTest, WritesTheNumberAcrossThePie) {
    CountdownDialog dialog(nullptr);
    dialog.setInfo(QString(), 0.0);
    const int withoutText = darkPixels(paint(dialog));
    dialog.setInfo(8, 0.0);
    EXPECT_EQ(dialog.getText(), QString("8"));
    // Measured against the same dialog without text at the same fraction, so the extra dark pixels
    // come from the digit.
    EXPECT_GT(darkPixels(paint(dialog)), withoutText + 50);
}

} // namespace
} // namespace kiv::mrl::core::test
