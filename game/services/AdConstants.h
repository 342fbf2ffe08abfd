#pragma once
// Keys of the saved player state that the advertising windows read.
namespace game {

struct AdConstants {
    static constexpr const char* iOSModelShowInterstitial = "showInterstitial";
    static constexpr const char* rateReminder = "rateReminder";
};

}  // namespace game
