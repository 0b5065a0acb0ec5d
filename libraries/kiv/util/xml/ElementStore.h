#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>

namespace kiv::util::xml {

// The storage a reading makes its elements and their lists in: blocks filled one after the other,
// each block counting what lives in it and freed with the last of that, on whichever thread it is
// released. The store holds only the block it is filling and hands it over when it is destroyed;
// nothing is kept process-wide, so a library that read trees can be unloaded without stranding a
// block. Room released in a block is not used again: a list that grows after the reading moves
// to the heap. Memory asked for while no reading runs on the thread comes alone from the heap.
class ElementStore {
public:
    ElementStore() = default;
    ElementStore(const ElementStore&) = delete;
    ElementStore& operator=(const ElementStore&) = delete;
    ~ElementStore();

    // Room for `size` bytes in the store, freed by release; a large size is taken alone from the heap.
    void* allocate(std::size_t size);
    // Room for `size` bytes alone on the heap, also freed by release.
    static void* allocateAlone(std::size_t size);
    // Room in the store of the reading that runs on this thread, or alone on the heap.
    static void* allocateHere(std::size_t size);
    // Frees what any allocation of `size` bytes gave, which tells them apart by the word before it.
    static void release(void* memory, std::size_t size) noexcept;

    // Makes the store the one this thread's lists are made in while it lives.
    class Filling {
    public:
        explicit Filling(ElementStore& store);
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;
        ~Filling();

    private:
        ElementStore* const previous;
    };

    struct Block;

private:
    // Gives up the filling block: from now on what lives in it alone keeps it.
    void retire() noexcept;

    Block* block = nullptr;
    // Bytes of the block taken, and allocations made in it.
    std::size_t used = 0;
    std::size_t handedOut = 0;
};

// The allocator of an element's lists: they take their room from the store of the reading that
// makes them, and otherwise from the heap. Every instance is interchangeable with every other.
template <typename T> class StoreAllocator {
public:
    static_assert(alignof(T) <= alignof(void*), "the store aligns to a word");

    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    StoreAllocator() = default;
    template <typename U> StoreAllocator(const StoreAllocator<U>&) noexcept {}

    std::size_t max_size() const noexcept {
        return static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(T);
    }
    T* allocate(std::size_t count) {
        if (count > max_size()) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(ElementStore::allocateHere(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { ElementStore::release(memory, count * sizeof(T)); }

    template <typename U> bool operator==(const StoreAllocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const StoreAllocator<U>&) const noexcept { return false; }
};

} // namespace kiv::util::xml
