#include "CaseName.h"

#include "common/TemplateChildren.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

class FakeScene;

// A scene node as a host lends it: its children are lent and handed back, and a copy made on
// request lands under the node asked for, its handle lent to the caller, as the host adaptor's
// clone does.
class FakeNode : public CNode {
public:
    FakeNode(FakeScene& scene, std::string name) : scene(scene), name(std::move(name)) {}
    ~FakeNode() override = default;

    void show() override {}
    void hide() override {}
    bool isVisible() const override { return true; }
    void select() override {}
    bool isSnapshot() const override { return false; }
    CNode* acquireParent() override { return nullptr; }
    int getChildren() const override { return static_cast<int>(children.size()); }
    CNode* acquireChild(int index) override;
    void release(CNode* node) override;
    std::intptr_t execute(int code, void* argument) override;
    std::vector<int> getExtensions() override;

    FakeScene& scene;
    std::string name;
    std::vector<FakeNode*> children;
    // False for a node the host cannot copy.
    bool copyable = true;
};

class FakeScene {
public:
    explicit FakeScene(bool hostCopies) : hostCopies(hostCopies) {}

    FakeNode& add(const std::string& name, FakeNode* parent = nullptr) {
        nodes.push_back(std::make_unique<FakeNode>(*this, name));
        if (parent) {
            parent->children.push_back(nodes.back().get());
        }
        return *nodes.back();
    }
    static std::vector<std::string> namesUnder(const FakeNode& node) {
        std::vector<std::string> names;
        for (const FakeNode* child : node.children) {
            names.push_back(child->name);
        }
        return names;
    }

    const bool hostCopies;
    // Nodes lent and not yet handed back, copies' handles included.
    int lent = 0;
    // A handle handed back that was never lent.
    bool strayRelease = false;

private:
    std::vector<std::unique_ptr<FakeNode>> nodes;
};

CNode* FakeNode::acquireChild(int index) {
    if (index < 0 || index >= getChildren()) {
        return nullptr;
    }
    ++scene.lent;
    return children[static_cast<std::size_t>(index)];
}

void FakeNode::release(CNode* node) {
    if (!node || scene.lent == 0) {
        scene.strayRelease = true;
        return;
    }
    --scene.lent;
}

std::intptr_t FakeNode::execute(int code, void* argument) {
    if (code != ExtensionCode::CloneNode || !scene.hostCopies || !copyable || !argument) {
        return 0;
    }
    FakeNode& copy = scene.add(name + " copy", static_cast<FakeNode*>(argument));
    ++scene.lent;
    return reinterpret_cast<std::intptr_t>(static_cast<CNode*>(&copy));
}

std::vector<int> FakeNode::getExtensions() {
    if (scene.hostCopies) {
        return {ExtensionCode::CloneNode};
    }
    return {};
}

struct CopyCase {
    std::string name;
    bool hostCopies;
    std::vector<std::string> templateChildren;
    // Per target the children it has already; -1 for a null target.
    std::vector<int> ownChildren;
    // Per target the children's names after copying.
    std::vector<std::vector<std::string>> childrenAfter;
};

void PrintTo(const CopyCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateChildren : public testing::TestWithParam<CopyCase> {};

// The first copy gives each bare target the template's children; a second finds no bare target
// left and copies nothing. Every node lent is handed back.
TEST_P(TemplateChildren, AreCopiedOnceIntoTheBareTargets) {
    const CopyCase& c = GetParam();
    FakeScene scene(c.hostCopies);
    FakeNode& templateNode = scene.add("templateStep");
    for (const std::string& child : c.templateChildren) {
        scene.add(child, &templateNode);
    }
    std::vector<CNode*> targets;
    std::vector<FakeNode*> steps;
    for (std::size_t index = 0; index < c.ownChildren.size(); ++index) {
        if (c.ownChildren[index] < 0) {
            targets.push_back(nullptr);
            steps.push_back(nullptr);
            continue;
        }
        FakeNode& step = scene.add("step" + std::to_string(index));
        for (int own = 0; own < c.ownChildren[index]; ++own) {
            scene.add("own", &step);
        }
        targets.push_back(&step);
        steps.push_back(&step);
    }
    for (int take = 1; take <= 2; ++take) {
        copyTemplateChildren(&templateNode, targets);
        for (std::size_t index = 0; index < steps.size(); ++index) {
            if (steps[index]) {
                EXPECT_EQ(FakeScene::namesUnder(*steps[index]), c.childrenAfter[index])
                    << "take " << take << ", step " << index;
            }
        }
        EXPECT_EQ(FakeScene::namesUnder(templateNode), c.templateChildren);
        EXPECT_EQ(scene.lent, 0) << "take " << take;
        EXPECT_FALSE(scene.strayRelease) << "take " << take;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, TemplateChildren,
    testing::Values(CopyCase{"BareTargetsGetEveryChildAndDressedOnesNone",
                             true,
                             {"bolt", "nut"},
                             {0, 1, -1, 0},
                             {{"bolt copy", "nut copy"}, {"own"}, {}, {"bolt copy", "nut copy"}}},
                    CopyCase{"AHostThatCannotCopyNodesCopiesNothing", false, {"bolt"}, {0, 0}, {{}, {}}},
                    CopyCase{"ATemplateWithoutChildrenCopiesNothing", true, {}, {0}, {{}}}),
    CaseName());

// A child the host does not copy is passed over; the others are still copied, and no handle of a
// copy that was never made is handed back.
TEST(TemplateChildrenCopy, PassesOverAChildTheHostCannotCopy) {
    FakeScene scene(true);
    FakeNode& templateNode = scene.add("templateStep");
    scene.add("bolt", &templateNode).copyable = false;
    scene.add("nut", &templateNode);
    FakeNode& step = scene.add("step0");
    copyTemplateChildren(&templateNode, {&step});
    EXPECT_EQ(FakeScene::namesUnder(step), std::vector<std::string>{"nut copy"});
    EXPECT_EQ(scene.lent, 0);
    EXPECT_FALSE(scene.strayRelease);
}

} // namespace
} // namespace kiv::mrl::addon::test
