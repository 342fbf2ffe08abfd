#pragma once
// The SDK's answer to an asynchronous state query: a JSON object whose keys are the field names,
// every value a text.
#include <optional>
#include <string>

namespace game {

struct Data {
    std::string id;
    // "1" or "3" when the id is available.
    std::string state;
    // Seconds, as a decimal text (the banner: until its next query).
    std::string timeInterval;
    std::string totalClickTime;
    // Seconds, as a decimal text (the banner: until its next query once the player closed one).
    std::string act;

    // The record of a JSON answer; nullopt, with the reason, for anything but an object of texts
    // with an id.
    static std::optional<Data> Parse(const std::string& json, std::string* error = nullptr);
    // The id of an answer that Parse refuses, when it has one as a text; empty otherwise.
    static std::string IdOf(const std::string& json);
    // A count of seconds as the SDK writes it: the whole text one finite number, not negative.
    static std::optional<float> Seconds(const std::string& text);
};

}  // namespace game
