#pragma once
// Calls from the hub and the campaign into services whose classes are not in the game yet (the
// analytics facade, local notifications, the reward pop-up, the camp display, the engine object's
// debug log). Each link is set where its service is built; an unset link does nothing, so the callers
// keep their order and the rest of their work.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace game {

struct ServiceLinks {
    // ZandoltEngineFirebase.SendCustomAnalitic (event name, parameter names, values).
    static inline std::function<void(const std::string& name, const std::vector<std::string>& valueNames,
                                     const std::vector<std::string>& values)>
        sendCustomAnalitic;
    // AnaliticConstants.GetRangeSoft and GetRangeHard: the amount range labels.
    static inline std::function<std::string(float amount)> getRangeSoft;
    static inline std::function<std::string(float amount)> getRangeHard;
    // ZandoltEngineLocalNotifications.SetRepeatNotification and CancelNotification.
    static inline std::function<void(int seconds, int repeatSeconds, const std::string& title,
                                     const std::string& body, int id)>
        setRepeatNotification;
    static inline std::function<void(int id)> cancelNotification;
    // Creates a reward template and hands the text to its RewardAnimation.SetData.
    static inline std::function<void(const std::string& templatePath, const std::string& text)> showReward;
    // In the camp's Upgrade screen: UIController refreshes its upgrade panel and the exclamation mark
    // of the units button; elsewhere nothing.
    static inline std::function<void()> refreshCampUpgrades;
    // ZandoltEngine.PostDebugInfo.
    static inline std::function<void(const std::string& text)> postDebugInfo;
    // The translated text of a term (TranslationsController).
    static inline std::function<std::string(const std::string& term)> translate;

    // ZandoltEngineTimeRetriever.lastTimeStamp: Unix seconds, -1 when the retriever is disabled.
    static inline std::function<double()> timeStamp;
    // ZandoltTimeManager.onTimeSave: add a permanent callback, remove it; ZandoltEngineTimeRetriever.
    // onTimeRetrieved: add a one-time callback.
    static inline std::function<void(const engine::Callback<>&)> subscribeTimeSave;
    static inline std::function<void(const engine::Callback<>&)> unsubscribeTimeSave;
    static inline std::function<void(const engine::Callback<>&)> subscribeTimeRetrievedOnce;

    static void ResetStatics();

    // The calls themselves, safe while a link is unset.
    static void SendCustomAnalitic(const std::string& name, const std::vector<std::string>& valueNames,
                                   const std::vector<std::string>& values);
    static std::string GetRangeSoft(float amount);
    static std::string GetRangeHard(float amount);
    static void SetRepeatNotification(int seconds, int repeatSeconds, const std::string& titleTerm,
                                      const std::string& bodyTerm, int id);
    static void CancelNotification(int id);
    static void ShowReward(const std::string& templatePath, const std::string& text);
    static void RefreshCampUpgrades();
    static void PostDebugInfo(const std::string& text);
    static double CurrentTimeStamp();
    static void SubscribeTimeSave(const engine::Callback<>& callback);
    static void UnsubscribeTimeSave(const engine::Callback<>& callback);
    static void SubscribeTimeRetrievedOnce(const engine::Callback<>& callback);
};

}  // namespace game
