/*
 * Builds the logo scene in code: a black camera and one canvas holding the logo picture, the
 * game's name in gold capitals and a sound source. RegisterLogoScene gives the builder to the
 * scene manager under kLogoSceneName. The behaviour on the canvas root is added last and receives
 * picture, name and sound, so those must be made first.
 */
#include "game/scenes/LogoScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/GameInfo.h"
#include "game/scenes/SceneCamera.h"
#include "game/services/GameSounds.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/LogoPicture.h"
#include "game/ui/LogoSceneBehaviour.h"
#include "game/ui/MaterialProperties.h"

namespace game {

namespace {
// Used for the name's text and again for its MaterialProperties, so both start from the same
// colour.
const engine::Color kGold{0.93f, 0.74f, 0.32f, 1.0f};
}  // namespace

void BuildLogoScene() {
    CreateMainCamera(engine::Color::black());

    // The canvas carries the behaviour: it stays over the next scene while the logo fades out.
    engine::Canvas& canvas = CreateGameCanvas("CanvasLogo");
    engine::GameObject& root = canvas.gameObject();

    engine::Image& logo = engine::UiFactory::CreateImage(root, "Logo");
    logo.SetSprite(DrawLogoPicture(256));
    logo.SetRaycastTarget(false);
    engine::RectTransform::Of(logo.gameObject()).Place({0.5f, 0.5f}, {0, 60}, {320, 320});
    logo.gameObject().AddComponent<MaterialProperties>();

    engine::Text& name =
        engine::UiFactory::CreateText(root, "LogoText", engine::ToUpperInvariant(kGameName), 64, kGold);
    name.SetAlignment(engine::TextAnchor::MiddleCenter);
    name.SetBold(true);
    name.SetRaycastTarget(false);
    engine::RectTransform::Of(name.gameObject()).Place({0.5f, 0.5f}, {0, -160}, {600, 90});
    name.gameObject().AddComponent<MaterialProperties>()->baseColor = kGold;

    // A child of the canvas root, so the source lives as long as the canvas and is not lost with
    // the rest of the scene.
    auto* sound =
        engine::GameObject::Create("LogoSound", &root.transform())->AddComponent<engine::AudioSource>();
    // Keeps the chime from starting by itself; the source is handed to the behaviour below
    // instead.
    sound->playOnAwake = false;
    sound->clip = GameSounds::Clip(GameSounds::LOGO);

    // The three references are filled in only after AddComponent returns, so code that runs within
    // that call cannot use them yet.
    auto* behaviour = root.AddComponent<LogoSceneBehaviour>();
    behaviour->logoImage = &logo;
    behaviour->textImage = &name;
    behaviour->logoSoundSource = sound;
}

void RegisterLogoScene() {
    engine::SceneManager::RegisterScene(kLogoSceneName, &BuildLogoScene);
}

}  // namespace game
