/*
 * Builds the tavern's quest window from code and keeps it in step with the saved quest state.
 * BuildTavernWindow lays out the widgets and stores them in the component's fields; Awake finds
 * the other controllers, and UpdateWindow redraws from TavernController, with SetWindow choosing
 * between waiting, claim, play and quest in progress. A claim is paid at once, then shown through
 * a chain of tweens: chest, glow, RewardPlayer. As those callbacks and the process-wide timer
 * could otherwise reach a window that is gone, the callbacks test their reference to it and
 * OnDestroy unhooks the timer.
 */
#include "game/campaign/tavern/TavernUIController.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/SceneryPainter.h"
#include "game/art/TavernPainter.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/challenge/minigame/ChallengeWaveConfig.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeUtils.h"
#include "game/framework/ZandoltTimer.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/SizeSimpleAnimation.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using SignalCallback = ZandoltSignal::SignalCallback;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 kPanelSize{960, 600};
// The week's columns: quest i sits at x = kFirstColumn + i × kColumnStep from the panel's centre.
constexpr float kFirstColumn = -320.0f, kColumnStep = 160.0f;
constexpr float kSlotsY = 170.0f, kChestsY = 60.0f;
constexpr Vector2 kWeekBarSize{640, 18};
constexpr Vector2 kQuestBarSize{520, 26};

// Tweens are filed under an object's transform, so killing them has to name the transform too; a
// null object gives an empty reference.
engine::Ref<engine::Object> AsTarget(GameObject* object) {
    return object ? engine::Ref<engine::Object>(&object->transform()) : engine::Ref<engine::Object>();
}

void SetOffsetMin(const engine::Ref<engine::Text>& text, Vector2 offset) {
    if (text) text->rectTransform().SetOffsetMin(offset);
}

void Show(const engine::Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Pictures take no raycasts, so one laid over a button, like the tick in its box, lets the press
// through. Without a sprite the plain colour shows.
engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                       std::shared_ptr<engine::Texture> sprite,
                       engine::Color color = engine::Color::white()) {
    engine::Image& image = engine::UiFactory::CreateImage(parent, name, color);
    image.rectTransform().Place({0.5f, 0.5f}, position, size);
    if (sprite) image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& Label(GameObject& parent, const std::string& name, int size, engine::TextAnchor alignment) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name);
    text.SetFontSize(size);
    text.SetColor(UIWindowKit::kInk);
    text.SetAlignment(alignment);
    text.SetWrapping(true);
    text.SetRaycastTarget(false);
    return text;
}

// A thin bar across a progress bar, drawn behind its fill's edge.
void BuildSeparator(GameObject& root) {
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.Place({0.5f, 0.5f}, {0, 0}, {4, 20});
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(UIWindowKit::kFrame);
    image->SetRaycastTarget(false);
}

// Returns the fill, not the bar: callers set amounts on it, and the whole bar with its back is the
// fill's parent. The fill is inset by 2 on each side and starts empty.
engine::Image& Bar(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                   engine::Color fillColor) {
    engine::Image& back = Picture(parent, name, position, size, nullptr, UIWindowKit::kButtonQuiet);
    engine::Image& fill = engine::UiFactory::CreateImage(back.gameObject(), "Fill", fillColor);
    fill.rectTransform().Stretch({2, 2}, {2, 2});
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    return fill;
}

