#include "common/ToolPlugin.h"

#include "CaseName.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

template <typename Base> class Descriptor : public Base {
public:
    explicit Descriptor(ToolPlugin::Texts texts) : Base(std::move(texts)) {}
    CCamera* create(CCamera::CreateParam*) override { return nullptr; }
};

struct DescriptorCase {
    std::string name;
    CCameraPlugin* (*make)(ToolPlugin::Texts);
    std::vector<std::string> aliases;
    std::string category;
};

void PrintTo(const DescriptorCase& c, std::ostream* out) {
    *out << c.name;
}

template <typename Base> CCameraPlugin* make(ToolPlugin::Texts texts) {
    return new Descriptor<Base>(std::move(texts));
}

class ToolDescriptors : public testing::TestWithParam<DescriptorCase> {};

// The descriptor answers with its texts and its kind's category; only a tool with older names
// declares the aliases extension, and it hands them over.
TEST_P(ToolDescriptors, AnswerWithTheirTextsCategoryAndOlderNames) {
    const DescriptorCase& c = GetParam();
    CCameraPlugin* descriptor = c.make({"Name", "folder/name", "Tips", "About", c.aliases});
    EXPECT_EQ(descriptor->getName(), "Name");
    EXPECT_EQ(descriptor->getFilename(), "folder/name");
    EXPECT_EQ(descriptor->getTooltips(), "Tips");
    EXPECT_EQ(descriptor->getAboutText(), "About");
    EXPECT_EQ(descriptor->getCategory(), c.category);
    EXPECT_EQ(descriptor->getAuthor(), "The Vexlo Marlune developers");
    EXPECT_EQ(descriptor->isSupported(ExtensionCode::Aliases), !c.aliases.empty());
    std::vector<std::string> aliases = {"untouched"};
    EXPECT_EQ(descriptor->execute(ExtensionCode::Aliases, &aliases), 0);
    EXPECT_EQ(aliases, c.aliases.empty() ? std::vector<std::string>{"untouched"} : c.aliases);
    EXPECT_EQ(descriptor->execute(ExtensionCode::Aliases, nullptr), 0);
    descriptor->destroyMe();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ToolDescriptors,
    testing::Values(DescriptorCase{"Camera", make<CameraToolPlugin>, {}, "Camera"},
                    DescriptorCase{"CameraWithAnOlderName", make<CameraToolPlugin>, {"OldName"}, "Camera"},
                    DescriptorCase{"Utility", make<UtilityToolPlugin>, {}, "Utility"},
                    DescriptorCase{
                        "UtilityWithOlderNames", make<UtilityToolPlugin>, {"Old", "Older"}, "Utility"}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
