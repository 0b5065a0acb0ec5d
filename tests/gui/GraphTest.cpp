#include "ToolkitFixture.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/component/qt/Graph.h"
#include "kiv/gui/componentinterface/Graph.h"
#include "kiv/util/xml/Element.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using Boundary = componentinterface::Graph::Boundary;
using Curve = componentinterface::Graph::Curve;
using Point = componentinterface::Graph::Point;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

const QColor white(255, 255, 255);

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }

    int paints = 0;
};

Curve curveOf(std::vector<Point> points, int r = 0, int g = 0, int b = 200) {
    Curve curve;
    curve.points = std::move(points);
    curve.r = r;
    curve.g = g;
    curve.b = b;
    return curve;
}

// "r g b: (x y) (x y)" for each curve, joined by " | ".
std::string describe(const componentinterface::Graph& graph) {
    std::string text;
    for (int index = 0; index < graph.getCurves(); ++index) {
        const Curve& curve = *graph.getCurve(index);
        text += (index == 0 ? "" : " | ") + std::to_string(curve.r) + " " + std::to_string(curve.g) + " " +
                std::to_string(curve.b) + ":";
        for (const Point& point : curve.points) {
            std::ostringstream coordinates;
            coordinates << " (" << point.x << " " << point.y << ")";
            text += coordinates.str();
        }
    }
    return text;
}

// What the graph adds to its written element: its boundary attributes as name=value and its
// curve children as compact text.
std::string writtenBack(const util::xml::Element& element) {
    std::string text;
    for (const char* name : {"boundary_left", "boundary_right", "boundary_top", "boundary_bottom"}) {
        if (element.isAttribute(name)) {
            text += std::string(name) + "=" + element.getAttribute(name) + " ";
        }
    }
    for (const auto& child : element.children) {
        if (child->value == "curve") {
            text += child->serialize("", "", "");
        }
    }
    return text;
}