// Runs as a template on the window's root. Awake already draws through the fields set here, so
// they have to be in place before it runs; a null field is skipped there and its widget would stay
// as built.
void BuildTavernWindow(GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    auto* window = root.AddComponent<TavernUIController>();
    engine::RectTransform& panelRect = UIWindowKit::Panel(root, kPanelSize);
    GameObject& panel = panelRect.gameObject();
    UIWindowKit::Title(panel, "TAVERN/title");

    // The week: the bar with its day marker, the five quest slots over it, the chests under them.
    engine::Image& weekFill =
        Bar(panel, "WeekBar", {0, kSlotsY}, kWeekBarSize, engine::Color::FromBytes(238, 196, 72));
    window->weeklyProgressBarFill = &weekFill;
    engine::Image& marker =
        Picture(weekFill.gameObject(), "DayMarker", {0, 0}, {14, 34}, nullptr, UIWindowKit::kTitleInk);
    // Anchored to the fill's left end, so UpdateDayMarker can use fill amount times width as the x
    // position.
    marker.rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
    window->dayMarker = &marker.rectTransform();
    window->dayMarkerOffset = 0.0f;

    window->currentChallengeFill = art::TavernSlotTexture(false, false);
    window->challengeCompletedFill = art::TavernSlotTexture(true, false);
    window->currentChallengeHeroFill = art::TavernSlotTexture(false, true);
    window->challengeCompletedHeroFill = art::TavernSlotTexture(true, true);
    window->rewardChestsOpen = art::TavernChestTexture(true);
    window->rewardChestsClosed = art::TavernChestTexture(false);
    // Five columns centred on the panel: i = 0 sits at x = -320, i = 2 at 0 and i = 4 at 320.
    // Within a column the glows are made before the slot, so the slot is drawn over them.
    for (int i = 0; i < TavernUIController::kQuestsPerWeek; ++i) {
        const float x = kFirstColumn + kColumnStep * static_cast<float>(i);
        const std::string n = std::to_string(i);
        window->currentChallengeGlow[i] =
            &Picture(panel, "CurrentGlow" + n, {x, kSlotsY}, {84, 84}, art::SpotTexture(art::pal::White))
                 .gameObject();
        // A clear parent for both glows: showing or scaling it acts on silver and gold together,
        // while each spins on its own.
        GameObject& reward =
            Picture(panel, "RewardGlow" + n, {x, kSlotsY}, {96, 96}, nullptr, {0, 0, 0, 0}).gameObject();
        window->rewardGlow[i] = &reward;
        window->rewardGlowSilver[i] =
            &Picture(reward, "Silver", {0, 0}, {110, 110}, art::SpotTexture(art::pal::Silver)).gameObject();
        window->rewardGlowGold[i] =
            &Picture(reward, "Gold", {0, 0}, {80, 80}, art::SpotTexture(art::pal::Gold)).gameObject();
        window->challengeSlotsFill[i] =
            &Picture(panel, "Slot" + n, {x, kSlotsY}, {56, 56}, window->currentChallengeFill);
        // Columns past the gem days have no chest; the hero's silhouette takes that place, which
        // is why code that touches the chests stops at kGemDays.
        if (i >= TavernUIController::kGemDays) continue;
        window->rewardChestsImage[i] =
            &Picture(panel, "Chest" + n, {x, kChestsY}, {92, 92}, window->rewardChestsClosed);
        GameObject& gems = engine::UiFactory::CreateRect(panel, "Reward" + n).gameObject();
        engine::RectTransform::Of(gems).Place({0.5f, 0.5f}, {x, kChestsY - 62}, {120, 34});
        Picture(gems, "Gem", {-22, 0}, {30, 30}, art::TavernGemTexture());
        engine::Text& amount = Label(gems, "Amount", 26, engine::TextAnchor::MiddleLeft);
        amount.rectTransform().Place({0.5f, 0.5f}, {22, 0}, {50, 34});
        window->rewardObject[i] = &gems;
        window->gemRewardText[i] = &amount;
    }
    // With four gem days this is -320 + 160 x 4 = 320, the fifth slot's column.
    const float heroX = kFirstColumn + kColumnStep * static_cast<float>(TavernUIController::kGemDays);
    window->heroSilhoutteImage =
        &Picture(panel, "HeroSilhouette", {heroX, kChestsY - 10}, {72, 110}, nullptr);
    // In week order, the same as the hero indices in TavernController::UnlockTavernHero; change
    // one alone and the window shows a hero other than the one given.
    window->heroSilhoutte = {art::TavernHeroSilhouette(HeroeType::Vesta),
                             art::TavernHeroSilhouette(HeroeType::Ripper),
                             art::TavernHeroSilhouette(HeroeType::Gladiatrix)};

    // The current quest: its people's flag, its line, the line under it and its progress.
    for (int f = 0; f < TavernUIController::kFactions; ++f)
        window->factionFlagSprite[f] = art::BannerTexture(static_cast<Faction>(f + 1));
    window->factionFlagImage = &Picture(panel, "FactionFlag", {-400, -80}, {64, 96}, nullptr);
    engine::Text& challenge = Label(panel, "ChallengeText", 30, engine::TextAnchor::MiddleCenter);
    // Anchored along the panel's bottom edge, so the offsets are the box's corners: 120 in from
    // both sides with its top at 260. SetWindow moves the bottom between 210 for a quest's line
    // and 190 for other texts, a height of 50 or 70.
    challenge.rectTransform().SetAnchors({0, 0}, {1, 0});
    challenge.rectTransform().SetPivot({0.5f, 0});
    challenge.rectTransform().SetOffsetMax({-120, 260});
    window->challengeText = &challenge;
    window->challengeActiveTextPos = {120, 210};
    window->challengeInActiveTextPos = {120, 190};
    window->completedColor = engine::Color::FromBytes(70, 120, 50);
    window->defaultColor = UIWindowKit::kInk;

    GameObject& description = engine::UiFactory::CreateRect(panel, "DescriptionSection").gameObject();
    engine::RectTransform::Of(description).Stretch();
    window->descriptionSection = &description;
    engine::Text& descriptionText =
        Label(description, "DescriptionText", 24, engine::TextAnchor::MiddleCenter);
    descriptionText.rectTransform().SetAnchors({0, 0}, {1, 0});
    descriptionText.rectTransform().SetOffsetMax({-120, 190});
    window->descriptionText = &descriptionText;
    window->descriptionTextDefault = {120, 150};
    window->descriptionTextNotification = {120, 150};

    engine::Image& questFill =
        Bar(panel, "QuestBar", {0, -200}, kQuestBarSize, engine::Color::FromBytes(104, 160, 66));
    // Bar returned the fill, so its parent is taken here to hide back and fill together.
    window->challengeProgressBar = &questFill.transform().parent()->gameObject();
    window->challengeProgressFill = &questFill;

    // The buttons.
    engine::Button& play =
        UIWindowKit::LabelledButton(panel, "ButtonPlay", "TAVERN/play", {0.5f, 0}, {0, 56}, {240, 70});
    play.onClick.AddListener(SignalCallback::Bind(window, &TavernUIController::PlayButton));
    window->playButton = &play.gameObject();
    GameObject& claimParent = engine::UiFactory::CreateRect(panel, "Claim").gameObject();
    engine::RectTransform::Of(claimParent).Stretch();
    engine::Button& claim = UIWindowKit::LabelledButton(claimParent, "ButtonClaim", "TAVERN/claim", {0.5f, 0},
                                                        {0, 56}, {240, 70});
    claim.onClick.AddListener(SignalCallback::Bind(window, &TavernUIController::ClaimRewardButton));
    window->claimButtonParentObject = &claimParent;
    window->claimRewardButton = &claim;
    // The reward waiting to be taken breathes.
    claim.gameObject().AddComponent<SizeSimpleAnimation>();

    // Play, claim and notification share the place at the bottom of the panel; SetWindow hides all
    // three and then shows at most one.
    GameObject& notification = engine::UiFactory::CreateRect(panel, "Notification").gameObject();
    engine::RectTransform::Of(notification).Place({0.5f, 0}, {0, 50}, {420, 56});
    engine::Button& tickBox = engine::UiFactory::CreateButton(notification, "ButtonNotification");
    engine::RectTransform::Of(tickBox.gameObject()).Place({0, 0.5f}, {28, 0}, {44, 44});
    if (auto* box = tickBox.gameObject().GetComponent<engine::Image>())
        box->SetColor(UIWindowKit::kParchment);
    tickBox.onClick.AddListener(SignalCallback::Bind(window, &TavernUIController::TickNotification));
    window->notificationTick =
        &Picture(tickBox.gameObject(), "Tick", {0, 0}, {30, 30}, nullptr, UIWindowKit::kTitleInk);
    engine::Text& tickLabel = Label(notification, "Label", 22, engine::TextAnchor::MiddleLeft);
    tickLabel.rectTransform().Stretch({64, 0}, {0, 0});
    UIWindowKit::Translate(tickLabel, "TAVERN/notification_toggle");
    window->notificationObject = &notification;

    engine::Button& close =
        UIWindowKit::LabelledButton(panel, "ButtonClose", "", {1, 1}, {-36, -36}, {56, 56});
    if (engine::Text* x = UIWindowKit::LabelOf(close)) x->SetText("X");
    close.onClick.AddListener(SignalCallback::Bind(window, &TavernUIController::CloseButton));
}

}  // namespace

