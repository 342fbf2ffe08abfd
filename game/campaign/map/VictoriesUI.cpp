/*
 * Builds the victories strip for the camp or the map and runs it as a chain of tweens.
 * RegisterTemplates must run before Create, which makes the strip and lets Initialize choose the
 * scene's counter and positions; Show then starts the chain. Each stage begins in the completion
 * callback of the one before: slide in, token flight, reward, emptying of the slots. Once the
 * strip is idle, Update counts real seconds and calls Hide. The running tweens are kept in
 * tweens_, so that Show, Hide and OnDestroy can stop the chain at any stage.
 */
#include "game/campaign/map/VictoriesUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/art/CampaignIcons.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/ChestController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/GameCanvas.h"

namespace game {
namespace {

using engine::Ease;
using engine::Vector2;
namespace Tweens = engine::Tweens;

constexpr int kSlots = VictoriesUI::victoriesMain;
constexpr float kSlotSize = 34.0f;
constexpr float kSlotStep = 42.0f;
constexpr engine::Color kStrip = engine::Color::FromBytes(40, 30, 22, 220);
constexpr engine::Color kYellow = engine::Color::FromBytes(255, 226, 60);

// Both closures reach the rect through a Ref, so a tween that outlives it reads a zero position
// and writes nothing. The tween starts from wherever the rect is, which lets a slide turn round
// midway.
std::shared_ptr<engine::Tween> MoveRect(engine::RectTransform& rect, Vector2 end, float duration) {
    engine::Ref<engine::RectTransform> ref(&rect);
    return Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : Vector2{}; },
                             [ref](Vector2 v) {
                                 if (ref) ref->SetAnchoredPosition(v);
                             },
                             engine::Ref<engine::Object>(&rect), end, duration);
}

void BuildStrip(engine::GameObject& root, bool map) {
    MakeGameCanvas(root, 90);
    // Anchored to the screen's bottom in the camp and its top on the map; the strip and its show
    // button hang from their top edge, so a smaller y hides more of them in the camp.
    const Vector2 anchor{0.5f, map ? 1.0f : 0.0f};
    engine::Button& show = engine::UiFactory::CreateButton(root, "ButtonShow");
    engine::RectTransform& showRect = engine::RectTransform::Of(show.gameObject());
    showRect.SetAnchors(anchor, anchor);
    showRect.SetPivot({0.5f, 1});
    // The tab hangs from its top edge down to the hidden strip's edge in the camp, not under it.
    showRect.SetSizeDelta({120, 24});
    if (auto* face = show.gameObject().GetComponent<engine::Image>()) face->SetColor(kStrip);
    engine::Image& showIcon = engine::UiFactory::CreateImage(
        show.gameObject(), "Icon", engine::Color::white(), art::VictorySlotTexture(true));
    showIcon.SetRaycastTarget(false);
    showIcon.SetPreserveAspect(true);
    engine::RectTransform::Of(showIcon.gameObject()).Place({0.5f, 0.5f}, {0, map ? -2.0f : 2.0f}, {24, 24});

    engine::Image& strip = engine::UiFactory::CreateImage(root, "Window", kStrip);
    engine::RectTransform& window = engine::RectTransform::Of(strip.gameObject());
    window.SetAnchors(anchor, anchor);
    window.SetPivot({0.5f, 1});
    const int slots = map ? VictoriesUI::victoriesMap : kSlots;
    // The extra 12 is a margin of 6 at each end: 10 slots give 10 * 42 + 12 = 432 and the map's 6
    // give 264.
    window.SetSizeDelta({kSlotStep * static_cast<float>(slots) + 12.0f, 40});

    auto* ui = root.AddComponent<VictoriesUI>();
    ui->spriteSlotOff = art::VictorySlotTexture(false);
    ui->spriteSlotOn = art::VictorySlotTexture(true);
    ui->transformWindow = &window;
    // buttonShow stays empty here; Initialize fetches it from this rect's object.
    ui->transformButtonShow = &showRect;
    for (int i = 0; i < slots; ++i) {
        engine::Image& slot = engine::UiFactory::CreateImage(
            strip.gameObject(), "Slot" + std::to_string(i + 1), engine::Color::white(), ui->spriteSlotOff);
        slot.SetRaycastTarget(false);
        engine::RectTransform& rect = engine::RectTransform::Of(slot.gameObject());
        // Centres each slot in its step, measured from the strip's left edge: slot 0 at 6 + 21 =
        // 27 and slot 9 at 6 + 42 * 9.5 = 405, which is 27 short of the right edge at 432.
        rect.Place({0, 0.5f}, {6.0f + kSlotStep * (static_cast<float>(i) + 0.5f), 0}, {kSlotSize, kSlotSize});
        ui->transformSlot.emplace_back(&rect);
        ui->imageSlot.emplace_back(&slot);
    }
    engine::Image& token = engine::UiFactory::CreateImage(strip.gameObject(), "Victory",
                                                          engine::Color::white(), ui->spriteSlotOn);
    token.SetRaycastTarget(false);
    engine::RectTransform& tokenRect = engine::RectTransform::Of(token.gameObject());
    // The token shows at five times its size before it flies into its slot: it starts clear of the
    // screen's edges and of the buttons, over the open field beside the strip in the camp and over the
    // map below the strip.
    ui->positionVictoryStart = map ? Vector2{320, -178} : Vector2{253, 163};
    // The token shares the slots' parent and anchor, so SpawnVictory can use a slot's anchored
    // position as the end of the flight without converting it.
    tokenRect.Place({0, 0.5f}, ui->positionVictoryStart, {kSlotSize, kSlotSize});
    ui->transformVictory = &tokenRect;
    ui->imageVictory = &token;
    token.gameObject().SetActive(false);
}

}  // namespace

