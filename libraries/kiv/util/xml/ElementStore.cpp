#include "kiv/util/xml/ElementStore.h"

#include "kiv/util/xml/Element.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace kiv::util::xml {

// Each slot is the owning block's address (null for an element alone on the heap) followed by the
// element, so that deleting an element finds what to release without any lookup.
struct ElementStore::Block {
    // A block is counted from a large bias rather than from zero while the store fills it: an
    // element of it deleted during the reading can then never bring the count to zero, and
    // retiring subtracts the bias less the slots used.
    std::atomic<std::size_t> live;
};

namespace {

using Block = ElementStore::Block;

constexpr std::size_t headerSize = sizeof(Block*);
constexpr std::size_t slotSize = headerSize + sizeof(Element);
static_assert(alignof(Element) <= headerSize && slotSize % alignof(Element) == 0);
constexpr std::size_t blockBytes = 16384;
constexpr std::size_t slotsOffset = (sizeof(Block) + alignof(Block*) - 1) / alignof(Block*) * alignof(Block*);
constexpr std::size_t slotsPerBlock = (blockBytes - slotsOffset) / slotSize;
constexpr std::size_t bias = std::numeric_limits<std::size_t>::max() / 2;

char* slotsOf(Block* block) {
    return reinterpret_cast<char*>(block) + slotsOffset;
}

Block*& ownerOf(void* memory) {
    return *reinterpret_cast<Block**>(static_cast<char*>(memory) - headerSize);
}

void freeBlock(Block* block) noexcept {
    ASAN_UNPOISON_MEMORY_REGION(block, blockBytes);
    block->~Block();
    std::free(block);
}

// Drops `count` from the block's live count and frees the block when none is left.
void dropLive(Block* block, std::size_t count) noexcept {
    if (block->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        freeBlock(block);
    }
}

} // namespace

ElementStore::~ElementStore() {
    retire();
}

void ElementStore::retire() noexcept {
    if (block != nullptr) {
        dropLive(block, bias - used);
        block = nullptr;
    }
}

void* ElementStore::allocate() {
    if (block == nullptr || used == slotsPerBlock) {
        retire();
        void* memory = std::malloc(blockBytes);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        block = new (memory) Block{{bias}};
        used = 0;
        // Slots not handed out yet, and those released, are poisoned for the address sanitizer, so
        // that a use after deletion is still caught in the sanitizer build.
        ASAN_POISON_MEMORY_REGION(slotsOf(block), blockBytes - slotsOffset);
    }
    char* slot = slotsOf(block) + used * slotSize;
    ++used;
    ASAN_UNPOISON_MEMORY_REGION(slot, slotSize);
    void* memory = slot + headerSize;
    ownerOf(memory) = block;
    return memory;
}

void* ElementStore::allocateAlone(std::size_t size) {
    void* memory = std::malloc(headerSize + size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    void* object = static_cast<char*>(memory) + headerSize;
    ownerOf(object) = nullptr;
    return object;
}

void ElementStore::release(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    Block* const owner = ownerOf(memory);
    if (owner == nullptr) {
        std::free(static_cast<char*>(memory) - headerSize);
        return;
    }
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(memory) - headerSize, slotSize);
    dropLive(owner, 1);
}

void* Element::operator new(std::size_t size) {
    return ElementStore::allocateAlone(size);
}

void* Element::operator new(std::size_t size, ElementStore& store) {
    return size == sizeof(Element) ? store.allocate() : ElementStore::allocateAlone(size);
}

void Element::operator delete(void* memory) noexcept {
    ElementStore::release(memory);
}

void Element::operator delete(void* memory, ElementStore&) noexcept {
    ElementStore::release(memory);
}

} // namespace kiv::util::xml
