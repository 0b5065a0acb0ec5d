// The pools in which a node keeps the views it lends.

#include "adaptors/maya/nodes/SnapshotPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kiv::mrl::adaptor::maya {
namespace {

// A view that writes its end into a shared log.
class LoggedView {
public:
    // Keeps a reference to the log, so the log must outlive the view, whose destructor writes to
    // it.
    LoggedView(int number, std::vector<int>& ended) : number(number), ended(ended) {}
    LoggedView(const LoggedView&) = delete;
    LoggedView& operator=(const LoggedView&) = delete;
    ~LoggedView() { ended.push_back(number); }

    const int number;

private:
    std::vector<int>& ended;
};

class SnapshotPoolTest : public testing::Test {
protected:
    LoggedView* acquire() {
        // The pool calls this maker when it has no free view to lend, so made counts the views
        // created, numbered from 1.
        return pool->acquire([this] { return new LoggedView(++made, ended); });
    }

    int made = 0;
    std::vector<int> ended;
    // Declared after ended and therefore destroyed before it: the views that the pool deletes
    // still write into that log.
    std::unique_ptr<SnapshotPool<LoggedView>> pool = std::make_unique<SnapshotPool<LoggedView>>();
};

TEST_F(SnapshotPoolTest, AReleasedViewIsLentAgainNewestFirst) {
    LoggedView* first = acquire();
    LoggedView* second = acquire();
    EXPECT_NE(first, second);
    pool->release(first);
    pool->release(second);
    EXPECT_EQ(acquire(), second);
    EXPECT_EQ(acquire(), first);
    LoggedView* third = acquire();
    EXPECT_EQ(third->number, 3);
    EXPECT_EQ(made, 3);
    // Given back so that the pool ends them; a view still lent would be left to its holder.
    for (LoggedView* view : {first, second, third}) {
        pool->release(view);
    }
}

TEST_F(SnapshotPoolTest, NullAndForeignViewsAreIgnored) {
    LoggedView* lent = acquire();
    std::vector<int> foreignEnds;
    // Lives on the stack, so a pool that took it in would later delete memory it does not own.
    LoggedView foreign(99, foreignEnds);
    pool->release(nullptr);
    pool->release(&foreign);
    LoggedView* next = acquire();
    EXPECT_NE(next, lent);
    pool->release(lent);
    pool->release(next);
}

TEST_F(SnapshotPoolTest, ThePoolEndsItsFreeViewsNewestFirstAndLeavesLentOnesToTheirHolders) {
    LoggedView* first = acquire();
    LoggedView* second = acquire();
    LoggedView* third = acquire();
    pool->release(first);
    pool->release(third);
    pool.reset();
    // The order follows the releases and not the numbers: 1 was released before 3, so 3 ends
    // first.
    EXPECT_EQ(ended, (std::vector<int>{3, 1}));
    EXPECT_EQ(second->number, 2);
    // It was lent when the pool ended, so deleting it falls to its holder, here the test.
    delete second;
}

} // namespace
} // namespace kiv::mrl::adaptor::maya
