#include "TestKinds.h"
#include "ToolkitFixture.h"

#include "kiv/gui/Toolkit.h"
#include "kiv/util/xml/Element.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace kiv::gui::testkind {
namespace {

// The whole life of the process-wide registries and of the Qt application object, from the first
// use on; it needs a process in which neither was touched before.
TEST(StartupTest, ComponentsAreBuiltOnlyAfterInitAndWhileAnApplicationExists) {
    const util::xml::Element layout(R"(<box id="1"><background type="probe"/></box>)");
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(Component::instance()->create(layout), nullptr) << "before init";

    init();
    registerTestKinds();
    EXPECT_EQ(Component::instance()->create(layout), nullptr) << "before the application object exists";

    char programName[] = "kiv_gui_startup_tests";
    char* arguments[] = {programName, nullptr};
    int argumentCount = 1;
    {
        QCoreApplication application(argumentCount, arguments);
        ComponentPtr built(Component::instance()->create(layout));
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(built->hasBackground());

        quit();
        EXPECT_EQ(Component::instance()->create(layout), nullptr) << "after quit";
        EXPECT_EQ(built->getID(), 1) << "built before quit";

        init();
        registerTestKinds();
        EXPECT_NE(ComponentPtr(Component::instance()->create(layout)), nullptr) << "after init again";
        built.reset();
        quit();
    }
    init();
    registerTestKinds();
    EXPECT_EQ(Component::instance()->create(layout), nullptr) << "after the application object is gone";
    quit();
}

} // namespace
} // namespace kiv::gui::testkind
