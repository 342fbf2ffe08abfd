#pragma once
// What the game may ask of the device it runs on: a lasting identifier, the system language, the
// model, the application's version and identifier, internet reachability, the UTC clock, and
// opening an address in the browser or the store.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Device {
  public:
    // 32 lower-case hexadecimal digits, made once and kept in the data directory's "device-id".
    static std::string UniqueIdentifier();

    // The system language as a tag such as "en", "fr" or "zh-CN", read from LC_ALL, LC_MESSAGES or
    // LANG, the first that is set. "C", "POSIX" or nothing give "en".
    static std::string SystemLanguage();
    // The tag of one locale name, e.g. "zh_CN.UTF-8" gives "zh-CN" and "en_US" gives "en". Only
    // Chinese keeps its region, which tells its simplified and traditional scripts apart.
    static std::string LanguageOfLocale(std::string_view locale);

    // Set by the host; "Desktop" until then.
    static std::string Model();
    static void SetModel(std::string model);
    static std::string ApplicationVersion();
    static void SetApplicationVersion(std::string version);
    static std::string ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);
    // Reachable until the host or a test says otherwise.
    static bool IsInternetReachable();
    static void SetInternetReachable(bool reachable);

    // Seconds since 1970-01-01 00:00 UTC. An override (tests) replaces the system clock; an empty
    // function restores it.
    static double UtcNowSeconds();
    static void SetClockOverride(std::function<double()> clock);

    // Opens an https:// or market:// address with the desktop's opener; anything else is refused
    // with an error line. Returns whether the address was handed over.
    static bool OpenURL(const std::string& url);
    // While set, OpenURL hands accepted addresses to the hook instead of starting a program.
    static void SetOpenUrlHook(std::function<void(const std::string&)> hook);

    // Back to the defaults; the kept identifier is read again on the next request.
    static void Reset();
};

}  // namespace engine
