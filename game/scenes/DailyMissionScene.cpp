#include "game/scenes/DailyMissionScene.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/art/FigurePainter.h"
#include "game/art/PixelCanvas.h"
#include "game/art/SceneryPainter.h"
#include "game/art/WindowIcons.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/TimeController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/challenge/minigame/ChallengeArcherBehaviour.h"
#include "game/challenge/minigame/ChallengeBarrierReceiver.h"
#include "game/challenge/minigame/ChallengeCameraHandler.h"
#include "game/challenge/minigame/ChallengeConfigurableSpawner.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/challenge/minigame/ChallengeLose.h"
#include "game/challenge/minigame/ChallengeTemplates.h"
#include "game/challenge/minigame/ChallengeTutorialController.h"
#include "game/challenge/minigame/ChallengeTutorialTouch.h"
#include "game/challenge/minigame/ChallengeUIController.h"
#include "game/challenge/minigame/ChallengeUIPause.h"
#include "game/scenes/SceneCamera.h"
#include "game/scenes/ScenePlayers.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UILayersController.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Where things stand: the ground's top, the archer, the barrier in front of it, the enemies' entry.
constexpr float kGroundY = -2.6f;
constexpr float kArcherX = -5.8f;
constexpr float kBarrierX = -4.6f;
constexpr float kSpawnX = 7.8f;
// The tutorial's target dummies stand in the nearer half of the field, within a flat shot.
constexpr float kDummyX = -0.5f;

GameObject& Make(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    g->transform().SetLocalPosition(position);
    return *g;
}

// A painted picture on the field, standing on `pivot`, as wide as asked and as tall as its picture.
engine::SpriteRenderer& Paint(GameObject& g, std::shared_ptr<engine::Texture> art, float width, engine::Vector2 pivot,
                              int order) {
    auto* r = g.AddComponent<engine::SpriteRenderer>();
    r->size = {width, width * static_cast<float>(art->height()) / static_cast<float>(art->width())};
    r->pivot = pivot;
    r->sprite = std::move(art);
    r->sortingOrder = order;
    return *r;
}

void BuildScenery() {
    // The far hills and the cut field in the same pixels as the battles' land.
    Paint(Make("Hills", {2, kGroundY - 0.3f, 5}), art::ScenarioBackdropTexture(CityTerrain::PlainsGreen, true), 30,
          {0.5f, 0}, -10);
    GameObject& floor = Make("Ground", {0, kGroundY - 1.5f, 0});
    floor.SetTag("Floor");
    floor.SetLayer(ChallengeLayers::HIT);
    floor.AddComponent<engine::BoxCollider>()->SetSize({40, 3, 4});
    Paint(floor, art::FieldSectionTexture(1200), 40, {0.5f, 0.5f}, -5);
    GameObject& grass = Make("Grass", {0, kGroundY, -0.1f});
    for (int i = 0; i < 24; ++i)
        Paint(Make("Tuft", {-12.0f + 1.1f * static_cast<float>(i) + 0.4f * art::Hash01(7, i, 0), 0, 0}, &grass),
              art::TuftTexture(CityTerrain::PlainsGreen, true), 0.4f, {0.5f, 0}, -4);
}

void BuildBarrier() {
    GameObject& barrier = Make("ChallengeBarrier", {kBarrierX, 0, 0});
    barrier.SetTag(ChallengeBarrierReceiver::BARRIER_TAG);
    auto* box = barrier.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.3f, 10, 4});
    // A low palisade the archer shoots over.
    Paint(Make("Stakes", {0, kGroundY - 0.05f, 0}, &barrier), art::StakeTexture(1), 1.1f, {0.5f, 0}, -2);
}

