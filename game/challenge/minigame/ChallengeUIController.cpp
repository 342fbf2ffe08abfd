/*
 * Builds the mini-game's display in code and keeps it in step with the game. Build creates the
 * widgets and stores Refs to them, Awake registers the controller with the injector, and Start
 * fetches the services and shows the lives. Each frame Update places the power marker and, once
 * the injector has delivered the spawner, drains the wave timer. OnDestroy takes back the
 * callbacks and the registration.
 */
#include "game/challenge/minigame/ChallengeUIController.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/ChallengePainter.h"
#include "game/art/WindowIcons.h"
#include "game/battle/TimeController.h"
#include "game/challenge/minigame/ChallengeConfigurableSpawner.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/challenge/minigame/ChallengeWaveConfig.h"
#include "game/data/ConfigPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using SignalCallback = ZandoltSignal::SignalCallback;

}  // namespace

ChallengeUIController& ChallengeUIController::Build(engine::GameObject& canvas, engine::Image& powerFill) {
    auto* hud = canvas.AddComponent<ChallengeUIController>();
    hud->archerPowerFill = &powerFill;
    // The marker rides on the fill's end; the offset is counted from the fill's own left edge.
    engine::Image& marker = engine::UiFactory::CreateImage(
        powerFill.gameObject(), "PowerFillEffect", engine::Color::white(), art::HudBarMarkerTexture());
    marker.rectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
    marker.rectTransform().SetSizeDelta({8, 30});
    marker.SetRaycastTarget(false);
    hud->archerPowerFillEffect = &marker.rectTransform();
    // Replaces the field's default of 122, which would draw this marker that far to the left of
    // the fill's end.
    hud->fillEffectOffset = 0.0f;

    // Painted at half size, as the bow's bar is, so their pixels are the field's.
    engine::Image& timerBack = engine::UiFactory::CreateImage(canvas, "WaveTimer", engine::Color::white(),
                                                              art::HudBarFrameTexture(210, 11));
    timerBack.rectTransform().Place({0.5f, 1}, {0, -40}, {420, 22});
    timerBack.SetRaycastTarget(false);
    engine::Image& timerFill =
        engine::UiFactory::CreateImage(timerBack.gameObject(), "Fill", engine::Color::white(),
                                       art::HudBarFillTexture(207, 8, art::pal::Gold));
    // An inset of 3 on each side leaves 414 x 16 of the 420 x 22 frame, exactly twice the 207 x 8
    // texture, so these sizes must change together.
    timerFill.rectTransform().Stretch({3, 3}, {3, 3});
    timerFill.SetType(engine::Image::Type::Filled);
    timerFill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The bar stays full through the tutorial: Update does not touch it until a spawner with a
    // wave configuration is there.
    timerFill.SetFillAmount(1);
    timerFill.SetRaycastTarget(false);
    hud->waveTimerFill = &timerFill;

    // UpdateLifeSlots reads slot i as life i + 1, so the slots must be added from left to right.
    // They stand at x = 50, 106, 162 and so on; at 44 wide that leaves gaps of 12.
    for (int i = 0; i < ConfigPrefsController::challengeLives; ++i) {
        engine::Image& life = engine::UiFactory::CreateImage(canvas, "Life" + std::to_string(i),
                                                             engine::Color::white(), art::LifeShieldTexture());
        life.SetPreserveAspect(true);
        life.rectTransform().Place({0, 1}, {50 + 56.0f * static_cast<float>(i), -40}, {44, 44});
        life.SetRaycastTarget(false);
        hud->lifeSlot.emplace_back(&life.gameObject());
    }

    // The painted plate says "pause" itself (painted at half size, as the bars are); the label stays empty.
    engine::Button& pause = UIWindowKit::LabelledButton(canvas, "ButtonPause", "", {1, 1}, {-60, -50},
                                                        {80, 70}, engine::Color::white());
    if (auto* plate = pause.GetComponent<engine::Image>()) plate->SetSprite(art::ChallengePauseTexture());
    pause.onClick.AddListener(SignalCallback::Bind(hud, &ChallengeUIController::OpenPauseMenu));
    hud->pauseButton = &pause.gameObject();
    return *hud;
}

void ChallengeUIController::Awake() {
    ZandoltInjector::the().SetObject<ChallengeUIController>(engine::Ref<ChallengeUIController>(this));
}

