/*
 * Builds the tavern's barman as a picture with an animator on it and swaps him between two looping
 * idles. Build wires the parts in order: the sink that copies frames to the sprite renderer, then
 * the controller from MakeIdles, then the starting bool. From then on Update alone drives the
 * change: it counts unscaled seconds, flips isDefault and hands it to the animator, whose two
 * transitions do the rest. The component's flag and the animator's bool have to start equal, or
 * the first flip would pick the idle already on show.
 */
#include "game/campaign/tavern/TavernBartenderController.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/art/SceneryKit.h"
#include "game/art/TavernPainter.h"

namespace game {

namespace {

using art::BartenderIdle;

// The wipe is a second's round; the drink fills the variation's 3 s once.
constexpr float kWipeFramesPerSecond = 8.0f;
constexpr float kDrinkFramesPerSecond = art::kBartenderFrames / 3.0f;
constexpr engine::Vector2 kFigureSize{0.9f, 1.26f};

engine::AnimationClip IdleClip(const char* name, BartenderIdle idle, float frameRate) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.loop = true;
    clip.frameRate = frameRate;
    for (int f = 0; f < art::kBartenderFrames; ++f) clip.frames.push_back(art::TavernBartenderFrame(idle, f));
    // Frames over rate gives seconds: at a third of the frame count per second the drink lasts 3 s
    // whatever the count.
    clip.length = static_cast<float>(art::kBartenderFrames) / frameRate;
    return clip;
}

void AddTransition(engine::AnimatorState& from, const char* to, engine::AnimatorCondition::Mode mode) {
    engine::AnimatorTransition t;
    t.destination = to;
    engine::AnimatorCondition c;
    c.mode = mode;
    c.parameter = TavernBartenderController::IS_DEFAULT;
    t.conditions.push_back(std::move(c));
    from.transitions.push_back(std::move(t));
}

}  // namespace

std::shared_ptr<engine::AnimatorController> TavernBartenderController::MakeIdles() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Bartender";
    engine::AnimatorState& wipe =
        c->AddState(IDLE_STATE, IdleClip(IDLE_STATE, BartenderIdle::Default, kWipeFramesPerSecond));
    engine::AnimatorState& drink =
        c->AddState(IDLE_VARIATION_STATE,
                    IdleClip(IDLE_VARIATION_STATE, BartenderIdle::Variation, kDrinkFramesPerSecond));
    AddTransition(wipe, IDLE_VARIATION_STATE, engine::AnimatorCondition::Mode::IfNot);
    AddTransition(drink, IDLE_STATE, engine::AnimatorCondition::Mode::If);
    c->defaultState = IDLE_STATE;
    return c;
}

engine::GameObject& TavernBartenderController::Build(engine::GameObject& tavern,
                                                     engine::Vector3 localPosition) {
    engine::GameObject& figure = art::AddPicture(tavern, "Bartender", localPosition, kFigureSize,
                                                 art::TavernBartenderFrame(BartenderIdle::Default, 0), 1);
    engine::Ref<engine::SpriteRenderer> shown(figure.GetComponent<engine::SpriteRenderer>());
    auto* animator = figure.AddComponent<engine::Animator>();
    // The animator holds on to this sink, so it checks that the renderer still exists before each
    // write.
    animator->SetFrameSink([shown](const std::shared_ptr<engine::Texture>& frame) {
        if (shown) shown->sprite = frame;
    });
    animator->SetController(MakeIdles());
    animator->SetBool(IS_DEFAULT, true);
    // He keeps serving while a window holds the game still, as his timer runs on real time.
    animator->SetUnscaledTime(true);
    figure.AddComponent<TavernBartenderController>();
    return figure;
}

void TavernBartenderController::Awake() {
    anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    timer = 0.0f;
    // timeToChange is 0 until here; left so, the first Update would leave the default idle at
    // once.
    timeToChange = timeToChangeDefault;
}

void TavernBartenderController::Update() {
    timer += engine::Time::unscaledDeltaTime();
    if (timer < timeToChange) return;
    isDefault = !isDefault;
    if (anim) anim->SetBool(IS_DEFAULT, isDefault);
    timeToChange = isDefault ? timeToChangeDefault : timeToChangeVariation;
    // What ran past the limit is dropped, so a stretch lasts its set time plus up to a frame.
    timer = 0.0f;
}

}  // namespace game