void VictoriesUI::RegisterTemplates() {
    engine::Resources::RegisterTemplate(MAIN_PATH, [](engine::GameObject& root) { BuildStrip(root, false); });
    engine::Resources::RegisterTemplate(MAP_PATH, [](engine::GameObject& root) { BuildStrip(root, true); });
}

// The strip comes back in its hidden position and does not move until the caller runs Show. The
// result is an empty Ref if the template gave no object or no VictoriesUI on it.
engine::Ref<VictoriesUI> VictoriesUI::Create(bool addVictory) {
    const bool map = engine::SceneManager::GetActiveScene().name == "MapScene";
    engine::GameObject* root = engine::InstantiatePath(map ? MAP_PATH : MAIN_PATH);
    VictoriesUI* ui = root ? root->GetComponent<VictoriesUI>() : nullptr;
    if (!ui) return {};
    ui->Initialize(addVictory);
    return engine::Ref<VictoriesUI>(ui);
}

void VictoriesUI::Awake() {
    ZandoltInjector::the().SetObject<VictoriesUI>(engine::Ref<VictoriesUI>(this));
}

void VictoriesUI::OnDestroy() {
    CancelTweens();
    // A full strip taken away before it paid (the scene ends, a wave starts) must not leave the camp's
    // and the map's buttons dead: the count stays full, and the next strip sets the flag and pays.
    if (holdsIdleScreen_) IsRequiredIdleScreen = false;
    // The entry may belong to a newer strip by now, and that one must stay registered.
    if (ZandoltInjector::the().InjectInstance<VictoriesUI>().get() == this)
        ZandoltInjector::the().RemoveObject<VictoriesUI>(false);
}

