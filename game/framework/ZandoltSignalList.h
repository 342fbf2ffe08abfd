#pragma once
// The list behind ZandoltSignal and ZandoltTypedSignal: a doubly linked list of handles in the order
// they were added, each with a callback and a remaining call count (-1 for no limit).
//
// Dispatch walks the list once, reading each node's successor before calling it, so a callback may
// remove itself or other handles, or add new ones, while the list is being walked. A node that is
// taken out of the list loses its successor, which ends a walk that stands on it. The nodes are
// shared with a running walk, so nothing it holds is ever freed under it.
#include <memory>
#include <source_location>

#include "engine/core/Callback.h"
#include "engine/core/Pool.h"
#include "engine/platform/Log.h"
#if CASTRA_DEV_TOOLS
#include "game/devtools/SignalDebugRecorder.h"
#endif

namespace game {

// Where a signal was made or a callback added: the source location in developer builds, nothing in
// a release build.
#if CASTRA_DEV_TOOLS
using SignalWhere = std::source_location;
#else
struct SignalWhere {
    static constexpr SignalWhere current() { return {}; }
};
#endif

template <class... Args>
class ZandoltSignalList {
  public:
    using Callback = engine::Callback<Args...>;

    class Handle {
      public:
        Handle(Callback cb, int count) : callback(std::move(cb)), dispatchCount(count) {}
        Callback callback;
        // -1 for a callback without limit, otherwise the number of calls still to come.
        int dispatchCount;

      private:
        friend class ZandoltSignalList;
        std::shared_ptr<Handle> next_;
        std::weak_ptr<Handle> prev_;
        const ZandoltSignalList* list_ = nullptr;
    };

    // Developer builds note where each signal is made and each callback added, for the signal
    // inspector; the location parameters cost nothing in a release build.
    explicit ZandoltSignalList([[maybe_unused]] SignalWhere where = SignalWhere::current()) {
#if CASTRA_DEV_TOOLS
        signaldebug::SignalMade(this, where);
#endif
    }
    ZandoltSignalList(const ZandoltSignalList&) = delete;
    ZandoltSignalList& operator=(const ZandoltSignalList&) = delete;
    ~ZandoltSignalList() {
        RemoveAllCallbacks();
#if CASTRA_DEV_TOOLS
        signaldebug::SignalGone(this);
#endif
    }

    void AddCallback(const Callback& callback, SignalWhere where = SignalWhere::current()) {
        Append(callback, -1, where);
    }
    void AddSingleCallback(const Callback& callback, SignalWhere where = SignalWhere::current()) {
        Append(callback, 1, where);
    }
    void AddCountedCallback(const Callback& callback, int count,
                            SignalWhere where = SignalWhere::current()) {
        if (count <= 0) return;
        Append(callback, count, where);
    }

    bool HasCallback(const Callback& callback) const {
        for (Handle* h = head_.get(); h; h = h->next_.get())
            if (h->callback == callback) return true;
        return false;
    }

    // Removes the first handle whose callback equals the given one, or every such handle.
    void RemoveCallback(const Callback& callback, bool removeAll = false) {
        std::shared_ptr<Handle> node = head_;
        while (node) {
            std::shared_ptr<Handle> next = node->next_;
            if (node->callback == callback) {
                Unlink(node);
                if (!removeAll) return;
            }
            node = std::move(next);
        }
    }

    void RemoveAllCallbacks() {
        while (head_) Unlink(std::shared_ptr<Handle>(head_));
    }

    // The number of handles listed.
    int Count() const { return count_; }

  protected:
    void DispatchWith(Args... args) {
        std::shared_ptr<Handle> node = head_;
        while (node) {
            std::shared_ptr<Handle> next = node->next_;
            node->callback(args...);
            if (node->dispatchCount != -1) {
                --node->dispatchCount;
                // The list itself may be gone by now (its owner destroyed by the callback): then the
                // node was already taken out, and this test reads nothing of the list.
                if (node->dispatchCount <= 0 && node->list_ == this) Unlink(node);
            }
            node = std::move(next);
        }
    }

  private:
    void Append(const Callback& callback, int count, [[maybe_unused]] const SignalWhere& where) {
        if (!callback) {
            engine::Log::Error("A signal was given an empty callback; it is not added");
            return;
        }
        // From the engine's block pool: a battle's ribbons and buttons add callbacks as they come.
        auto node = std::allocate_shared<Handle>(engine::pool::Allocator<Handle>(), callback, count);
        node->list_ = this;
        std::shared_ptr<Handle> tail = tail_.lock();
        if (tail) {
            tail->next_ = node;
            node->prev_ = tail;
        } else {
            head_ = node;
        }
        tail_ = node;
        ++count_;
#if CASTRA_DEV_TOOLS
        signaldebug::CallbackAdded(this, node.get(), where);
#endif
    }

    void Unlink(const std::shared_ptr<Handle>& node) {
        std::shared_ptr<Handle> prev = node->prev_.lock();
        std::shared_ptr<Handle> next = node->next_;
        if (prev) {
            prev->next_ = next;
        } else {
            head_ = next;
        }
        if (next) {
            next->prev_ = prev;
        } else {
            tail_ = prev;
        }
        node->next_.reset();
        node->prev_.reset();
        node->list_ = nullptr;
        --count_;
#if CASTRA_DEV_TOOLS
        signaldebug::CallbackRemoved(this, node.get());
#endif
    }

    std::shared_ptr<Handle> head_;
    std::weak_ptr<Handle> tail_;
    int count_ = 0;
};

}  // namespace game
