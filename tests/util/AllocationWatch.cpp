#include "AllocationWatch.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace kiv::test {

std::atomic<std::size_t> largestRequest{0};
std::atomic<std::size_t> failingAbove{std::numeric_limits<std::size_t>::max()};

} // namespace kiv::test

namespace {

void* allocate(std::size_t size) {
    std::size_t largest = kiv::test::largestRequest.load();
    while (size > largest && !kiv::test::largestRequest.compare_exchange_weak(largest, size)) {
    }
    if (size > kiv::test::failingAbove.load()) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}

void* operator new[](std::size_t size) {
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
