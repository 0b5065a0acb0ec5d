/*
 * Checks the host interface's transform and owner-name helpers on nodes of a scripted adaptor. The
 * adaptor counts the views it has lent, so a count of zero at the end shows that the helpers
 * handed back what they acquired.
 */
#include "ProbeHost.h"
#include "ScriptedAdaptor.h"
#include "SdkProbes.h"

#include <gtest/gtest.h>

namespace kiv::mrl {
namespace {

util::Matrix<double> translation(double x, double y, double z) {
    util::Matrix<double> matrix;
    // The offset sits in elements 12 to 14; the others keep the identity values of a default
    // matrix.
    matrix.m[12] = x;
    matrix.m[13] = y;
    matrix.m[14] = z;
    return matrix;
}

void expectMatrix(const util::Matrix<double>& actual, const util::Matrix<double>& expected) {
    // Matrix products and inverses round, so elements are compared within a small tolerance.
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-12) << "element " << i;
    }
}

class CInterfaceTest : public testing::Test {
protected:
    core::test::ScriptedAdaptor adaptor;
    test::ProbeHost host;
};

TEST_F(CInterfaceTest, WithoutSnapshotTransformsAreIdentityAndSettingDoesNothing) {
    expectMatrix(host.getTransform(nullptr, 1), util::Matrix<double>());
    expectMatrix(host.getWorldTransform(nullptr, 1), util::Matrix<double>());
    host.setTransform(nullptr, 1, translation(1, 2, 3));
    host.setWorldTransform(nullptr, 1, translation(1, 2, 3));
    EXPECT_EQ(adaptor.lentViews, 0);
}

TEST_F(CInterfaceTest, TransformsGoThroughSnapshotsThatAreHandedBack) {
    CNode* parent = adaptor.createCamera(&host, "parent", nullptr, nullptr);
    CNode* child = adaptor.createCamera(&host, "child", parent, nullptr);
    host.setTransform(parent, 0, translation(10, 0, 0));

    // The parent stands at 10, 0, 0, so the world position 10, 5, 0 must end up as the local
    // position 0, 5, 0.
    host.setWorldTransform(child, 0, translation(10, 5, 0));

    expectMatrix(host.getTransform(child, 0), translation(0, 5, 0));
    expectMatrix(host.getWorldTransform(child, 0), translation(10, 5, 0));
    expectMatrix(host.getTransform(parent, 0), translation(10, 0, 0));
    EXPECT_EQ(adaptor.lentViews, 0);
}

TEST_F(CInterfaceTest, OwnerNameIsTheToolObjectsName) {
    // No owner is set yet, and the name must then be empty.
    EXPECT_EQ(host.getOwnerName(), "");
    auto* plugin = new test::ProbePlugin();
    CCamera::CreateParam param(100, nullptr, "Probe_02");
    CCamera* tool = plugin->_create(&param);
    host.owner = tool;
    EXPECT_EQ(host.getOwnerName(), "Probe_02");
    tool->destroyMe();
    plugin->destroyMe();
}

} // namespace
} // namespace kiv::mrl
