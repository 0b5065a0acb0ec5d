#include "SceneFixture.h"

#include <standin/Node.h>
#include <standin/NodeTypeRegistry.h>

#include <maya/MEulerRotation.h>
#include <maya/MFnTransform.h>
#include <maya/MTransformationMatrix.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr std::array<const char*, 9> channelNames = {"tx", "ty", "tz", "rx", "ry", "rz", "sx", "sy", "sz"};

std::array<double, 9> channelValues(const MFnTransform& transform) {
    std::array<double, 9> values{};
    for (std::size_t index = 0; index < values.size(); ++index)
        values[index] = transform.findPlug(channelNames[index], true).asDouble();
    return values;
}

std::array<double, 9> decomposed(const MTransformationMatrix& transformation) {
    const MVector translation = transformation.getTranslation(MSpace::kTransform);
    const MEulerRotation rotation = transformation.eulerRotation();
    double scale[3];
    transformation.getScale(scale, MSpace::kTransform);
    return {translation.x, translation.y, translation.z, rotation.x, rotation.y,
            rotation.z,    scale[0],      scale[1],      scale[2]};
}

MMatrix matrixOf(std::initializer_list<double> rows) {
    double values[4][4];
    auto value = rows.begin();
    for (auto& row : values)
        for (double& element : row)
            element = *value++;
    return MMatrix(values);
}

using TransformSetTest = SceneFixture;

// Each matrix lands in the nine channels exactly as its decomposition reads, and again after the
// channels were set another way in between.
TEST_F(TransformSetTest, SetsEveryChannelToTheDecomposition) {
    const MMatrix cases[] = {
        matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, -4, 5, 1}),
        matrixOf({0, 0.8, -0.6, 0, 0, 0.6, 0.8, 0, 2, 0, 0, 0, 0.1, 0.2, 0.3, 1}),
        matrixOf({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        matrixOf({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 7, 0, 0, 1}),
    };
    MFnTransform transform;
    transform.create();
    for (const MMatrix& matrix : cases) {
        const MTransformationMatrix transformation(matrix);
        ASSERT_TRUE(transform.set(transformation));
        EXPECT_EQ(channelValues(transform), decomposed(transformation));
        MPlug translateY = transform.findPlug("ty", true);
        translateY.setValue(99.0);
        ASSERT_TRUE(transform.set(transformation));
        EXPECT_EQ(channelValues(transform), decomposed(transformation));
    }
}

// A node keeps where its channels' values lie; when its type changes those places go, and a set
// must find them again.
TEST_F(TransformSetTest, FindsTheChannelsAgainAfterTheNodeChangesType) {
    const auto transformType = standin::NodeTypeRegistry::instance().find("transform");
    ASSERT_TRUE(transformType);
    const auto node = std::make_shared<standin::Node>(transformType, "moved");
    const std::array<double, 9> first = {1, 2, 3, 0.1, 0.2, 0.3, 1, 1, 1};
    const std::array<double, 9> second = {4, 5, 6, 0.4, 0.5, 0.6, 2, 2, 2};
    ASSERT_TRUE(node->setTransformChannels(first));

    auto pending = std::make_shared<standin::NodeType>();
    pending->name = "pendingType";
    node->changeType(pending);
    EXPECT_FALSE(node->setTransformChannels(second));

    node->changeType(transformType);
    ASSERT_TRUE(node->setTransformChannels(second));
    const auto& channels = transformType->transformChannels();
    for (std::size_t index = 0; index < channels.size(); ++index)
        EXPECT_EQ(std::get<double>(node->value(*channels[index])), second[index]) << channelNames[index];
}

} // namespace
