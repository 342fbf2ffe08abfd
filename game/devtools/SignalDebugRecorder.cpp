/*
 * Keeps the list of signal records that the inspector shows. A signal's creation appends a record
 * with its source class and line, callbacks are added to and erased from that record, and its end
 * erases the record. Signals and callbacks are matched by address alone, and calls for an unknown
 * signal change nothing.
 */
#include "game/devtools/SignalDebugRecorder.h"

#include <algorithm>
#include <string>

#include "game/devtools/DebugZandoltSignal.h"

namespace game::signaldebug {

namespace {

// The class of a source file is its name without folders and extension ("MainController").
std::string ClassOf(const std::source_location& where) {
    // For example, "game/ui/MainController.cpp" loses everything up to the last slash of either
    // kind, then the extension, leaving "MainController".
    std::string file = where.file_name();
    const std::size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos) file.erase(0, slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos) file.erase(dot);
    return file;
}

// The result points into the record list, so use it at once and do not keep it while records are
// added or erased.
ZandoltSignalDebugData* Find(const void* signal) {
    auto& records = DebugZandoltSignal::Records();
    // Newest first: signals made last are the ones most often touched.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->signal == signal) return &*it;
    return nullptr;
}

}  // namespace

void SignalMade(const void* signal, const std::source_location& where) {
    DebugZandoltSignal::Records().emplace_back(signal, ClassOf(where), static_cast<int>(where.line()));
}

// Erasing matters because a later signal may be given the same address and must not inherit old
// callbacks.
void SignalGone(const void* signal) {
    std::erase_if(DebugZandoltSignal::Records(),
                  [signal](const ZandoltSignalDebugData& d) { return d.signal == signal; });
}

void CallbackAdded(const void* signal, const void* handle, const std::source_location& where) {
    if (ZandoltSignalDebugData* record = Find(signal)) {
        record->callbackDebug.emplace_back(signal, handle, ClassOf(where), static_cast<int>(where.line()));
        DebugZandoltSignal::dirty = true;  // the number of signals did not change
    }
}

void CallbackRemoved(const void* signal, const void* handle) {
    if (ZandoltSignalDebugData* record = Find(signal)) {
        // Marks the records as changed only if a callback was really erased.
        if (std::erase_if(record->callbackDebug,
                          [handle](const ZandoltSignalCallbackDebugData& c) { return c.callback == handle; }) > 0)
            DebugZandoltSignal::dirty = true;
    }
}

}  // namespace game::signaldebug