void VictoriesUI::Initialize(bool addVictory) {
    if (buttonShow.get() == nullptr && transformButtonShow)
        buttonShow =
            engine::Ref<engine::Button>(transformButtonShow->gameObject().GetComponent<engine::Button>());
    if (engine::Button* button = buttonShow.get()) {
        // Cleared first so that a second Initialize does not bind the button twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Callback<>::Bind(this, &VictoriesUI::ButtonShowAgain));
    }
    isAddingVictory = addVictory;
    if (transformVictory) transformVictory->gameObject().SetActive(false);
    mainScene_ = engine::SceneManager::GetActiveScene().name != "MapScene";
    if (mainScene_) {
        actualVictories = engine::PlayerPrefs::GetInt(VICTORIES_KEY, 0);
        victoriesRequired = victoriesMain;
        positionShownSelected = positionShownMain;
        positionHiddenSelected = positionHiddenMain;
        positionHideButton = positionHiddenButtonMain;
        positionShowButton = positionShowButtonMain;
    } else {
        actualVictories = engine::PlayerPrefs::GetInt(VICTORIES_MAP_KEY, 0);
        victoriesRequired = victoriesMap;
        positionShownSelected = positionShownMap;
        positionHiddenSelected = positionHiddenMap;
        positionHideButton = positionHiddenButtonMap;
        positionShowButton = positionShowButtonMap;
    }
    // Positions place the top edge of a strip 40 high. In the camp the hidden y of 11 leaves 11
    // units in view and the shown y of 42 lifts the whole strip to 2 above the screen's bottom. On
    // the map 44 puts it 4 above the screen's top and 0 brings it flush under it.
    if (transformWindow) transformWindow->SetAnchoredPosition(positionHiddenSelected);
    if (transformButtonShow) transformButtonShow->SetAnchoredPosition(positionShowButton);
    // The stored count already includes the new victory, whose slot is left for the token. A count
    // of 4 with addVictory fills slots 0 to 2, and SpawnVictory sends the token to slot 3. That
    // slot is never set to filled: the token stays on it as its picture.
    const int filled = actualVictories - (addVictory ? 1 : 0);
    for (int i = 0; i < victoriesRequired; ++i) SetSlot(i, i < filled);
    // A count above the number of slots is full too. holdsIdleScreen_ records that this strip
    // raised the shared flag, so OnDestroy lowers it only for a strip that still owes its reward.
    if (actualVictories >= victoriesRequired) {
        IsRequiredIdleScreen = true;
        holdsIdleScreen_ = true;
    }
}

// An index outside the strip is ignored, so callers may pass a count that does not match the slots
// made.
void VictoriesUI::SetSlot(int index, bool filled) {
    if (index < 0 || index >= static_cast<int>(imageSlot.size())) return;
    if (engine::Image* slot = imageSlot[static_cast<std::size_t>(index)].get())
        slot->SetSprite(filled ? spriteSlotOn : spriteSlotOff);
}

// Show and Hide start with this, so an old move and a new one do not pull the same rect in two
// directions.
void VictoriesUI::CancelTweens() {
    for (const auto& tween : tweens_)
        if (tween) tween->Kill();
    tweens_.clear();
}

// The button leaves at once and takes 1 s; the strip waits 0.5 s and arrives after 1.25 s, and its
// arrival carries the chain on. The button is disabled until Hide, so a press cannot restart the
// slide.
void VictoriesUI::Show() {
    CancelTweens();
    if (buttonShow) buttonShow->SetInteractable(false);
    if (transformWindow)
        tweens_.push_back(MoveRect(*transformWindow, positionShownSelected, 0.75f)
                              ->SetDelay(0.5f)
                              ->SetEase(Ease::InOutSine)
                              ->SetUpdate(true)
                              ->OnComplete([self = engine::Ref<VictoriesUI>(this)] {
                                  if (self) self->FinishedShowing();
                              }));
    if (transformButtonShow)
        tweens_.push_back(MoveRect(*transformButtonShow, positionHideButton, 1.0f)
                              ->SetEase(Ease::InOutSine)
                              ->SetUpdate(true));
}

// With a new victory isShowing stays false until FinishSpawnAnimation, so the hide timer does not
// run during the flight. The flag is dropped first, so showing the strip again does not fly the
// token twice. A strip that was already full when made pays here instead.
void VictoriesUI::FinishedShowing() {
    if (isAddingVictory) {
        isAddingVictory = false;
        SpawnVictory();
        return;
    }
    if (IsRequiredIdleScreen) RewardCheck();
    isShowing = true;
}