bool sameBoundary(const Boundary& a, const Boundary& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

// Blue dominates: the curve's colour, maybe blended with the white or grey below it.
bool isBluish(const QColor& colour) {
    return colour.blue() - std::max(colour.red(), colour.green()) >= 60;
}

bool isGrey(const QColor& colour) {
    return colour.red() == colour.green() && colour.green() == colour.blue() && colour.red() < 255;
}

class GraphTest : public ToolkitFixture {
protected:
    // Builds the layout through the registry and binds the graph's interface.
    void build(const std::string& layout) {
        component = ToolkitFixture::build(layout);
        ASSERT_NE(component, nullptr) << layout;
        component->bindInterface(graph);
        ASSERT_NE(graph, nullptr) << layout;
        widget = dynamic_cast<component::qt::Graph*>(component.get());
        ASSERT_NE(widget, nullptr);
    }

    // A graph of that size, shown as a window of its own.
    void show(int width, int height) {
        build("<graph/>");
        widget->resize(width, height);
        component->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        ASSERT_EQ(widget->QWidget::size(), QSize(width, height));
    }

    QImage picture() const { return widget->grab().toImage(); }

    // Whether the curve's colour lies on the pixel or on one of its neighbours up and left, which
    // the antialiased line shares with it.
    static bool curveNear(const QImage& image, QPoint pixel) {
        for (const QPoint offset : {QPoint(0, 0), QPoint(-1, 0), QPoint(0, -1), QPoint(-1, -1)}) {
            const QPoint at = pixel + offset;
            if (image.valid(at) && isBluish(image.pixelColor(at))) {
                return true;
            }
        }
        return false;
    }

    ComponentPtr component;
    componentinterface::Graph* graph = nullptr;
    component::qt::Graph* widget = nullptr;
};

TEST_F(GraphTest, TheElementIsReadByTheNumberRulesAndOnlyWhatDiffersIsWrittenBack) {
    struct Case {
        std::string layout;
        Boundary boundary;
        std::string curves;
        std::string written;
    };
    const Boundary defaults;
    const std::vector<Case> cases{
        {"<graph/>", defaults, "", ""},
        {R"(<graph boundary_top="2"/>)", {-1, 1, 2, -1}, "", "boundary_top=2 "},
        {R"(<graph boundary_left="-1.0"/>)", defaults, "", ""},
        {R"(<graph boundary_left="0.5abc" boundary_right="abc" boundary_bottom=" "/>)",
         {0.5, 0, 1, -1},
         "",
         "boundary_left=0.5 boundary_right=0 "},
        {R"(<graph boundary_right="1234567" boundary_bottom="0.0000001"/>)",
         {-1, 1234567, 1, 1e-7},
         "",
         "boundary_right=1.23457e+06 boundary_bottom=1e-07 "},
        {"<graph><curve/></graph>", defaults, "0 0 200:", R"(<curve r="0" g="0" b="200"/>)"},
        {R"(<graph><curve b="abc"/></graph>)", defaults, "0 0 0:", R"(<curve r="0" g="0" b="0"/>)"},
        {R"(<graph><curve b=""/></graph>)", defaults, "0 0 200:", R"(<curve r="0" g="0" b="200"/>)"},
        {R"(<graph><curve r="99999999999" g="-99999999999"/></graph>)", defaults,
         std::to_string(INT_MAX) + " " + std::to_string(INT_MIN) + " 200:",
         R"(<curve r=")" + std::to_string(INT_MAX) + R"(" g=")" + std::to_string(INT_MIN) + R"(" b="200"/>)"},
        {R"(<graph><curve><point y=" 2.5e1 "/><point x="0.5"/></curve></graph>)", defaults,
         "0 0 200: (0 25) (0.5 0)",
         R"(<curve r="0" g="0" b="200"><point x="0" y="25"/><point x="0.5" y="0"/></curve>)"},
        {R"(<graph><curve r="1"/><label/><curve r="2"/></graph>)", defaults,
         "1 0 200: | 2 0 200:", R"(<curve r="1" g="0" b="200"/><curve r="2" g="0" b="200"/>)"},
    };
    for (const Case& test : cases) {
        build(test.layout);
        EXPECT_TRUE(sameBoundary(graph->getBoundary(), test.boundary)) << test.layout;
        EXPECT_EQ(describe(*graph), test.curves) << test.layout;
        EXPECT_EQ(writtenBack(component->serialize()), test.written) << test.layout;
        EXPECT_EQ(component->getChildCount(), 0) << test.layout;
    }
}

TEST_F(GraphTest, OnlyTheLayoutsCurvesAreWrittenBackWithTheOwnersChanges) {
    build(R"(<graph><curve r="30" g="30" b="230"><point x="0" y="0"/></curve></graph>)");
    graph->insertCurve(curveOf({{1, 1}}, 5, 5, 5), -1);
    Curve* layoutCurve = graph->getCurve(0);
    ASSERT_NE(layoutCurve, nullptr);
    layoutCurve->points.push_back({1, 0.5});
    layoutCurve->r = 40;
    EXPECT_EQ(writtenBack(component->serialize()),
              R"(<curve r="40" g="30" b="230"><point x="0" y="0"/><point x="1" y="0.5"/></curve>)");

    // A copy of a layout curve counts as one.
    graph->insertCurve(*graph->getCurve(0), 0);
    EXPECT_EQ(graph->getCurves(), 3);
    EXPECT_EQ(writtenBack(component->serialize()),
              R"(<curve r="40" g="30" b="230"><point x="0" y="0"/><point x="1" y="0.5"/></curve>)"
              R"(<curve r="40" g="30" b="230"><point x="0" y="0"/><point x="1" y="0.5"/></curve>)");

    graph->clearCurves();
    graph->insertCurve(curveOf({{0, 0}, {1, 1}}), -1);
    graph->setBoundary({nan, 1, 3, -1});
    EXPECT_EQ(writtenBack(component->serialize()), "boundary_left=nan boundary_top=3 ");
}

TEST_F(GraphTest, CurvesAreInsertedRemovedAndFoundByIndex) {
    struct Case {
        std::string name;
        std::vector<int> before;
        std::function<std::optional<int>(componentinterface::Graph&)> change;
        std::optional<int> result;
        std::vector<int> after;
    };
    const auto insert = [](int index) {
        return [index](componentinterface::Graph& graph) -> std::optional<int> {
            return graph.insertCurve(curveOf({}, 7), index);
        };
    };
    const auto remove = [](int index) {
        return [index](componentinterface::Graph& graph) -> std::optional<int> {
            graph.removeCurve(index);
            return std::nullopt;
        };
    };
    // The red of the curve found, -1 for none; the const and the changeable lookup must agree.
    const auto get = [](int index) {
        return [index](componentinterface::Graph& graph) -> std::optional<int> {
            const componentinterface::Graph& readOnly = graph;
            const Curve* found = readOnly.getCurve(index);
            EXPECT_EQ(found, graph.getCurve(index)) << index;
            return found == nullptr ? -1 : found->r;
        };
    };
    const std::vector<Case> cases{
        {"insert at -1 into none", {}, insert(-1), 0, {7}},
        {"insert at 0 before two", {1, 2}, insert(0), 0, {7, 1, 2}},
        {"insert in the middle", {1, 2}, insert(1), 1, {1, 7, 2}},
        {"insert at the count", {1, 2}, insert(2), 2, {1, 2, 7}},
        {"insert past the end appends", {1, 2}, insert(5), 2, {1, 2, 7}},
        {"remove the first", {1, 2}, remove(0), std::nullopt, {2}},
        {"remove the last", {1, 2}, remove(1), std::nullopt, {1}},
        {"remove at the count", {1, 2}, remove(2), std::nullopt, {1, 2}},
        {"remove at -1", {1, 2}, remove(-1), std::nullopt, {1, 2}},
        {"get the second", {1, 2}, get(1), 2, {1, 2}},
        {"get at the count", {1, 2}, get(2), -1, {1, 2}},
        {"get at -1", {1, 2}, get(-1), -1, {1, 2}},
        {"clear",
         {1, 2},
         [](componentinterface::Graph& graph) -> std::optional<int> {
             graph.clearCurves();
             return std::nullopt;
         },
         std::nullopt,
         {}},
    };
    for (const Case& test : cases) {
        build("<graph/>");
        for (const int red : test.before) {
            graph->insertCurve(curveOf({}, red), -1);
        }
        EXPECT_EQ(test.change(*graph), test.result) << test.name;
        std::vector<int> after;
        for (int index = 0; index < graph->getCurves(); ++index) {
            after.push_back(graph->getCurve(index)->r);
        }
        EXPECT_EQ(after, test.after) << test.name;
    }
}

TEST_F(GraphTest, GraphPointsMapToWholePixelsOfTheWidget) {
    struct Case {
        Boundary boundary;
        Point point;
        QPoint pixel;
    };
    const Boundary defaults;
    const std::vector<Case> cases{
        {defaults, {0, 0}, {50, 50}},
        {defaults, {1, 1}, {100, 0}},
        {defaults, {-1, -1}, {0, 100}},
        {defaults, {-0.999, 0}, {0, 50}},
        {{0.5, 0.5, 1, -1}, {0.7, 0}, {0, 50}},
        {{-1, 1, 2, 2}, {0, 7}, {50, 0}},
        {{1, -1, 1, -1}, {0.5, 0}, {25, 50}},
        {{1, -1, 1, -1}, {-0.5, 0}, {75, 50}},
        {defaults, {1e12, -1e12}, {16777216, 16777216}},
        {defaults, {-infinity, infinity}, {-16777216, -16777216}},
        {defaults, {nan, 0}, {0, 50}},
        {{nan, 1, 1, -1}, {0, 0}, {0, 50}},
        {{-infinity, infinity, 1, -1}, {0, 0}, {0, 50}},
    };
    show(100, 100);
    for (const Case& test : cases) {
        graph->setBoundary(test.boundary);
        EXPECT_EQ(widget->getPixelCoord(test.point), test.pixel)
            << test.point.x << " " << test.point.y << " in " << test.boundary.left << " "
            << test.boundary.right << " " << test.boundary.top << " " << test.boundary.bottom;
    }
}

TEST_F(GraphTest, PixelPositionsSampleEveryStepAcrossTheWidthAndOnePast) {
    struct Case {
        int width;
        int step;
        std::vector<double> positions;
    };
    const std::vector<Case> cases{
        {4, 0, {-1, -0.5, 0, 0.5, 1}},
        {9, 3, {-1, -1 + 8.0 / 9, -1 + 16.0 / 9, -1 + 24.0 / 9}},
        {8, 3, {-1, 0, 1}},
        {10, 3, {-1, -0.2, 0.6, 1.4}},
        {4, INT_MAX, {-1, -1 + 2147483648.0 / 2}},
        {0, 0, {}},
        {4, -1, {}},
        {4, INT_MIN, {}},
    };
    build("<graph/>");
    for (const Case& test : cases) {
        widget->resize(test.width, 10);
        ASSERT_EQ(widget->width(), test.width);
        const std::vector<double> positions = graph->getPixelPositions(test.step);
        ASSERT_EQ(positions.size(), test.positions.size()) << test.width << " " << test.step;
        for (std::size_t index = 0; index < positions.size(); ++index) {
            EXPECT_NEAR(positions[index], test.positions[index], 1e-9) << test.width << " " << test.step;
        }
    }
}

TEST_F(GraphTest, APaintedGraphShowsTheGridTheAxesAndTheCurveOnWhite) {
    show(100, 100);
    Curve parabola;
    for (const double x : graph->getPixelPositions(3)) {
        parabola.points.push_back({x, x * x});
    }
    graph->insertCurve(parabola, -1);
    graph->updateGraph();
    const QImage image = picture();

    for (const QPoint away : {QPoint(25, 25), QPoint(75, 80), QPoint(10, 90), QPoint(90, 90)}) {
        EXPECT_EQ(image.pixelColor(away), white) << away.x() << " " << away.y();
    }
    // The unit lines x = -1 and y = 1 lie on the first column and row; the axes cross at the centre.
    const QColor gridColumn = image.pixelColor(0, 80);
    const QColor gridRow = image.pixelColor(80, 0);
    const QColor verticalAxis = image.pixelColor(50, 80);
    const QColor horizontalAxis = image.pixelColor(80, 50);
    for (const QColor& line : {gridColumn, gridRow, verticalAxis, horizontalAxis}) {
        EXPECT_TRUE(isGrey(line)) << line.name().toStdString();
    }
    EXPECT_LT(verticalAxis.red(), gridColumn.red());
    EXPECT_LT(horizontalAxis.red(), gridRow.red());

    int checked = 0;
    for (const Point& sample : parabola.points) {
        const QPoint pixel = widget->getPixelCoord(sample);
        if (image.rect().contains(pixel)) {
            EXPECT_TRUE(curveNear(image, pixel)) << sample.x << " at " << pixel.x() << " " << pixel.y();
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST_F(GraphTest, CurvesOfOnePointAreNotDrawnAndColoursAreHeldToTheirRange) {
    show(100, 100);
    const QImage empty = picture();
    graph->insertCurve(curveOf({{0.5, 0.5}}), -1);
    EXPECT_EQ(picture(), empty);

    graph->insertCurve(curveOf({{-1, 0.5}, {1, 0.5}}, -50, 300, 1000), -1);
    const QImage drawn = picture();
    // The line y = 0.5 runs between rows 24 and 25 and covers half of each.
    for (const int row : {24, 25}) {
        const QColor colour = drawn.pixelColor(30, row);
        EXPECT_EQ(colour.green(), 255) << row;
        EXPECT_EQ(colour.blue(), 255) << row;
        EXPECT_LT(colour.red(), 200) << row;
    }
}

TEST_F(GraphTest, TheHighlightRepaintsAtOnceAndUpdateGraphLater) {
    show(100, 100);
    PaintCounter counter(widget);
    component->highlight(true);
    EXPECT_GT(counter.paints, 0);
    const QColor tinted = picture().pixelColor(25, 25);
    EXPECT_NEAR(tinted.red(), 0.7 * 255 + 30, 3);
    EXPECT_NEAR(tinted.green(), 0.7 * 255 + 30, 3);
    EXPECT_EQ(tinted.blue(), 255);

    counter.paints = 0;
    component->highlight(false);
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(picture().pixelColor(25, 25), white);

    counter.paints = 0;
    graph->insertCurve(curveOf({{-1, 0}, {1, 1}}), -1);
    graph->updateGraph();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_TRUE(QTest::qWaitFor([&counter] { return counter.paints > 0; }, 5000));
}

TEST_F(GraphTest, BoundariesBeyondEveryPixelOrWithoutANumberPaintAndReturn) {
    show(100, 100);
    graph->insertCurve(curveOf({{-1, -1}, {0, 1e300}, {nan, 0}, {1, 1}}), -1);

    graph->setBoundary({-1e12, 1e12, 1e12, -1e12});
    const QImage huge = picture();
    EXPECT_TRUE(isGrey(huge.pixelColor(50, 80)));

    graph->setBoundary({nan, 1, 1, nan});
    const QImage none = picture();
    for (const QPoint anywhere :
         {QPoint(0, 0), QPoint(50, 50), QPoint(0, 80), QPoint(50, 80), QPoint(99, 99)}) {
        EXPECT_EQ(none.pixelColor(anywhere), white) << anywhere.x() << " " << anywhere.y();
    }
}

} // namespace

} // namespace kiv::gui::testkind
