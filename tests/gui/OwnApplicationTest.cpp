#include "kiv/gui/Background.h"
#include "kiv/gui/Toolkit.h"
#include "kiv/gui/qt/Application.h"
#include "kiv/gui/qt/MyApp.h"
#include "kiv/util/xml/Element.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace kiv::gui::qt {
namespace {

// The toolkit's own application object lives until process exit, so this needs a process that
// starts without one.
TEST(OwnApplicationTest, InitCreatesTheToolkitsOwnApplicationOnlyWhenThereIsNone) {
    gui::init();
    const util::xml::Element backgrounds[] = {util::xml::Element(R"(<background type="color"/>)"),
                                              util::xml::Element(R"(<background type="gradient-linear"/>)")};
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (const util::xml::Element& background : backgrounds) {
        EXPECT_EQ(Background::instance()->create(background), nullptr) << "no application object yet";
    }

    init();
    QCoreApplication* const own = QCoreApplication::instance();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(dynamic_cast<MyApp*>(own), nullptr);
    EXPECT_TRUE(QCoreApplication::arguments().isEmpty());
    EXPECT_EQ(QGuiApplication::palette().color(QPalette::Inactive, QPalette::Highlight).alpha(), 170);

    init();
    createOwnInstance();
    EXPECT_EQ(QCoreApplication::instance(), own);

    for (const util::xml::Element& background : backgrounds) {
        Background* built = Background::instance()->create(background);
        EXPECT_NE(built, nullptr);
        if (built != nullptr) {
            built->destroyMe();
        }
    }
    gui::quit();
}

} // namespace
} // namespace kiv::gui::qt