void VictoriesUI::SpawnVictory() {
    engine::RectTransform* token = transformVictory.get();
    const int slot = actualVictories - 1;
    if (!token || slot < 0 || slot >= static_cast<int>(transformSlot.size()) || !transformSlot[slot]) {
        // Nothing to fly (a count out of the strip's range): the strip still counts and pays.
        RewardCheck();
        FinishSpawnAnimation();
        return;
    }
    const engine::Ref<VictoriesUI> self(this);
    token->transform().SetLocalScale({5, 5, 5});
    token->SetAnchoredPosition(positionVictoryStart);
    token->gameObject().SetActive(true);
    // The token rests at five times its size for 0.25 s, then shrinks and flies together for 0.5
    // s. Only the flight carries a completion callback.
    tweens_.push_back(Tweens::Scale(token->transform(), 1.0f, 0.5f)
                          ->SetDelay(0.25f)
                          ->SetEase(Ease::InOutSine)
                          ->SetUpdate(true));
    tweens_.push_back(
        MoveRect(*token, transformSlot[static_cast<std::size_t>(slot)]->anchoredPosition(), 0.5f)
            ->SetDelay(0.25f)
            ->SetEase(Ease::InOutSine)
            ->SetUpdate(true)
            ->OnComplete([self] {
                VictoriesUI* ui = self.get();
                engine::RectTransform* arrived = ui ? ui->transformVictory.get() : nullptr;
                if (!arrived) return;
                // Two yoyo loops of 0.4 s swell the token and bring it back to size in 0.8 s,
                // while the colour tween goes to yellow and back in the same time and then calls
                // FinishSpawnAnimation.
                ui->tweens_.push_back(Tweens::Scale(arrived->transform(), 1.5f, 0.4f)
                                          ->SetLoops(2, engine::LoopType::Yoyo)
                                          ->SetEase(Ease::InOutSine)
                                          ->SetUpdate(true));
                engine::Ref<engine::Image> image = ui->imageVictory;
                ui->tweens_.push_back(
                    Tweens::ColorTo([image] { return image ? image->color() : engine::Color::white(); },
                                    [image](engine::Color c) {
                                        if (image) image->SetColor(c);
                                    },
                                    kYellow, 0.4f, engine::Ref<engine::Object>(image.get()))
                        ->SetLoops(2, engine::LoopType::Yoyo)
                        ->SetUpdate(true)
                        ->OnComplete([self] {
                            if (self) self->FinishSpawnAnimation();
                        }));
                // Pays on landing, while the pulse still runs. It has to come before
                // FinishSpawnAnimation, which reads the isChestCleared set here to decide whether
                // the slots are emptied.
                ui->RewardCheck();
            }));
}

void VictoriesUI::RewardCheck() {
    if (actualVictories < victoriesRequired) return;
    // Zeroed before anything is paid, so a second call for the same strip stops at the test above.
    actualVictories = 0;
    isChestCleared = true;
    if (mainScene_) {
        const int gems = ConfigPrefsController::rewardWavesGems;
        PlayerPrefsController::playerGems(PlayerPrefsController::playerGems() + gems);
        ServiceLinks::SendCustomAnalitic("earnHard", {"hardEarnSource", "currentWave", "amountRangeHard"},
                                         {"Waves", std::to_string(PlayerPrefsController::playerWave()),
                                          ServiceLinks::GetRangeHard(static_cast<float>(gems))});
        engine::PlayerPrefs::SetInt(VICTORIES_KEY, 0);
        ServiceLinks::ShowReward(CRYSTAL_REWARD_PATH, std::to_string(gems));
        // The reward is felt as gems are anywhere in the camp: the crystal sound and the gem box's pulse.
        if (auto display = ZandoltInjector::the().InjectInstance<UIController>()) display->UpdateUIGems(true);
    } else {
        // The chest's cards are drawn and saved with the reset in one checkpoint: a chest whose counter
        // was reset can never be lost to a crash before it opens. The chest only reveals them.
        engine::PlayerPrefs::SetInt(VICTORIES_MAP_KEY, 0);
        engine::Ref<CardsController> cards = ZandoltInjector::the().InjectInstance<CardsController>();
        engine::GameObject* holder = nullptr;
        // Drawing needs a CardsController; where none is registered, a temporary one does the
        // work. The drawn cards are held by value, so they outlast the holder destroyed below.
        if (!cards) {
            holder = engine::GameObject::Create("ChestCards");
            cards = engine::Ref<CardsController>(holder->AddComponent<CardsController>());
        }
        const std::array<CardBase, 2> drawn = ChestController::GrantChestCards(*cards, ChestGrade::Bronze);
        if (holder) engine::Destroy(holder);
        PlayerPrefsController::SaveCards();
        if (!ChestController::OpenChest(ChestGrade::Bronze, drawn))
            engine::Log::Warning("VictoriesUI: no bronze chest to reveal the cards; they are in the deck");
    }
    PlayerPrefsController::CheckpointSave();
    IsRequiredIdleScreen = false;
    holdsIdleScreen_ = false;
}

