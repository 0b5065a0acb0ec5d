/*
 * Checks that the list from getExtensions alone decides whether a code is supported, and that
 * plug-in, tool, parameter, host, node and snapshots answer execute with 0 and support none of the
 * codes tried.
 */
#include "ProbeHost.h"
#include "ScriptedAdaptor.h"
#include "SdkProbes.h"

#include "sdk/CExtendable.h"
#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiv::mrl {
namespace {

// Answers code 41 through execute without listing it.
class SilentAnswerer : public CExtendable {
public:
    std::intptr_t execute(int code, void*) override { return code == ExtensionCode::PublishControl ? 1 : 0; }
};

class Lister : public CExtendable {
public:
    std::vector<int> getExtensions() override { return {ExtensionCode::Aliases, ExtensionCode::HiddenTool}; }
};

TEST(CExtendableTest, OnlyListedCodesAreSupported) {
    SilentAnswerer silent;
    // execute would answer 1 for this code, but the inherited list does not name it, so
    // isSupported must say no.
    EXPECT_FALSE(silent.isSupported(ExtensionCode::PublishControl));

    Lister lister;
    EXPECT_TRUE(lister.isSupported(ExtensionCode::Aliases));
    EXPECT_TRUE(lister.isSupported(ExtensionCode::HiddenTool));
    EXPECT_FALSE(lister.isSupported(ExtensionCode::NoTypeSuffix));
}

TEST(CExtendableTest, EverySdkClassAnswersUnknownCodesWithZero) {
    core::test::ScriptedAdaptor adaptor;
    auto* camera =
        static_cast<core::test::ScriptedNode*>(adaptor.createCamera(nullptr, "cam", nullptr, nullptr));
    auto* helper =
        static_cast<core::test::ScriptedNode*>(adaptor.createHelper(nullptr, "help", nullptr, {}, nullptr));
    auto* plugin = new test::ProbePlugin();
    CCamera::CreateParam param(100, nullptr, "probe");
    CCamera* tool = plugin->_create(&param);
    test::ProbeHost host(tool);
    // The snapshots are borrowed from their nodes, so each goes back through release on the node
    // that lent it once the loops are done.
    core::CoreNode::Snapshot* transform = camera->acquire(0);
    core::CoreNode::Snapshot_Lens* lens = camera->acquireLens(0);
    core::CoreNode::Snapshot_Helper* display = helper->acquireHelper();

    const std::vector<CExtendable*> objects = {plugin, tool, &param, &host, camera, transform, lens, display};
    int argument = 7;
    // Five codes against eight objects make forty pairs. The message names the code, since the
    // failing line alone would not tell which one it was.
    for (const int code : {-1, 0, ExtensionCode::Aliases, ExtensionCode::PublishControl, 1000}) {
        for (CExtendable* object : objects) {
            EXPECT_EQ(object->execute(code, &argument), 0) << "code " << code;
            EXPECT_FALSE(object->isSupported(code)) << "code " << code;
        }
    }

    camera->release(transform);
    camera->release(lens);
    helper->release(display);
    tool->destroyMe();
    plugin->destroyMe();
}

} // namespace
} // namespace kiv::mrl
