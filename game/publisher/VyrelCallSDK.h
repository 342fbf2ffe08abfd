#pragma once
// The bridge to the publisher's SDK, a Java class of static functions on the phone. The game fires
// numeric ids with up to two text arguments, asks the state of an id before it shows an
// advertisement, and reports progress events; the SDK answers through messages to the object named
// "VyrelCallSDK" (SDKCallVyr, GetCompanyName), delivered on the main thread between frames.
//
// Every call and every answer is written to the log, whatever the debug switches say. Answers are
// outside input: an answer that is not an id the bridge knows is logged and changes nothing.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "game/framework/SingletonNew.h"

namespace game {

class VyrelCallSDK : public SingletonNew<VyrelCallSDK> {
  public:
    // What an answer runs. Bind it to the object it acts on (Callback::Bind, or Lambda with an owner):
    // an action whose object is gone by the time of the answer is skipped.
    using Action = engine::Callback<>;

    static constexpr const char* SDK_JAVA_CLASS = "com.kolvarine.sdk.VyrPlugin";
    // The stored key that allows the information board (1) once the store holds it.
    static constexpr const char* START_ADS_TIME_KEY = "StartAdsTime";
    // The toast shown when no rewarded video is available, and after a purchase without an action.
    static constexpr const char* NO_ADS_NOTICE = "暂无广告";
    static constexpr const char* PURCHASE_COMPLETE_NOTICE = "Purchase Complete";

    // Whether the Java class has been found; looked for again on each call until it is.
    static inline bool VyrPlugin = false;

    // Advertising on; nothing turns it off in this edition.
    bool isADsOpen = true;
    // Banner state and timer.
    bool opened = false;
    int index = -1;
    float lastInterval = 0.0f;
    float updateInterval = 0.0f;
    float updateTime = 0.0f;
    float closedUpdateTime = 0.0f;
    bool isBanner = false;
    float startAdsTime = 0.0f;
    // The last start-up answer: true after "801", false after "802".
    bool isInitSucced = false;
    // The start-up scene change has been made.
    bool startProtection = false;

    Action InitAndroidAction;
    // The reward of the rewarded video asked for last; taken when the video's answer arrives.
    Action UniversalAdsAction;
    Action CoinsAction;
    Action NewComerGiftAction;
    Action Video_LiangCaoAction;
    Action Video_JingBingAction;
    // Run after a purchased gem pack instead of the toast.
    Action BuyAction;
    // Run when the loading advertisement ends.
    Action LoadingSuccess;
    Action _closeUI;

    bool isBoardAds = false;
    // The 50-second interstitial timer.
    bool startTime = false;
    float fiftyTime = 0.0f;
    float waiteTime = 50.0f;
    bool isTwo = false;
    // The operating company's name, as the SDK reports it.
    std::string companyName;
    // The battle being started: 0 home wave, 1 invasion, 2 colony defence.
    int modeId = 0;
    // The battle is won by a watched video.
    bool isAmutWin = false;
    int enterMapCount = 0;
    int enterSettingCount = 0;
    int showVedioCount = 0;

    // Fires an id with the text forms of the first two arguments ("strNull" for each one missing,
    // and for both when there are more than two).
    static void VyrCallSDK(const std::string& id, const std::vector<std::string>& args = {});
    // Asks the state of an id: the answer's parts (split at ","), part 0 being the state. When the
    // SDK cannot be asked, the single state "1".
    static std::vector<std::string> VyrCallSDKReturnString(const std::string& id,
                                                           const std::vector<std::string>& args = {});
    // Reports a progress event with four texts.
    static void VyrCallSDKGameProgress(const std::string& name, const std::string& first = "",
                                       const std::string& second = "", const std::string& third = "",
                                       const std::string& fourth = "");

    // A rewarded video for any reward: when the SDK has one, the action runs once its answer "50"
    // arrives; otherwise the notice "暂无广告" shows and the action is dropped. The placement id is
    // not passed on.
    void UniversalAds(const std::string& placementId, Action action);
    // An interstitial by id, fired only when the SDK reports it available.
    void OpenAds(const std::string& id);
    // The interstitials of the battle's win and lose windows.
    void GameSuccesed();
    void FaileGame();
    // The splash advertisement.
    void KaiPing();
    void InformationBoard();
    // Fires the start-up initialisation and keeps the action for its answer.
    void InitAndroid(Action action);
    void Init();

    // The SDK's answers: an id, "|" and a value.
    void SDKCallVyr(const std::string& message);
    void GetCompanyName(const std::string& name);

    void Start() override;
    bool OnMessage(const std::string& method, const std::string& argument) override;

    // The class's own static state (the singleton's lookup resets itself).
    static void ResetStatics();

  private:
    static bool FindPlugin();
    // Shows a notice through the edition's toast, when one exists.
    static void ShowNotice(const std::string& text);
    // Runs an answer's action once: it is cleared before it runs.
    static void RunOnce(Action& action, const char* answer);
    // Interstitials and advertisements: true when part 0 of the id's state is one of the texts.
    static bool StateIs(const std::string& id, std::initializer_list<const char*> accepted);
    void GrantGemPack(int pack);
};

}  // namespace game
