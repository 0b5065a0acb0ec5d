#include "kiv/util/xml/ElementStore.h"

#include "kiv/util/xml/Element.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace kiv::util::xml {

// Each allocation is the owning block's address (null for one alone on the heap) followed by the
// room asked for, so that releasing it finds what to release without any lookup.
struct ElementStore::Block {
    // A block is counted from a large bias rather than from zero while the store fills it: what is
    // released of it during the reading can then never bring the count to zero, and retiring
    // subtracts the bias less the allocations made.
    std::atomic<std::size_t> live;
};

namespace {

using Block = ElementStore::Block;

constexpr std::size_t wordSize = sizeof(void*);
constexpr std::size_t headerSize = sizeof(Block*);
constexpr std::size_t blockBytes = 16384;
constexpr std::size_t roomOffset = (sizeof(Block) + wordSize - 1) / wordSize * wordSize;
// Larger rooms come alone from the heap: they would leave too much of a block unused.
constexpr std::size_t largestInBlock = 1024;
constexpr std::size_t bias = std::numeric_limits<std::size_t>::max() / 2;

thread_local ElementStore* fillingStore = nullptr;

std::size_t wordsOf(std::size_t size) {
    return (size + wordSize - 1) / wordSize * wordSize;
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
        dropLive(block, bias - handedOut);
        block = nullptr;
    }
}

void* ElementStore::allocate(std::size_t size) {
    const std::size_t room = headerSize + wordsOf(size);
    if (size > largestInBlock) {
        return allocateAlone(size);
    }
    if (block == nullptr || blockBytes - used < room) {
        retire();
        void* memory = std::malloc(blockBytes);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        block = new (memory) Block{{bias}};
        used = roomOffset;
        handedOut = 0;
        // Room not handed out yet, and that released, is poisoned for the address sanitizer, so
        // that a use after release is still caught in the sanitizer build.
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + roomOffset, blockBytes - roomOffset);
    }
    char* const start = reinterpret_cast<char*>(block) + used;
    used += room;
    ++handedOut;
    ASAN_UNPOISON_MEMORY_REGION(start, room);
    void* memory = start + headerSize;
    ownerOf(memory) = block;
    return memory;
}

void* ElementStore::allocateAlone(std::size_t size) {
    void* memory = std::malloc(headerSize + size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    void* room = static_cast<char*>(memory) + headerSize;
    ownerOf(room) = nullptr;
    return room;
}

void* ElementStore::allocateHere(std::size_t size) {
    ElementStore* const store = fillingStore;
    return store != nullptr ? store->allocate(size) : allocateAlone(size);
}

void ElementStore::release(void* memory, [[maybe_unused]] std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    Block* const owner = ownerOf(memory);
    if (owner == nullptr) {
        std::free(static_cast<char*>(memory) - headerSize);
        return;
    }
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(memory) - headerSize, headerSize + wordsOf(size));
    dropLive(owner, 1);
}

ElementStore::Filling::Filling(ElementStore& store) : previous(fillingStore) {
    fillingStore = &store;
}

ElementStore::Filling::~Filling() {
    fillingStore = previous;
}

void* Element::operator new(std::size_t size) {
    return ElementStore::allocateAlone(size);
}

void* Element::operator new(std::size_t size, ElementStore& store) {
    return store.allocate(size);
}

void Element::operator delete(void* memory, std::size_t size) noexcept {
    ElementStore::release(memory, size);
}

void Element::operator delete(void* memory, ElementStore&) noexcept {
    ElementStore::release(memory, sizeof(Element));
}

} // namespace kiv::util::xml
