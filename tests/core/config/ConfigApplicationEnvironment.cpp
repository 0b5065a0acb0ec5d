#include "kiv/gui/Toolkit.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Panels are built from the toolkit's real kinds, which need a widget application and the filled
// component registry; every test of this program runs with both.
class ConfigApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        application = std::make_unique<QApplication>(argumentCount, arguments);
        kiv::gui::init();
    }
    void TearDown() override {
        kiv::gui::quit();
        application.reset();
    }

private:
    // Qt keeps references to both for the life of the application.
    static inline char programName[] = "mrl_config_tests";
    static inline char* arguments[] = {programName, nullptr};
    static inline int argumentCount = 1;
    std::unique_ptr<QApplication> application;
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ConfigApplicationEnvironment);

} // namespace
