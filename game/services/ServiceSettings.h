#pragma once
// Addresses and keys of the outside services, kept in one place so a build can change them.
#include <string>

namespace game {

struct ServiceSettings {
    // Pages opened in the phone's browser or store.
    static inline const std::string privacyPolicyPage = "https://www.example.com/castra/privacy";
    static inline const std::string socialPage = "https://www.example.com/castra/social";
    static inline const std::string webPage = "https://www.example.com/castra";
    static inline const std::string storeDeveloperId = "Castra+Studio";
    // The IP-geolocation service's JSON endpoint; its answer carries "countryCode".
    static inline const std::string geoLocationService = "https://geo.example.com/json";
    // The analytics service's key; the events are only formed and logged in this edition.
    static inline const std::string analyticsKey = "CASTRA0ANALYTICS0KEY";
};

}  // namespace game
