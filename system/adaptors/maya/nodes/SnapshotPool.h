#pragma once

#include <vector>

namespace kiv::mrl::adaptor::maya {

// The views of one kind that a node lends out. A view handed back stays in the pool and is lent
// again, newest first, so that tools asking for a view on every frame allocate nothing. The pool
// owns its views; one still lent when the pool goes belongs to its holder.
template <typename View> class SnapshotPool {
public:
    SnapshotPool() = default;
    SnapshotPool(const SnapshotPool&) = delete;
    SnapshotPool& operator=(const SnapshotPool&) = delete;
    // Destroys the free views, newest first.
    ~SnapshotPool() {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (!entry->lent) {
                delete entry->view;
            }
        }
    }

    // The newest free view, or, when every view is lent, a new one from make(); marked lent.
    template <typename Make> View* acquire(Make make) {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (!entry->lent) {
                entry->lent = true;
                return entry->view;
            }
        }
        entries.push_back({make(), true});
        return entries.back().view;
    }

    // Takes the view back for lending again; null and views of other pools are ignored.
    void release(const View* view) {
        for (Entry& entry : entries) {
            if (entry.view == view) {
                entry.lent = false;
                return;
            }
        }
    }

private:
    struct Entry {
        View* view;
        bool lent;
    };

    std::vector<Entry> entries;
};

} // namespace kiv::mrl::adaptor::maya
