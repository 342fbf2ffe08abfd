#pragma once
// The bridge to the publisher's SDK, a Java class of static functions on the phone. The game fires
// numeric ids with up to two text arguments, asks the state of an id before it shows an
// advertisement, and reports progress events; the SDK answers through messages to the object named
// "VyrelCallSDK" (SDKCallVyr, ThreadGetState, GetCompanyName), delivered on the main thread between
// frames.
//
// Every call and every answer is written to the log, whatever the debug switches say. Answers are
// outside input: an answer that is not an id the bridge knows is logged and changes nothing.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "game/framework/SingletonNew.h"
#include "game/publisher/Data.h"

namespace game {

class VyrelCallSDK : public SingletonNew<VyrelCallSDK> {
  public:
    // What an answer runs. Bind it to the object it acts on (Callback::Bind, or Lambda with an owner):
    // an action whose object is gone by the time of the answer is skipped.
    using Action = engine::Callback<>;
    // What an asynchronous state answer runs; skipped, like an action, once its object is gone.
    using GetStateFunc = engine::Callback<const Data&>;

    static constexpr const char* SDK_JAVA_CLASS = "com.kolvarine.sdk.VyrPlugin";
    // The stored key that allows the information board (1) once the store holds it.
    static constexpr const char* START_ADS_TIME_KEY = "StartAdsTime";
    // The toast shown when no rewarded video is available, and after a purchase without an action.
    static constexpr const char* NO_ADS_NOTICE = "暂无广告";
    static constexpr const char* PURCHASE_COMPLETE_NOTICE = "Purchase Complete";

    // Whether the Java class has been found; looked for again on each call until it is.
    static inline bool VyrPlugin = false;
    // Pending asynchronous state queries, one per id.
    static inline std::map<std::string, GetStateFunc> listEvent;
#if CASTRA_DEV_TOOLS
    // For a desktop run without any SDK: every state question then answers "1". Off, a state
    // question that fails counts as unavailable.
    static inline bool statesPassWithoutSdk = false;
#endif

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
    // A loading advertisement has been fired and has not ended: only then does its answer count.
    bool isLoading = false;
    Action _closeUI;
    // The last asynchronous state answer.
    Data dataMessage;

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
    // A progress event with an id and a parameter: id, parameter, the two arguments and "strNull".
    static void VyrCallFireBase(const std::string& id, const std::string& parameter,
                                const std::vector<std::string>& args = {});
    static void VyrCallSDKGameProgressVQSDK(const std::string& key, const std::string& value);
    // Asks the state of an id without waiting: the SDK answers through ThreadGetState, which runs
    // the callback once. A newer query for the same id replaces the callback. False when the query
    // could not be sent: no answer will come, so none is waited for.
    static bool SendQueryStateID(const std::string& id, GetStateFunc callback);

    // A rewarded video for any reward: when the SDK has one, the action runs once its answer "50"
    // arrives; otherwise the notice "暂无广告" shows and the action is dropped. The placement id is
    // not passed on.
    void UniversalAds(const std::string& placementId, Action action);
    // The rewarded videos of the coin offer (silent when there is no video), the newcomer gift and
    // the supplies and elite-troops panels; their rewards run as UniversalAds' do.
    void Coins(Action action);
    void NewComerGift(Action action);
    void Video_LiangCao(Action action);
    void Video_JingBing(Action action);
    // An interstitial by id, fired only when the SDK reports it available.
    void OpenAds(const std::string& id);
    // The fixed interstitials of the newcomer gift, the win and lose windows and the two panels.
    void EnterNewComerGiftPanel();
    void GameSuccesed();
    void FaileGame();
    void LiangCao();
    void JingBing();
    // Icon, splash, push and information-board advertisements.
    void Icon();
    void KaiPing();
    void PushGame();
    void InformationBoard();
    // Fires the start-up initialisation and keeps the action for its answer.
    void InitAndroid(Action action);
    void ShowAgeDialog();
    void HideAgeDialog();
    void ShowMain();
    void ShowGame();
    void QuitGame();
    void CloseBanner();
    // Fires the gem pack's id when the state given is "0"; the action then runs after the purchase.
    void BuyGems(const std::string& state, const std::string& id, Action action);
    void VyrCallSDKAction(Action action, const std::string& id);
    std::vector<std::string> GetState(const std::string& id);
    // The loading advertisement: the action runs when it ends, or 10 s of game time after it was
    // fired, or at once when there is none.
    void Loading(Action action);
    void LoadSuccessed();
    // The 50-second interstitial's timer (never started in this edition).
    void StartFifty();
    void Fifty(const Data& answer);
    void CancelStart();
    // The banner timer.
    void TimeManager();
    // True when a banner query went out.
    bool OpenBanner();
    void Banner(const Data& answer);
    void StartAdsTime();
    void Init();
    void test();
    void InsertAD_01();
    void StartAds();

    // The SDK's answers: an id, "|" and a value.
    void SDKCallVyr(const std::string& message);
    // The SDK's answer to SendQueryStateID, a JSON Data.
    void ThreadGetState(const std::string& json);
    void GetCompanyName(const std::string& name);

    void Start() override;
    void Update() override;
    bool OnMessage(const std::string& method, const std::string& argument) override;

    // The class's own static state (the singleton's lookup resets itself).
    static void ResetStatics();

  private:
    static bool FindPlugin();
    // Calls a function of the SDK's class: false, with a log line, when there is no class or the
    // call failed.
    static bool CallJava(const char* function, std::initializer_list<std::string_view> args);
    // The rewarded video behind every reward; the log line, when given, comes first.
    void RewardedVideo(Action action, const char* logLine, bool noticeWhenNone);
    // A fixed interstitial: its log line, then OpenAds.
    void FixedInterstitial(const char* logLine, const char* id);
#if CASTRA_DEV_TOOLS
    // Developer keys that hand the bridge the SDK's answers, before and after the timers.
    void DeveloperKeysBeforeTimers();
    void DeveloperKeysAfterTimers();
#endif
    // Takes a waiting query out of listEvent and runs its callback with the answer.
    static void RunStateCallback(std::map<std::string, GetStateFunc>::iterator pending, const Data& answer);
    // Ends the waits that an answer the bridge could not read belongs to: the one of its id when that
    // id is waiting, every one otherwise.
    static void EndWaitsOfUnreadableAnswer(const std::string& id);
    // Shows a notice through the edition's toast, when one exists.
    static void ShowNotice(const std::string& text);
    // Runs an answer's action once: it is cleared before it runs.
    static void RunOnce(Action& action, const char* answer);
    // Interstitials and advertisements: true when part 0 of the id's state is one of the texts.
    static bool StateIs(const std::string& id, std::initializer_list<const char*> accepted);
    void GrantGemPack(int pack, const std::string& answer);
};

}  // namespace game