// Has to run before the window is first opened by its path, and before SetProgressBarSeparators
// asks for a separator.
void TavernUIController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, BuildTavernWindow);
    engine::Resources::RegisterTemplate(SEPARATOR_PATH, BuildSeparator);
}

void TavernUIController::Awake() {
    auto& injector = ZandoltInjector::the();
    injector.SetObject<TavernUIController>(engine::Ref<TavernUIController>(this));
    tavernController_ = injector.InjectInstance<TavernController>();
    uiController_ = injector.InjectInstance<UIController>();
    sfxUiController_ = injector.InjectInstance<SfxUIController>();
    upgradesController_ = injector.InjectInstance<UpgradesController>();
    tavernUIIcon_ = injector.InjectInstance<TavernUIIcon>();
    // Kept as its own pointer, so OnDestroy takes the handler off this very timer even if the
    // controller is gone by then.
    if (tavernController_) listenedTimer_ = tavernController_->tavernTimer;
    if (listenedTimer_)
        listenedTimer_->onFinish.AddCallback(SignalCallback::Bind(this, &TavernUIController::OnFinish));
    // Opening the window clears the stored flag; an unclaimed reward still keeps moveToIcon true.
    TavernController::moveToIcon(false);
    // Set before UpdateWindow, which places the day marker by the fill amount: 2 of 5 claimed
    // gives 0.4. UpdateWindow itself does not set this fill, which leaves RewardPlayer free to
    // animate it.
    if (weeklyProgressBarFill)
        weeklyProgressBarFill->SetFillAmount(static_cast<float>(TavernController::dailiesCompleted()) /
                                             static_cast<float>(ConfigPrefsController::maxAmountOfDailies));
    UpdateWindow();
    // Reports the start when a quest is active, and firstTime keeps it from being sent again.
    if (firstTime && TavernController::challengeActive() == 1) {
        if (auto analytics = injector.InjectInstance<ZandoltEngineFirebase>())
            analytics->SendCustomAnalitic("questStarted", {"questNumber", "currentWave"},
                                          {std::to_string(TavernController::challengeWaveIndex() + 1),
                                           std::to_string(PlayerPrefsController::playerWave())});
        firstTime = false;
    }
    OpenLayer(false);
}

