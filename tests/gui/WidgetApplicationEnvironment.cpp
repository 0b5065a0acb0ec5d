#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Widgets need a widget application; every test of this program runs with one.
class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application = std::make_unique<QApplication>(argumentCount, arguments); }
    void TearDown() override { application.reset(); }

private:
    // Qt keeps references to both for the life of the application.
    static inline char programName[] = "kiv_gui_qt_tests";
    static inline char* arguments[] = {programName, nullptr};
    static inline int argumentCount = 1;
    std::unique_ptr<QApplication> application;
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);

} // namespace
