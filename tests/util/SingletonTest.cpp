/*
 * Checks that the Singleton object is built on the first instance() call and shared by later ones.
 */
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

namespace kiv::util {
namespace {

class Counted : public Singleton<Counted> {
public:
    Counted() { ++constructions; }
    static inline int constructions = 0;
};

TEST(SingletonTest, TheObjectIsCreatedOnFirstUseOnly) {
    // Holds only if nothing earlier in the process has called instance().
    EXPECT_EQ(Counted::constructions, 0);

    Counted* first = Counted::instance();

    EXPECT_EQ(Counted::constructions, 1);
    EXPECT_EQ(Counted::instance(), first);
    EXPECT_EQ(Singleton<Counted>::instance(), first);
    EXPECT_EQ(Counted::constructions, 1);
}

} // namespace
} // namespace kiv::util