void TavernUIController::OnDestroy() {
    // A newer window may hold the entry by now, so it is removed only if it is still this one.
    if (ZandoltInjector::the().InjectInstance<TavernUIController>().get() == this)
        ZandoltInjector::the().RemoveObject<TavernUIController>(false);
    // The chest and glow tweens run on their own targets and the spins loop without end, so each
    // remembered object is passed to Kill; the week bar's tween is filed under the window itself.
    for (const auto& object : {animatedChest, animatedGlow, animatedSilverGlow, animatedGoldGlow})
        if (object) engine::Tweens::Kill(AsTarget(object.get()));
    engine::Tweens::Kill(AsTarget(&gameObject()));
    // The daily timer lives for the process.
    if (listenedTimer_)
        listenedTimer_->onFinish.RemoveCallback(SignalCallback::Bind(this, &TavernUIController::OnFinish));
}

void TavernUIController::Update() {
#if CASTRA_DEV_TOOLS
    // W: the mini-game is won, as its victory marks it, so the claim can be tried from the camp.
    if (engine::Input::GetKeyDown(engine::KeyCode::W) && tavernController_ &&
        tavernController_->CheckChallengeCompleted() && !TavernController::CheckDailyCompleted()) {
        TavernController::hasWonDaily(1);
        TavernController::challengesCompleted(TavernController::challengesCompleted() + 1);
        UpdateWindow();
    }
#endif
    // Keeps the clock moving during the wait; SetWindow writes it just when the window is redrawn.
    if (!tavernController_ || !tavernController_->tavernTimer || !challengeText) return;
    const float remaining = tavernController_->tavernTimer->currentValue();
    // At 0 the text is left alone, since OnFinish then redraws the window.
    if (TavernController::hasClaimedReward() != 1 || !(remaining > 0.0f)) return;
    challengeText->SetText(ZandoltTimeUtils::GetFormattedSecondsAsClock(remaining));
    engine::Log::Info("tavernController.tavernTimer.currentValue>>>>>>>>>>>" + std::to_string(remaining));
}

void TavernUIController::OnFinish() {
    UpdateWindow();
}

