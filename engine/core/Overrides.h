#pragma once
// Whether a behaviour's class overrides one of Behaviour's virtual calls, so that lists of callees can
// leave out the behaviours that would do nothing. g++ can resolve a bound virtual member function to its
// address; elsewhere every behaviour counts as overriding everything.
#include "engine/core/Component.h"

namespace engine {

#if defined(__GNUC__) && !defined(__clang__)
// A behaviour of a class that overrides nothing, kept for the life of the program. It is an object like
// any other, with an instance id: it is the one the engine makes when it first sorts a behaviour into its
// running lists, so that asking for it later makes no object the program did not make before.
Behaviour& PlainBehaviour();

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
template <auto M>
bool OverridesCall(Behaviour& b) {
    using Raw = void (*)();
    return reinterpret_cast<Raw>(b.*M) != reinterpret_cast<Raw>(PlainBehaviour().*M);
}
#pragma GCC diagnostic pop
#else
template <auto M>
bool OverridesCall(Behaviour&) {
    return true;
}
#endif

}  // namespace engine
