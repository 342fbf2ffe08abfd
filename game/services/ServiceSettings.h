#pragma once
// Addresses and keys of the outside services, kept in one place so a build can change them. Keys are
// never compiled in: they come from the environment of the process (CASTRA_ANALYTICS_KEY,
// CASTRA_CRASH_API_KEY) and are never written to the log.
#include <string>

namespace game {

struct ServiceSettings {
    // Pages opened in the phone's browser or store.
    static inline const std::string privacyPolicyPage = "https://www.example.com/castra/privacy";
    static inline const std::string socialPage = "https://www.example.com/castra/social";
    static inline const std::string webPage = "https://www.example.com/castra";
    static inline const std::string storeDeveloperId = "Castra+Studio";
    // The store's application page and developer page; the application's identifier or the
    // developer's id follows. Web pages both: a desktop has no opener for the store's own scheme, and
    // a phone hands the store's https pages to the store.
    static inline const std::string storeRatingPrefix = "https://play.google.com/store/apps/details?id=";
    static inline const std::string storeDeveloperPage = "https://play.google.com/store/apps/developer?id=";
    // The IP-geolocation service's JSON endpoint; its answer carries "countryCode".
    static inline const std::string geoLocationService = "https://geo.example.com/json";
    // The crash-report service.
    static inline const std::string crashReportService = "https://crash.example.com/api/reports";
    // The publisher's host of the agreements: the company's code, "/", the file and ".txt" follow.
    static inline std::string agreementBaseAddress = "https://download.example.com/apk/raw/";
    // The publisher's customer-service number, shown in the about screen's service line.
    static inline std::string customerServiceNumber = "400-000-0000";

    // The analytics service's key. No analytics service is attached in this edition, so without a key
    // in the environment a placeholder stands in that only says the events are formed.
    static std::string AnalyticsKey();
    // The crash-report service's key; empty when the environment gives none, which turns the reports
    // off.
    static std::string CrashReportKey();
};

}  // namespace game
