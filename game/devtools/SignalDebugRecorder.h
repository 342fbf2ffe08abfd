#pragma once
// Fills the signal inspector's records in developer builds: the signal list calls these as signals
// are made and dropped and as callbacks are added and taken out. The pointers are identities only.
#include <source_location>

namespace game::signaldebug {

void SignalMade(const void* signal, const std::source_location& where);
void SignalGone(const void* signal);
void CallbackAdded(const void* signal, const void* handle, const std::source_location& where);
void CallbackRemoved(const void* signal, const void* handle);

}  // namespace game::signaldebug