// Start and OnDestroy both build the callback here, so the one withdrawn matches the one handed to
// the injector.
DelegatedCallback<ChallengeConfigurableSpawner> ChallengeUIController::SpawnerCallback() {
    return DelegatedCallback<ChallengeConfigurableSpawner>::Bind(
        this, &ChallengeUIController::SetConfigurableSpawner);
}

void ChallengeUIController::Start() {
    auto& injector = ZandoltInjector::the();
    // The spawner registers only once the tutorial has started the wave.
    injector.TryOrDelegateInjection<ChallengeConfigurableSpawner>(SpawnerCallback());
    timeController = injector.InjectInstance<TimeController>();
    uiLayersController = injector.InjectInstance<UILayersController>();
    gameManager = injector.InjectInstance<ChallengeGameManager>();
    if (gameManager)
        gameManager->onGameEnd.AddCallback(
            SignalCallback::Bind(this, &ChallengeUIController::DisablePauseButton));
    // Needs gameManager from above: without a manager the count is 0 and every slot is hidden.
    UpdateLifeSlots();
    if (uiLayersController) uiLayersController->SetBaseLayer(&gameObject());
}

void ChallengeUIController::OnDestroy() {
    if (gameManager)
        gameManager->onGameEnd.RemoveCallback(
            SignalCallback::Bind(this, &ChallengeUIController::DisablePauseButton));
    // The spawner may not have come yet, as when the scene closes during the tutorial; the
    // injector must not keep a callback to a destroyed object.
    ZandoltInjector::the().RemoveDelegatedInjection<ChallengeConfigurableSpawner>(SpawnerCallback());
    // Another controller may have registered itself since Awake, and its entry must stay.
    if (ZandoltInjector::the().InjectInstance<ChallengeUIController>().get() == this)
        ZandoltInjector::the().RemoveObject<ChallengeUIController>(false);
}

void ChallengeUIController::SetConfigurableSpawner(Injected<ChallengeConfigurableSpawner> instance) {
    challengeConfigurableSpawner = instance;
}

void ChallengeUIController::Update() {
    if (archerPowerFill && archerPowerFillEffect) {
        // With a width of 200, a fill of 0.5 and an offset of 0 the marker goes to x = 100; its y
        // is kept.
        const float width = archerPowerFill->rectTransform().size().x;
        archerPowerFillEffect->SetAnchoredPosition({archerPowerFill->fillAmount() * width - fillEffectOffset,
                                                    archerPowerFillEffect->anchoredPosition().y});
    }
    if (waveTimerFill && challengeConfigurableSpawner && challengeConfigurableSpawner->waveConfiguration) {
        const float duration = challengeConfigurableSpawner->waveConfiguration->duration;
        // With a duration of 60 and a counter of 15 the bar stands at 1 - 0.25 = 0.75; it is empty
        // when the counter reaches the duration.
        waveTimerFill->SetFillAmount(1.0f - challengeConfigurableSpawner->waveSpawnCounter / duration);
    }
}

void ChallengeUIController::UpdateLifeSlots() {
    const int lives = gameManager ? gameManager->playerLives() : 0;
    // With 2 lives, slots 0 and 1 show (2 >= 1, 2 >= 2) and slot 2 hides (2 >= 3 fails).
    for (size_t i = 0; i < lifeSlot.size(); ++i)
        if (lifeSlot[i]) lifeSlot[i]->SetActive(lives >= static_cast<int>(i) + 1);
}

void ChallengeUIController::OpenPauseMenu() {
    // An open pause window fails this test, so a second press cannot stack another one. Without a
    // layers controller the test is skipped and the pause still opens.
    if (uiLayersController && !uiLayersController->onBaseLayer()) return;
    // Once the game is decided there is nothing to pause, and the pause's restart would replay a won
    // quest; the win window is not on the stack, so the test above does not catch it.
    if (gameManager && gameManager->waveFinished) return;
    if (timeController) timeController->FreezeGame();
    engine::InstantiatePath(PAUSE_PATH);
}

// Hiding the button does not stop the back key, which calls OpenPauseMenu directly; the
// waveFinished test there is for that path.
void ChallengeUIController::DisablePauseButton() {
    if (pauseButton) pauseButton->SetActive(false);
}

}  // namespace game