// Draws nothing once the tavern has closed, which leaves the last picture standing; RewardPlayer
// closes the window in that case.
void TavernUIController::UpdateWindow() {
    if (!TavernController::CheckCondition()) return;
    const int dailies = TavernController::dailiesCompleted();
    // Won runs one ahead of claimed between a win and its claim. With 2 claimed and the third just
    // won, slots 0 to 2 show as done while chests 0 and 1 are open.
    const int won = TavernController::challengesCompleted();
    for (int i = 0; i < kGemDays; ++i)
        if (rewardChestsImage[i])
            rewardChestsImage[i]->SetSprite(i < dailies ? rewardChestsOpen : rewardChestsClosed);
    for (int i = 0; i < kQuestsPerWeek; ++i) {
        if (!challengeSlotsFill[i]) continue;
        challengeSlotsFill[i]->gameObject().SetActive(i <= dailies);
        const bool last = i == kQuestsPerWeek - 1;
        const bool done = i < won;
        challengeSlotsFill[i]->SetSprite(last ? (done ? challengeCompletedHeroFill : currentChallengeHeroFill)
                                              : (done ? challengeCompletedFill : currentChallengeFill));
    }
    // The glows go off first, so SetWindow below can turn on just the ones for the present state.
    for (int i = 0; i < kQuestsPerWeek; ++i) {
        Show(rewardGlow[i], false);
        Show(currentChallengeGlow[i], false);
    }
    for (int i = 0; i < kGemDays; ++i) {
        if (gemRewardText[i])
            gemRewardText[i]->SetText(std::to_string(TavernController::CalculateGemReward(i)));
        // The amount stays until its quest is claimed; after that the open chest stands alone.
        Show(rewardObject[i], i >= dailies);
    }
    if (notificationTick)
        notificationTick->gameObject().SetActive(TavernController::tavernNotification() == 1);
    if (challengeProgressFill)
        challengeProgressFill->SetFillAmount(tavernController_ && tavernController_->challengeSelected
                                                 ? tavernController_->challengeSelected->GetProgress()
                                                 : 0.0f);
    const int week = TavernController::weekliesCompleted();
    if (heroSilhoutteImage && week >= 0 && week < kWeeks) heroSilhoutteImage->SetSprite(heroSilhoutte[week]);
    UpdateDayMarker();
    SetFactionFlag();
    SetWindow();
    if (weeklyProgressBarFill) SetProgressBarSeparators(weeklyProgressBarFill->gameObject(), kQuestsPerWeek);
}

// Resets texts and sections to a common start, then one branch adjusts them. The order of the
// tests matters: a won quest may still have its condition met, so the flags are tested before
// CheckChallengeCompleted, or a finished quest would offer the mini-game again.
void TavernUIController::SetWindow() {
    const int dailies = TavernController::dailiesCompleted();
    if (challengeText) {
        SetOffsetMin(challengeText, challengeInActiveTextPos);
        challengeText->SetText(engine::Translations::Get("TAVERN/completed_mission"));
        challengeText->SetColor(completedColor);
    }
    Show(challengeProgressBar, false);
    Show(claimButtonParentObject, false);
    Show(playButton, false);
    Show(notificationObject, false);
    Show(descriptionSection, true);
    SetOffsetMin(descriptionText, descriptionTextDefault);
    const bool slot = dailies >= 0 && dailies < kQuestsPerWeek;
    if (slot) Show(currentChallengeGlow[dailies], true);

    const bool won = TavernController::hasWonDaily() == 1;
    const bool claimed = TavernController::hasClaimedReward() == 1;
    if (won && claimed) {
        // Waiting for the next quest: the clock takes the place of the quest's line and the
        // notification box is offered.
        if (descriptionText) descriptionText->SetText(engine::Translations::Get("TAVERN/timer_pending"));
        if (challengeText && tavernController_ && tavernController_->tavernTimer) {
            const std::string clock =
                ZandoltTimeUtils::GetFormattedSecondsAsClock(tavernController_->tavernTimer->currentValue());
            challengeText->SetText(clock);
            engine::Log::Info("formattedSecondsAsClock>>>>>>>>>>>>" + clock);
        }
        Show(notificationObject, true);
        SetOffsetMin(descriptionText, descriptionTextNotification);
    } else if (won) {
        Show(descriptionSection, false);
        Show(claimButtonParentObject, true);
        // ClaimRewardButton switches the button off after a press, so it is switched on again for
        // the next reward.
        if (claimRewardButton) claimRewardButton->SetInteractable(true);
        if (slot) Show(currentChallengeGlow[dailies], false);
        // The slot of the latest win: 3 won gives index 2.
        const int c = TavernController::challengesCompleted() - 1;
        if (c >= 0 && c < kQuestsPerWeek) {
            Show(rewardGlow[c], true);
            AnimateRewardGlowIndicator(c);
        }
    } else if (tavernController_ && tavernController_->CheckChallengeCompleted()) {
        // Condition met but the mini-game not yet won: the play button is the way on, and the text
        // set at the top stays.
        Show(descriptionSection, false);
        Show(playButton, true);
    } else if (tavernController_ && tavernController_->challengeSelected) {
        const auto& condition = tavernController_->challengeSelected;
        if (challengeText) {
            challengeText->SetText(condition->GetDescriptionText());
            challengeText->SetColor(defaultColor);
            SetOffsetMin(challengeText, challengeActiveTextPos);
        }
        if (descriptionText)
            descriptionText->SetText(engine::Translations::Get("TAVERN/uncompleted_mission"));
        Show(challengeProgressBar, true);
        // One section per unit needed: a quest asking for 10 gets 9 separators if that count is
        // within the limits.
        if (challengeProgressFill)
            SetProgressBarSeparators(challengeProgressFill->gameObject(), condition->GetValueNeeded());
    }
}

