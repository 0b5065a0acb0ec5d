#include "kiv/util/xml/Element.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace kiv::util::xml {

namespace {

// A slot on its thread's free list, linked through its first bytes.
struct FreeSlot {
    FreeSlot* next;
};

// The slots are carved from blocks that are kept for the life of the process, so an element
// freed late in the process's shutdown, or on another thread than the one that made it, always
// frees into memory that still exists. The blocks are linked into one list, which keeps them
// reachable for the leak checker.
struct Block {
    Block* next;
};

constexpr std::size_t slotSize = sizeof(Element);
static_assert(slotSize >= sizeof(FreeSlot) && slotSize % alignof(Element) == 0);
constexpr std::size_t slotsPerBlock = 512;
constexpr std::size_t slotsOffset =
    (sizeof(Block) + alignof(Element) - 1) / alignof(Element) * alignof(Element);

std::atomic<Block*> blocks{nullptr};

// The free slots of the calling thread; a trivial type, so it needs no destruction at thread exit
// (the slots left on it stay in their blocks, unused).
thread_local FreeSlot* freeSlots = nullptr;

// A free slot is poisoned for the address sanitizer, so that an element used after its deletion is
// still caught in the sanitizer build.
void pushFree(void* memory) {
    auto* slot = static_cast<FreeSlot*>(memory);
    slot->next = freeSlots;
    freeSlots = slot;
    ASAN_POISON_MEMORY_REGION(slot, slotSize);
}

void addBlock() {
    void* memory = std::malloc(slotsOffset + slotsPerBlock * slotSize);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    auto* block = static_cast<Block*>(memory);
    block->next = blocks.load(std::memory_order_relaxed);
    while (!blocks.compare_exchange_weak(block->next, block, std::memory_order_release,
                                         std::memory_order_relaxed)) {
    }
    char* slots = static_cast<char*>(memory) + slotsOffset;
    for (std::size_t index = slotsPerBlock; index-- > 0;) {
        pushFree(slots + index * slotSize);
    }
}

void* popFree() {
    if (freeSlots == nullptr) {
        addBlock();
    }
    FreeSlot* slot = freeSlots;
    ASAN_UNPOISON_MEMORY_REGION(slot, slotSize);
    freeSlots = slot->next;
    return slot;
}

} // namespace

void* Element::operator new(std::size_t size) {
    return size == slotSize ? popFree() : ::operator new(size);
}

void Element::operator delete(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    if (size == slotSize) {
        pushFree(memory);
    } else {
        ::operator delete(memory);
    }
}

} // namespace kiv::util::xml
