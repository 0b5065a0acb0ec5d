#pragma once

#include <cstddef>

namespace kiv::util::xml {

// The storage the elements of one reading are made in: blocks of slots, each block counting its
// live elements and freed with the last of them, on whichever thread that one is deleted. The
// store holds only the block it is filling and hands it over when it is destroyed; nothing is kept
// process-wide, so a library that read trees can be unloaded without stranding a block.
class ElementStore {
public:
    ElementStore() = default;
    ElementStore(const ElementStore&) = delete;
    ElementStore& operator=(const ElementStore&) = delete;
    ~ElementStore();

    // Room for one Element, freed by release.
    void* allocate();
    // Room for an object of the size alone on the heap, also freed by release.
    static void* allocateAlone(std::size_t size);
    // Frees what either allocation gave, which tells the two apart by the word before it.
    static void release(void* memory) noexcept;

    struct Block;

private:
    // Gives up the filling block: from now on its live elements alone keep it.
    void retire() noexcept;

    Block* block = nullptr;
    std::size_t used = 0;
};

} // namespace kiv::util::xml