ChallengeArcherBehaviour& BuildArcher(GameObject& canvasRoot) {
    GameObject& archerObject = Make("ChallengeArcher", {kArcherX, kGroundY, 0});
    archerObject.AddComponent<engine::AudioSource>();
    auto* archer = archerObject.AddComponent<ChallengeArcherBehaviour>();
    // The body in the battles' pixels, 1.75 tall from the feet; arm and bow are pieces of their own.
    Paint(Make("Body", {0, 0, 0}, &archerObject), art::ChallengeArcherTexture(art::ArcherPiece::Body), 0.75f,
          {0.5f, 0}, 2);
    // The torso turns with the aim; at aim 0 the shot leaves 20 degrees above the horizontal.
    GameObject& torso = Make("Torso", {0, 1.15f, -0.05f}, &archerObject);
    archer->torsoObject = engine::Ref<engine::Transform>(&torso.transform());
    GameObject& bowArm = Make("BowArm", {0, 0, 0}, &torso);
    bowArm.transform().SetLocalEulerAngles({0, 0, 20});
    Paint(Make("Arm", {0.2f, 0, 0}, &bowArm), art::ChallengeArcherTexture(art::ArcherPiece::Arm), 0.42f, {0.5f, 0.5f}, 5);
    Paint(Make("Bow", {0.42f, 0, 0}, &bowArm), art::ChallengeArcherTexture(art::ArcherPiece::Bow), 0.23f,
          {0.5f, 0.5f}, 6);
    // The string at the bow's own pixel size (3 of the bow's 8 pixels across).
    Paint(Make("String", {0.36f, 0, 0}, &bowArm), art::ChallengeArcherTexture(art::ArcherPiece::String),
          0.23f * 3 / 8, {0.5f, 0.5f}, 6);
    GameObject& spawn = Make("ArrowSpawn", {0.45f, 0, 0}, &bowArm);
    archer->arrowSpawnPosition = engine::Ref<engine::Transform>(&spawn.transform());
    // The reload: the string comes back to the nocking point as the next arrow is laid on.
    auto reload = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip clip;
    clip.name = ChallengeArcherBehaviour::RELOAD_STATE;
    clip.length = 1.0f;
    clip.loop = false;
    clip.pose = {{0.0f, "BowArm/String", {0.05f, 0, 0}, {}, {1, 0.6f, 1}}, {1.0f, "BowArm/String", {}, {}, {1, 1, 1}}};
    reload->AddState(ChallengeArcherBehaviour::RELOAD_STATE, std::move(clip));
    auto* torsoAnimator = torso.AddComponent<engine::Animator>();
    torsoAnimator->SetController(reload);
    archer->archerTorsoAnimator = engine::Ref<engine::Animator>(torsoAnimator);
    GameObject& holder = Make("ArrowHolder", {0, 0, 0});
    archer->arrowHolder = engine::Ref<engine::Transform>(&holder.transform());
    archer->arrowTrayectoryCutoff = engine::Ref<engine::Transform>(&Make("TrayectoryCutoff", {0, kGroundY, 0}).transform());
    GameObject& line = Make("TrayectoryLine", {0, 0, -0.2f});
    auto* lineRenderer = line.AddComponent<engine::LineRenderer>();
    lineRenderer->useWorldSpace = false;
    lineRenderer->startWidth = 0.07f;
    lineRenderer->endWidth = 0.02f;
    lineRenderer->sortingOrder = 8;
    archer->trayectoryLineRenderer = engine::Ref<engine::LineRenderer>(lineRenderer);
    archer->arrowPrefab = engine::Resources::Load("Challenge/ChallengeArrow");
    archer->sfxBowFireStart = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_WALL_ARROW);

    // The power bar, bottom left; it shakes while the bow is held at full power.
    // The shake moves the bar about its holder's centre.
    engine::RectTransform& barHolder = engine::UiFactory::CreateRect(canvasRoot, "PowerBarHolder");
    barHolder.Place({0.0f, 0.0f}, {200, 50}, {280, 28});
    // Painted at half size, so its pixels are the field's.
    engine::Image& frame = engine::UiFactory::CreateImage(barHolder.gameObject(), "PowerBar", Color::white(),
                                                          art::HudBarFrameTexture(140, 14));
    frame.SetRaycastTarget(false);
    frame.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {280, 28});
    engine::Image& fill = engine::UiFactory::CreateImage(frame.gameObject(), "PowerFill", Color::white(),
                                                         art::HudBarFillTexture(136, 10, art::pal::Fire));
    fill.SetRaycastTarget(false);
    fill.rectTransform().Stretch({4, 4}, {4, 4});
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    archer->arrowPowerImage = engine::Ref<engine::Image>(&fill);
    archer->powerBarTransform = engine::Ref<engine::RectTransform>(&frame.rectTransform());
    return *archer;
}

namespace pal = art::pal;

// The guide's pictures, white where the guide tints them.
std::shared_ptr<engine::Texture> HandArt() {
    return art::PointingHandTexture();
}

