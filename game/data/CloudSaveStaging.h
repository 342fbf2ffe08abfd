#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {
// A save text taken apart and checked before anything of the player's progress is touched. Each
// field's value is parsed here first and kept as a step that can no longer fail; the readers wipe
// and restore the progress only when the whole text was read without a fault.
class CloudSaveStaging {
  public:
    // Marks the text as refused; the first fault is the one reported.
    void Refuse(const std::string& field, const std::string& reason);
    bool refused() const { return refused_; }
    // "field: reason" of the first fault.
    const std::string& fault() const { return fault_; }

    // A field outside what the game keeps (an index beyond its list): logged and left out.
    static void Skip(const std::string& field, const std::string& reason);

    // Queues a change that runs when the text is applied, in the order queued.
    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Runs the queued changes; only for a text that was not refused.
    void Apply() const;

    // The value forms of a save text. Spaces around the value are allowed; anything else after it
    // is not. Empty when the text is not of the form.
    // A decimal integer that fits 32 bits, with an optional leading minus.
    static std::optional<int> ParseInt(std::string_view text);
    // A finite decimal number that fits a 32-bit float, plain or with an exponent.
    static std::optional<float> ParseFloat(std::string_view text);
    // "True" or "False", in any case.
    static std::optional<bool> ParseBool(std::string_view text);

  private:
    std::vector<std::function<void()>> steps_;
    std::string fault_;
    bool refused_ = false;
};
}  // namespace game
