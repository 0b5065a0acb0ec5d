#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MTransformationMatrix.h>

#include <gtest/gtest.h>

namespace {

MTransformationMatrix compose(const MVector& translation, const MEulerRotation& rotation,
                              const double scale[3]) {
    MTransformationMatrix matrix;
    matrix.setTranslation(translation, MSpace::kTransform);
    matrix.rotateTo(rotation);
    matrix.setScale(scale, MSpace::kTransform);
    return matrix;
}

TEST(TransformationMatrixTest, DecomposesWhatItComposes) {
    const struct {
        MVector translation;
        MEulerRotation rotation;
        double scale[3];
    } cases[] = {{{1, 2, 3}, {0.1, 0.2, 0.3}, {1, 1, 1}},
                 {{-5, 0, 7}, {1.2, -0.7, 2.9}, {2, 0.5, 3}},
                 {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
                 {{0, 1, 0}, {0.3, 1.5707963267948966, 0}, {1, 2, 1}}};
    for (const auto& entry : cases) {
        const MMatrix matrix = compose(entry.translation, entry.rotation, entry.scale).asMatrix();
        const MTransformationMatrix decomposed(matrix);
        EXPECT_TRUE(decomposed.asMatrix().isEquivalent(matrix, 1e-9));
        EXPECT_TRUE(decomposed.getTranslation(MSpace::kTransform).isEquivalent(entry.translation, 1e-12));
        double scale[3];
        decomposed.getScale(scale, MSpace::kTransform);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(scale[axis], entry.scale[axis], 1e-9);
    }
}

TEST(TransformationMatrixTest, RowVectorsRotateAboutXThenYThenZ) {
    const double unit[3] = {1, 1, 1};
    const MMatrix quarterTurnZ = compose({}, {0, 0, 1.5707963267948966}, unit).asMatrix();
    const MPoint turned = MPoint(1, 0, 0) * quarterTurnZ;
    EXPECT_TRUE(turned.isEquivalent(MPoint(0, 1, 0), 1e-12));
    const MMatrix xThenZ = compose({}, {1.5707963267948966, 0, 1.5707963267948966}, unit).asMatrix();
    EXPECT_TRUE((MPoint(0, 1, 0) * xThenZ).isEquivalent(MPoint(0, 0, 1), 1e-12));
}

TEST(TransformationMatrixTest, InverseUndoesAndSingularGivesZero) {
    const double scale[3] = {2, 3, 4};
    const MMatrix matrix = compose({5, 6, 7}, {0.4, 0.5, 0.6}, scale).asMatrix();
    EXPECT_TRUE((matrix * matrix.inverse()).isEquivalent(MMatrix::identity, 1e-12));
    MMatrix flat;
    flat(1, 1) = 0.0;
    const MMatrix inverse = flat.inverse();
    for (unsigned int row = 0; row < 4; ++row)
        for (unsigned int column = 0; column < 4; ++column)
            EXPECT_EQ(inverse(row, column), 0.0);
}

} // namespace