void TavernUIController::UpdateDayMarker() {
    if (!dayMarker || !weeklyProgressBarFill) return;
    // A fill 600 wide at 0.4 puts the marker at 240, less its offset.
    const float width = weeklyProgressBarFill->rectTransform().size().x;
    dayMarker->SetAnchoredPosition(
        {weeklyProgressBarFill->fillAmount() * width - dayMarkerOffset, dayMarker->anchoredPosition().y});
}

void TavernUIController::SetFactionFlag() {
    if (!factionFlagImage) return;
    // The wave data is named by challengeWaveIndex: with five quests a week, the third quest of
    // the second week loads number 7.
    const std::string path = ChallengeWaveConfig::WAVE_CONFIGURATION_PREFIX +
                             std::to_string(TavernController::challengeWaveIndex());
    const auto config = engine::Resources::LoadAsset<ChallengeWaveConfig>(path);
    const int faction = config ? static_cast<int>(config->faction) : 0;
    // Without the wave's data the flag would name no people: it stays hidden.
    const bool known = faction >= 1 && faction <= kFactions;
    factionFlagImage->gameObject().SetActive(known);
    // Factions count from 1 and the sprites from 0, matching the f + 1 used when they were made.
    if (known) factionFlagImage->SetSprite(factionFlagSprite[faction - 1]);
}

// Divides a bar into equal parts with one line fewer than parts. A bar 500 wide with 5 parts gets
// lines at -150, -50, 50 and 150 from its centre.
void TavernUIController::SetProgressBarSeparators(GameObject& progressBar, int amountSeparators) {
    // The separators of an earlier refresh go first, or they would pile up.
    for (engine::Transform* child : progressBar.transform().children())
        if (child->gameObject().name() == "ProgressBarSeparator") engine::Destroy(&child->gameObject());
    // Tested after the removal, so a count outside the limits leaves the bar bare instead of
    // keeping old lines.
    if (amountSeparators < kMinSeparators || amountSeparators > kMaxSeparators) return;
    const engine::Vector2 size = engine::RectTransform::Of(progressBar).size();
    const float w = size.x, h = size.y, n = static_cast<float>(amountSeparators);
    for (int i = 1; i < amountSeparators; ++i) {
        GameObject* separator = engine::InstantiatePath(SEPARATOR_PATH, &progressBar.transform());
        if (!separator) return;
        separator->SetName("ProgressBarSeparator");
        engine::RectTransform& rect = engine::RectTransform::Of(*separator);
        rect.SetAnchoredPosition({-w / 2 + static_cast<float>(i) * w / n, 0});
        rect.SetSizeDelta({rect.sizeDelta().x, 0.7f * h});
        // Moved to the front of the child list, so the lines are drawn under the day marker, which
        // is a child of the week bar's fill.
        separator->transform().SetSiblingIndex(0);
    }
}

// The scene load is asynchronous, so the window is still there while the rest of the method starts
// the mini-game's music.
void TavernUIController::PlayButton() {
    auto& injector = ZandoltInjector::the();
    if (auto analytics = injector.InjectInstance<ZandoltEngineFirebase>())
        analytics->SendCustomAnalitic("miniGameStarted", {"questNumber", "currentWave"},
                                      {std::to_string(TavernController::challengeWaveIndex() + 1),
                                       std::to_string(PlayerPrefsController::playerWave())});
    if (sfxUiController_) sfxUiController_->PlaySound(SfxUI::ClickDefault);
    engine::SceneManager::LoadSceneAsync(MINI_GAME_SCENE);
    if (auto music = injector.InjectInstance<MusicController>())
        music->ChangeTrack(MusicController::CHALLENGE_INDEX, AudioPrefsController::volumeMusicChallenge);
}

