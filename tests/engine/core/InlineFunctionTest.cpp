#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

using engine::InlineFunction;

namespace {

// A closure holding a counted handle: every copy, move and destruction shows in the count.
struct Counted {
    std::shared_ptr<int> value;
    int operator()(int add) const { return *value + add; }
};
// Too large to sit inline: it lives on the heap behind the function.
struct Large {
    std::shared_ptr<int> value;
    std::array<char, 128> padding{};
    int operator()(int add) const { return *value + add; }
};

template <class F>
void ExpectOwnsItsClosure(const char* what) {
    SCOPED_TRACE(what);
    auto shared = std::make_shared<int>(40);
    {
        InlineFunction<int(int)> f = F{shared};
        EXPECT_EQ(shared.use_count(), 2);
        InlineFunction<int(int)> copy = f;
        EXPECT_EQ(shared.use_count(), 3);
        InlineFunction<int(int)> moved = std::move(f);
        EXPECT_EQ(shared.use_count(), 3);
        EXPECT_FALSE(static_cast<bool>(f));
        EXPECT_EQ(moved(2), 42);
        EXPECT_EQ(copy(1), 41);
        copy = moved;  // replaces its own closure, which is released
        EXPECT_EQ(shared.use_count(), 3);
        moved = nullptr;
        EXPECT_EQ(shared.use_count(), 2);
        EXPECT_EQ(copy(0), 40);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(InlineFunctionTest, OwnsItsClosureInlineOrOnTheHeap) {
    ExpectOwnsItsClosure<Counted>("inline");
    ExpectOwnsItsClosure<Large>("on the heap");
}

TEST(InlineFunctionTest, EmptySourcesMakeAnEmptyFunctionThatThrowsWhenCalled) {
    int (*none)(int) = nullptr;
    const InlineFunction<int(int)> fromPointer = none;
    const InlineFunction<int(int)> fromFunction = std::function<int(int)>{};
    const InlineFunction<int(int)> byDefault;
    for (const auto* f : {&fromPointer, &fromFunction, &byDefault}) {
        EXPECT_FALSE(static_cast<bool>(*f));
        EXPECT_THROW((*f)(1), std::bad_function_call);
    }
    const InlineFunction<int(int)> wrapped = std::function<int(int)>([](int v) { return v * 2; });
    EXPECT_EQ(wrapped(21), 42);
}

TEST(InlineFunctionTest, AMutableClosureKeepsItsStateBetweenCalls) {
    InlineFunction<int()> next = [n = 0]() mutable { return ++n; };
    next();
    EXPECT_EQ(next(), 2);
    InlineFunction<int()> copy = next;  // the copy goes on from the state it was copied in
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(next(), 3);
}

}  // namespace
