#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Components are only built while a Qt application object exists; every test of this program
// runs with one.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application = std::make_unique<QCoreApplication>(argumentCount, arguments); }
    void TearDown() override { application.reset(); }

private:
    // Qt keeps references to both for the life of the application.
    static inline char programName[] = "kiv_gui_tests";
    static inline char* arguments[] = {programName, nullptr};
    static inline int argumentCount = 1;
    std::unique_ptr<QCoreApplication> application;
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