// A second press has no effect: ClaimReward stores the claim, and the test here then turns it
// away.
void TavernUIController::ClaimRewardButton() {
    if (!tavernController_ || !TavernController::CheckDailyCompleted() ||
        TavernController::CheckClaimedReward())
        return;
    const TavernController::ClaimResult result = tavernController_->ClaimReward();
    // Kept in members because RewardPlayer may read them from a tween callback after this method
    // has returned.
    gemsRewarded = result.gems;
    unlockedHeroIndex = result.heroIndex;
    // Uses the count in the result, since a fifth claim has already set the stored one back to 0.
    // The third claim opens chest 2; the fifth has no chest and shows its reward at once.
    if (result.dailiesAfterClaim < ConfigPrefsController::maxAmountOfDailies) {
        AnimateChest(result.dailiesAfterClaim - 1);
    } else {
        RewardPlayer();
    }
    // RewardPlayer may have closed the window above, but Destroy takes effect at the frame's end,
    // so the members can still be used.
    if (claimRewardButton) claimRewardButton->SetInteractable(false);
    if (sfxUiController_) sfxUiController_->PlaySound(SfxUI::ClickBuy);
    // Saved now, not after the animation, so leaving the window early does not lose the claim.
    TavernController::FinishClaim(result);
}

void TavernUIController::AnimateChest(int index) {
    if (index < 0 || index >= kGemDays || !rewardChestsImage[index]) {
        RewardPlayer();
        return;
    }
    GameObject& chest = rewardChestsImage[index]->gameObject();
    animatedChest = &chest;
    engine::Transform& t = chest.transform();
    engine::Ref<TavernUIController> self(this);
    auto sequence = engine::Tweens::CreateSequence();
    // The two turns take 0.45 s, then the glow starts alongside the squash. The glow's 0.3 s bring
    // RewardPlayer at about 0.75 s, when the squash ends too.
    sequence->Append(engine::Tweens::LocalRotate(t, {0, 0, -20}, 0.225f)->SetEase(engine::Ease::OutElastic))
        ->Append(engine::Tweens::LocalRotate(t, {0, 0, 0}, 0.225f)->SetEase(engine::Ease::OutElastic))
        ->AppendCallback([self, index] {
            if (self) self->AnimateChestGlow(index);
        })
        ->Append(engine::Tweens::Scale(t, {1, 0.5f, 1}, 0.15f)->SetEase(engine::Ease::InOutBack))
        ->Append(engine::Tweens::Scale(t, {1, 1, 1}, 0.15f)->SetEase(engine::Ease::InOutBack));
    // The target lets OnDestroy kill the sequence, the link ties it to the window's life, and
    // SetUpdate(true) keeps it running while the game's time is stopped.
    sequence->SetTarget(AsTarget(&chest))
        ->SetLink(engine::Ref<engine::Object>(&gameObject()))
        ->SetUpdate(true);
}

void TavernUIController::AnimateChestGlow(int index) {
    if (index < 0) return;
    engine::Ref<TavernUIController> self(this);
    GameObject* glow = index < kQuestsPerWeek ? rewardGlow[index].get() : nullptr;
    // RewardPlayer is the last step of the chain, so a missing glow skips to it.
    if (!glow) {
        RewardPlayer();
        return;
    }
    animatedGlow = glow;
    engine::Transform& t = glow->transform();
    auto sequence = engine::Tweens::CreateSequence();
    sequence->Append(engine::Tweens::Scale(t, 0.0f, 0.15f))
        ->Append(engine::Tweens::Scale(t, 1.0f, 0.15f))
        ->AppendCallback([self] {
            if (self) self->RewardPlayer();
        });
    sequence->SetTarget(AsTarget(glow))->SetLink(engine::Ref<engine::Object>(&gameObject()))->SetUpdate(true);
}

void TavernUIController::AnimateRewardGlowIndicator(int index) {
    if (index < 0 || index >= kQuestsPerWeek) return;
    animatedSilverGlow = rewardGlowSilver[index];
    animatedGoldGlow = rewardGlowGold[index];
    auto spin = [this](GameObject* object, float turn) {
        if (!object) return;
        // The window may be redrawn while the reward waits; without this each redraw would add
        // another spin on the same object.
        engine::Tweens::Kill(AsTarget(object));
        // A full turn in 5 s at even speed, each loop starting from where the last ended, so no
        // jump shows.
        engine::Tweens::LocalRotate(object->transform(), {0, 0, turn}, 5.0f, engine::RotateMode::LocalAxisAdd)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1, engine::LoopType::Incremental)
            ->SetUpdate(true)
            ->SetLink(engine::Ref<engine::Object>(&gameObject()));
    };
    spin(animatedSilverGlow.get(), -360.0f);  // about the back axis
    spin(animatedGoldGlow.get(), 360.0f);     // about the forward axis
}

