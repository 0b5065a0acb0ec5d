/*
 * Checks that destroying an object through its base pointer runs the derived destructor, which
 * reports through a flag that the test owns and that outlives the object.
 */
#include "kiv/util/DynamicObject.h"

#include <gtest/gtest.h>

namespace kiv::util {
namespace {

class Tracked : public DynamicObject {
public:
    explicit Tracked(bool& destroyed) : destroyed(destroyed) {}
    ~Tracked() override { destroyed = true; }

private:
    bool& destroyed;
};

TEST(DynamicObjectTest, DestroyMeRunsTheDerivedDestructor) {
    bool destroyed = false;
    DynamicObject* object = new Tracked(destroyed);

    object->destroyMe();

    EXPECT_TRUE(destroyed);
}

} // namespace
} // namespace kiv::util
