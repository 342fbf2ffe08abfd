#pragma once
// An event list of callbacks without arguments. Listeners add a callback for good, for one call or
// for a number of calls; the owner dispatches. Two callbacks are equal when they call the same
// function on the same target, so a listener can test for or remove its callback with a fresh one.
#include "game/framework/ZandoltSignalList.h"

namespace game {

class ZandoltSignal : public ZandoltSignalList<> {
  public:
    using SignalCallback = ZandoltSignalList<>::Callback;
    using ZandoltSignalHandle = ZandoltSignalList<>::Handle;

    // Takes the place of its maker along: left to the list's own default, every signal would be
    // noted as made in this header.
    ZandoltSignal(SignalWhere where = SignalWhere::current()) : ZandoltSignalList<>(where) {}

    // Calls the callbacks in the order they were added; counted ones are dropped when used up. A
    // callback that throws ends the dispatch, and the exception reaches the dispatcher.
    void Dispatch();
};

}  // namespace game