void VictoriesUI::FinishSpawnAnimation() {
    if (isChestCleared) {
        slotCounterHide = victoriesRequired - 1;
        const engine::Ref<VictoriesUI> self(this);
        // Empties one slot every 0.2 s from the last to the first. The camp's tenth call comes at
        // 0.5 + 0.2 * 9 = 2.3 s and the map's sixth at 1.5 s. Both fall within the 3 s that Update
        // starts counting now; a longer sequence would be cut off by the CancelTweens in Hide.
        for (int k = 0; k < victoriesRequired; ++k)
            tweens_.push_back(Tweens::DelayedCall(
                0.5f + 0.2f * static_cast<float>(k),
                [self, first = k == 0] {
                    if (self) self->EmptyNextSlot(first);
                },
                true, engine::Ref<engine::Object>(this)));
    }
    isShowing = true;
}

void VictoriesUI::EmptyNextSlot(bool first) {
    // On a full strip the token lies over the last slot, the first to be emptied, and would go on
    // showing it as filled.
    if (first && transformVictory) transformVictory->gameObject().SetActive(false);
    SetSlot(slotCounterHide, false);
    --slotCounterHide;
}

void VictoriesUI::Update() {
    if (!isShowing) return;
    showTimeCounter += engine::Time::unscaledDeltaTime();
    if (showTimeCounter >= showTimeLimit) Hide();
}

void VictoriesUI::Hide() {
    CancelTweens();
    if (buttonShow) buttonShow->SetInteractable(true);
    isShowing = false;
    // Update counts from here the next time the strip is shown, and ButtonShowAgain accepts a
    // press only at exactly 0.
    showTimeCounter = 0.0f;
    engine::RectTransform* window = transformWindow.get();
    // A strip already in its hidden place has nothing to slide, so the end of hiding is handled at
    // once.
    if (!window || window->anchoredPosition() == positionHiddenSelected) {
        FinishHiding();
        return;
    }
    tweens_.push_back(MoveRect(*window, positionHiddenSelected, 1.0f)
                          ->SetEase(Ease::InOutSine)
                          ->SetUpdate(true)
                          ->OnComplete([self = engine::Ref<VictoriesUI>(this)] {
                              if (self) self->FinishHiding();
                          }));
    if (transformButtonShow)
        tweens_.push_back(MoveRect(*transformButtonShow, positionShowButton, 0.6f)
                              ->SetEase(Ease::InOutSine)
                              ->SetUpdate(true));
}

// On the map, and in the camp while its Upgrade screen is up, the strip stays alive so that its
// button can show it again.
void VictoriesUI::FinishHiding() {
    // Out of the camp's screen (a wave started) the strip has done its work; the next display makes a new
    // one.
    if (mainScene_ && MainController::worldScreen != WorldScreen::Upgrade) engine::Destroy(&gameObject());
}

void VictoriesUI::ButtonShowAgain() {
    // Both conditions hold as soon as Hide begins, so a press during the slide out turns the strip
    // back: Show cancels the running tweens and starts from the present position.
    if (!isShowing && showTimeCounter == 0.0f) Show();
}

}  // namespace game
