#pragma once
// An event list of callbacks that take one value of type T: numbers, flags and enumerations by
// value, class types by const reference to the dispatched copy. Behaves as ZandoltSignal otherwise.
#include <type_traits>

#include "game/framework/ZandoltSignalList.h"

namespace game {

template <class T>
using ZandoltSignalArgument = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class T>
class ZandoltTypedSignal : public ZandoltSignalList<ZandoltSignalArgument<T>> {
    using Base = ZandoltSignalList<ZandoltSignalArgument<T>>;

  public:
    using SignalTypedCallback = typename Base::Callback;
    using ZandoltTypedSignalHandle = typename Base::Handle;

    // As ZandoltSignal's: the place of the maker, not of this header.
    ZandoltTypedSignal(SignalWhere where = SignalWhere::current()) : Base(where) {}

    void Dispatch(T value) { this->DispatchWith(value); }
    // Passes the default value of T (0, false, the first enumerator, an empty record).
    void Dispatch() { Dispatch(T{}); }
};

}  // namespace game
