#pragma once

#include <atomic>
#include <cstddef>

// A program that links AllocationWatch.cpp has its global allocation functions replaced: they keep
// the largest request made, and refuse requests above a limit as if memory ran out.
namespace kiv::test {

// The largest size asked of the allocation functions since the test last set it to 0.
extern std::atomic<std::size_t> largestRequest;
// Requests above this size throw std::bad_alloc (the nothrow forms answer null); the largest
// size_t lets every request through.
extern std::atomic<std::size_t> failingAbove;

} // namespace kiv::test