std::shared_ptr<engine::Texture> RingArt() {
    return art::ArtCache::Get("challenge/tutorial_ring", [] {
        art::PixelCanvas c(64, 64);
        constexpr int kSteps = 48;
        for (int i = 0; i < kSteps; ++i) {
            const float a0 = 6.2831853f * i / kSteps, a1 = 6.2831853f * (i + 1) / kSteps;
            c.Line(32 + 27 * std::cos(a0), 32 + 27 * std::sin(a0), 32 + 27 * std::cos(a1),
                   32 + 27 * std::sin(a1), 4, pal::Silver.Shade(1.15f));
        }
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> PowerArrowArt() {
    return art::ArtCache::Get("challenge/tutorial_power_arrow", [] {
        art::PixelCanvas c(36, 44);
        c.Rect(12, 2, 12, 24, pal::Gold);
        c.Triangle(2, 24, 34, 24, 18, 42, pal::Gold);
        c.Outline();
        return c.ToTexture();
    });
}

engine::Image& GuideImage(engine::GameObject& parent, const std::string& name,
                          std::shared_ptr<engine::Texture> art, Vector3 anchorAndPosition,
                          engine::Vector2 size) {
    engine::Image& image = engine::UiFactory::CreateImage(parent, name, Color::white());
    image.SetSprite(std::move(art));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    image.rectTransform().Place({0.5f, 0.5f}, {anchorAndPosition.x, anchorAndPosition.y}, size);
    return image;
}

// The first visit's tutorial: its controller on the canvas, the touch guide its child, so a later visit
// removes the guide with the controller before it ever caps a draw.
void BuildTutorial(engine::Canvas& canvas, ChallengeArcherBehaviour& archer, GameObject& spawner) {
    engine::RectTransform& root =
        engine::UiFactory::CreateRect(canvas.gameObject(), "ChallengeTutorialController");
    root.Stretch();
    GameObject& spawnPoint = Make("TargetDummySpawnPoint", {kDummyX, kGroundY, 0});
    auto* tutorial = root.gameObject().AddComponent<ChallengeTutorialController>();
    tutorial->challengeSpawner = engine::Ref<GameObject>(&spawner);
    tutorial->dummySpawnPoint = engine::Ref<engine::Transform>(&spawnPoint.transform());

    engine::RectTransform& guideRect =
        engine::UiFactory::CreateRect(root.gameObject(), "ChallengeTutorialTouch");
    guideRect.Stretch();
    // The circle and the hand where the thumb of a player holding the phone would rest.
    engine::Image& circle =
        GuideImage(guideRect.gameObject(), "Circle", RingArt(), {-40, -40, 0}, {150, 150});
    circle.transform().SetLocalScale({0.3f, 0.3f, 1});
    engine::Image& hand = GuideImage(guideRect.gameObject(), "Hand", HandArt(), {-24, -84, 0}, {80, 96});
    // Over the power bar, pointing down at it: holding fills it.
    engine::RectTransform& holder = engine::UiFactory::CreateRect(guideRect.gameObject(), "PowerArrowHolder");
    holder.Place({0.0f, 0.0f}, {340, 112}, {60, 70});
    engine::Image& powerArrow =
        engine::UiFactory::CreateImage(holder.gameObject(), "PowerArrow", Color::white());
    powerArrow.SetSprite(PowerArrowArt());
    powerArrow.SetPreserveAspect(true);
    powerArrow.SetRaycastTarget(false);
    powerArrow.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {48, 58});
    auto* guide = guideRect.gameObject().AddComponent<ChallengeTutorialTouch>();
    guide->challengeArcherBehaviour = engine::Ref<ChallengeArcherBehaviour>(&archer);
    guide->challengeTutorialController = engine::Ref<ChallengeTutorialController>(tutorial);
    guide->imageHand = engine::Ref<engine::Image>(&hand);
    guide->imageCircle = engine::Ref<engine::Image>(&circle);
    guide->imagePowerArrow = engine::Ref<engine::Image>(&powerArrow);
    guide->powerArrowHolder = engine::Ref<GameObject>(&holder.gameObject());
}

}  // namespace

void RegisterDailyMissionScene() {
    RegisterChallengeResources();
    MessageWin::RegisterTemplates();
    TavernUIController::RegisterTemplates();
    ChallengeLose::RegisterTemplates();
    ChallengeUIPause::RegisterTemplates();
    engine::SceneManager::RegisterScene(ChallengeGameManager::SCENE_NAME, [] {
        engine::Camera& camera = CreateMainCamera({0.62f, 0.78f, 0.9f, 1.0f});
        // The handler sizes the view to the screen's ratio at start.
        camera.gameObject().AddComponent<ChallengeCameraHandler>();
        Make("TimeController", {0, 0, 0}).AddComponent<TimeController>();
        Make("ChallengeGameManager", {0, 0, 0}).AddComponent<ChallengeGameManager>();
        BuildScenery();
        BuildBarrier();
        engine::Canvas& canvas = CreateGameCanvas("Canvas");
        Make("UILayersController", {0, 0, 0}).AddComponent<UILayersController>();
        ChallengeArcherBehaviour& archer = BuildArcher(canvas.gameObject());
        ChallengeUIController::Build(canvas.gameObject(), *archer.arrowPowerImage);
        // Inactive at load: the tutorial controller starts the wave.
        GameObject& spawner = Make("ChallengeSpawner", {kSpawnX, kGroundY, 0});
        spawner.AddComponent<ChallengeConfigurableSpawner>();
        spawner.SetActive(false);
        BuildTutorial(canvas, archer, spawner);
        AddScenePlayers(false);
        // The challenge's sounds are made as the scene loads, not in the frame that first plays each.
        GameSounds::MakeEffects();
    });
}

}  // namespace game
