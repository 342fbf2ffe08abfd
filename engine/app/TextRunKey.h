#pragma once
// The key of a text run's rendered picture in a drawing surface's cache: its font and its text. A
// look-up takes a view of the text and builds nothing; an entry keeps its own copy of the text at a
// fixed place (`TextRunKey::Keep`), which its key views.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct TextRunKey {
    const void* font;
    std::string_view text;
    bool operator==(const TextRunKey&) const = default;

    // A copy of the text for an entry to hold, and the key that views it.
    static std::unique_ptr<std::string> Keep(std::string_view text) { return std::make_unique<std::string>(text); }
};

struct TextRunKeyHash {
    size_t operator()(const TextRunKey& k) const {
        return std::hash<std::string_view>()(k.text) ^ (std::hash<const void*>()(k.font) * 31u);
    }
};

}  // namespace engine
