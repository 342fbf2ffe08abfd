#include "engine/app/HeapReturn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/ResidentMemory.h"

namespace {

using engine::HeapReturn;
using namespace std::chrono_literals;

// Once for each scene that comes in, after it has settled; never before the first, never twice.
TEST(HeapReturnTest, GivesBackOnceASceneHasSettled) {
    HeapReturn heap;
    const auto t0 = HeapReturn::Clock::now();
    EXPECT_FALSE(heap.Frame(0, t0 + 10s));  // no scene yet
    EXPECT_FALSE(heap.Frame(1, t0));
    EXPECT_FALSE(heap.Frame(1, t0 + HeapReturn::kSettle - 1ms));
    EXPECT_TRUE(heap.Frame(1, t0 + HeapReturn::kSettle));
    EXPECT_FALSE(heap.Frame(1, t0 + 60s));
    // A scene that comes in before the last settled puts the giving back off until it has.
    EXPECT_FALSE(heap.Frame(2, t0 + 61s));
    EXPECT_FALSE(heap.Frame(3, t0 + 63s));
    EXPECT_FALSE(heap.Frame(3, t0 + 63s + HeapReturn::kSettle - 1ms));
    EXPECT_TRUE(heap.Frame(3, t0 + 63s + HeapReturn::kSettle));
}

// (Not under the address sanitizer: its own allocator holds freed blocks in quarantine, apart from the
// C library's heap that is given back.)
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// What a scene frees among what it keeps (its objects' small blocks between its scratch) leaves the
// heap's pages resident until they are given back.
TEST(HeapReturnTest, FreedPagesAmongKeptBlocksLeaveTheProcess) {
    std::vector<std::unique_ptr<char[]>> kept, freed;
    for (int i = 0; i < 8000; ++i) {
        freed.emplace_back(new char[4000]);
        std::memset(freed.back().get(), 1, 4000);
        if (i % 16 == 15) kept.emplace_back(new char[16]);
    }
    freed.clear();
    const long before = testsupport::ResidentKb();
    HeapReturn heap;
    const auto t0 = HeapReturn::Clock::now();
    ASSERT_FALSE(heap.Frame(7, t0));
    ASSERT_TRUE(heap.Frame(7, t0 + HeapReturn::kSettle));
    // 8,000 freed blocks of 4 kB: 31 MB.
    EXPECT_GT(before - testsupport::ResidentKb(), 20 * 1024);
}
#endif

}  // namespace