// Shows what ClaimReward has already granted: the gems or the hero's level are set by now. Reached
// from the glow's callback, or directly when there is nothing to animate.
void TavernUIController::RewardPlayer() {
    if (!TavernController::CheckCondition()) {
        // The last claim closed the tavern: what it gave shows, the camp moves on and the window goes,
        // last, with no tween left to run on it.
        if (gemsRewarded <= 0) ShowTavernHeroReward(unlockedHeroIndex);
        RefreshSignAndCamp();
        CloseButton();
        return;
    }
    if (gemsRewarded <= 0) {
        ShowTavernHeroReward(unlockedHeroIndex);
    } else {
        for (int i = 0; i < gemsRewarded; ++i) engine::InstantiatePath(AnimationCrystalIAP::CRYSTAL_PATH);
        if (uiController_) uiController_->UpdateUIGems();
    }
    const float days = static_cast<float>(ConfigPrefsController::maxAmountOfDailies);
    // The count has already risen, so the third claim of five runs the bar from 0.4 to 0.6 over 2
    // s.
    const float from = static_cast<float>(TavernController::dailiesCompleted() - 1) / days;
    const float to = static_cast<float>(TavernController::dailiesCompleted()) / days;
    // Shared by both functions of the tween, which go on using it after this method returns.
    auto value = std::make_shared<float>(from);
    engine::Ref<TavernUIController> self(this);
    engine::Tweens::To([value] { return *value; },
                       [self, value](float v) {
                           *value = v;
                           if (!self || !self->weeklyProgressBarFill) return;
                           self->weeklyProgressBarFill->SetFillAmount(v);
                           self->UpdateDayMarker();
                       },
                       to, 2.0f)
        ->SetEase(engine::Ease::Linear)
        ->SetUpdate(true)
        ->SetTarget(AsTarget(&gameObject()))
        ->SetLink(engine::Ref<engine::Object>(&gameObject()));
    // The bar still holds its old amount here, so the marker stays put and the tween carries both
    // forward.
    UpdateWindow();
    RefreshSignAndCamp();
}

void TavernUIController::RefreshSignAndCamp() {
    FindSign();
    if (tavernUIIcon_) tavernUIIcon_->UpdateTavernIcon();
    // Looked up again because it may have been registered after Awake ran.
    if (!upgradesController_)
        upgradesController_ = ZandoltInjector::the().InjectInstance<UpgradesController>();
    if (upgradesController_) upgradesController_->TrySetTavern();
}

void TavernUIController::ShowTavernHeroReward(int heroUnlockedIndex) {
    GameObject* popup = engine::InstantiatePath(NEW_CHARACTER_PATH);
    if (!popup) return;
    if (auto* unlock = popup->GetComponent<UIUnlockCharacter>())
        unlock->Initialize(ArmyType::Heroe, heroUnlockedIndex);
}

void TavernUIController::FindSign() {
    if (!tavernUIIcon_) tavernUIIcon_ = ZandoltInjector::the().InjectInstance<TavernUIIcon>();
}

// The object exists until the frame's end, so the closed test makes a second call before then do
// nothing.
void TavernUIController::CloseButton() {
    if (closed()) return;
    FindSign();
    if (uiController_) uiController_->UpdateUIGems();
    CloseOwnLayer(false);
    if (sfxUiController_) sfxUiController_->PlaySound(SfxUI::ClickClose);
    if (uiController_)
        if (auto* camp = uiController_->gameObject().GetComponent<UICampPanel>())
            camp->BackFromUpgradeWindow();
    // Cleared before the sign is refreshed below, so a sign that reads the mark finds it already
    // gone.
    TavernController::hasNewMission(0);
    if (tavernUIIcon_) {
        // The window goes at the frame's end; the sign already sees it closed.
        if (tavernUIIcon_->tavernWindow.get() == &gameObject()) tavernUIIcon_->tavernWindow = {};
        tavernUIIcon_->UpdateTavernIcon();
    }
    engine::Destroy(&gameObject());
}

void TavernUIController::TickNotification() {
    // The choice takes effect when TavernController::SetNotification next runs at a time save;
    // nothing is scheduled or cancelled here.
    TavernController::tavernNotification(TavernController::tavernNotification() == 0 ? 1 : 0);
    UpdateWindow();
    if (sfxUiController_) sfxUiController_->PlaySound(SfxUI::ClickDefault);
}

}  // namespace game
