/*
 * Passes each call on to the function held in its static link, or gives a neutral answer when
 * there is none: nothing done, an empty label, or -1 for the time. WireServices fills the links
 * and ResetStatics empties them. Only SetRepeatNotification does work of its own, turning terms
 * into text before it forwards.
 */
#include "game/app/ServiceLinks.h"

namespace game {

// A link added to the struct needs its line here too, or it would outlive a reset. Afterwards the
// calls stay silent until the links are set again.
void ServiceLinks::ResetStatics() {
    sendCustomAnalitic = nullptr;
    getRangeSoft = nullptr;
    getRangeHard = nullptr;
    setRepeatNotification = nullptr;
    cancelNotification = nullptr;
    showReward = nullptr;
    refreshCampUpgrades = nullptr;
    postDebugInfo = nullptr;
    translate = nullptr;
    timeStamp = nullptr;
    subscribeTimeSave = nullptr;
    unsubscribeTimeSave = nullptr;
    subscribeTimeRetrievedOnce = nullptr;
}

void ServiceLinks::SendCustomAnalitic(const std::string& name, const std::vector<std::string>& valueNames,
                                      const std::vector<std::string>& values) {
    // The test is needed because calling an empty std::function throws.
    if (sendCustomAnalitic) sendCustomAnalitic(name, valueNames, values);
}

std::string ServiceLinks::GetRangeSoft(float amount) {
    return getRangeSoft ? getRangeSoft(amount) : std::string();
}

std::string ServiceLinks::GetRangeHard(float amount) {
    return getRangeHard ? getRangeHard(amount) : std::string();
}

void ServiceLinks::SetRepeatNotification(int seconds, int repeatSeconds, const std::string& titleTerm,
                                         const std::string& bodyTerm, int id) {
    if (!setRepeatNotification) return;
    // Without a translator the term itself becomes the text, so the notification is still set.
    const std::string title = translate ? translate(titleTerm) : titleTerm;
    const std::string body = translate ? translate(bodyTerm) : bodyTerm;
    setRepeatNotification(seconds, repeatSeconds, title, body, id);
}

void ServiceLinks::CancelNotification(int id) {
    if (cancelNotification) cancelNotification(id);
}

void ServiceLinks::ShowReward(const std::string& templatePath, const std::string& text) {
    if (showReward) showReward(templatePath, text);
}

void ServiceLinks::RefreshCampUpgrades() {
    if (refreshCampUpgrades) refreshCampUpgrades();
}

void ServiceLinks::PostDebugInfo(const std::string& text) {
    if (postDebugInfo) postDebugInfo(text);
}

double ServiceLinks::CurrentTimeStamp() {
    // Callers must take a negative value as no known time, not as a moment to calculate with.
    return timeStamp ? timeStamp() : -1.0;
}

void ServiceLinks::SubscribeTimeSave(const engine::Callback<>& callback) {
    if (subscribeTimeSave) subscribeTimeSave(callback);
}

void ServiceLinks::UnsubscribeTimeSave(const engine::Callback<>& callback) {
    if (unsubscribeTimeSave) unsubscribeTimeSave(callback);
}

void ServiceLinks::SubscribeTimeRetrievedOnce(const engine::Callback<>& callback) {
    if (subscribeTimeRetrievedOnce) subscribeTimeRetrievedOnce(callback);
}

}  // namespace game
