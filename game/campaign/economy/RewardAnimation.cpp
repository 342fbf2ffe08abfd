/*
 * Shows a reward as an icon and a text that grow, fade and then remove themselves. The three
 * templates share one builder and differ in icon and text colour. Show makes the object and calls
 * SetData, whose growth leads to FinishedStepA; the fade there leads to FinishedStepB, which
 * destroys the object. The tweens ignore the time scale, so a reward also plays out while the game
 * is paused.
 */
#include "game/campaign/economy/RewardAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/campaign/cards/CardMiniUI.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// Over the windows, so a reward paid from one shows on top of it.
constexpr int kRewardSortingOrder = 310;


// A new kind needs a case in both IconOf and TextOf, and a template of its own; without the cases
// it would get no icon and white text.
enum class RewardKind { Money, Crystal, Damage };

std::shared_ptr<engine::Texture> IconOf(RewardKind kind) {
    switch (kind) {
        case RewardKind::Money:
            return RewardAnimation::CoinSprite();
        case RewardKind::Crystal:
            return AnimationCrystalIAP::GemSprite();
        case RewardKind::Damage:
            return CardMiniUI::EffectSprite(CardEffect::MeleeDamage);
    }
    return nullptr;
}

engine::Color TextOf(RewardKind kind) {
    switch (kind) {
        case RewardKind::Money:
            return engine::Color::FromBytes(255, 226, 120);
        case RewardKind::Crystal:
            return engine::Color::FromBytes(180, 236, 250);
        case RewardKind::Damage:
            return engine::Color::FromBytes(255, 170, 140);
    }
    return engine::Color::white();
}

void BuildReward(engine::GameObject& root, RewardKind kind) {
    MakeGameCanvas(root, kRewardSortingOrder);
    engine::RectTransform& box = engine::UiFactory::CreateRect(root, "Reward");
    box.Place({0.5f, 0.5f}, {0, 60}, {420, 110});
    auto* group = box.gameObject().AddComponent<engine::CanvasGroup>();
    // Pointer input passes through to the windows that the reward is drawn over.
    group->blocksRaycasts = false;
    engine::Image& icon =
        engine::UiFactory::CreateImage(box.gameObject(), "Icon", engine::Color::white(), IconOf(kind));
    icon.rectTransform().Place({0, 0.5f}, {10, 0}, {64, 64});
    icon.SetRaycastTarget(false);
    engine::Text& text = engine::UiFactory::CreateText(box.gameObject(), "TextReward", "", 64, TextOf(kind));
    text.rectTransform().Stretch({84, 0}, {0, 0});
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetBold(true);
    text.SetRaycastTarget(false);
    // The component sits on the root, so when FinishedStepB destroys its object the whole canvas
    // goes.
    auto* reward = root.AddComponent<RewardAnimation>();
    reward->textReward = &text;
    reward->myTransform = &box;
    reward->myGroup = group;
}

}  // namespace

std::shared_ptr<engine::Texture> RewardAnimation::CoinSprite() {
    return art::CoinTexture();
}

void RewardAnimation::RegisterTemplates() {
    engine::Resources::RegisterTemplate(
        MONEY_PATH, [](engine::GameObject& root) { BuildReward(root, RewardKind::Money); });
    engine::Resources::RegisterTemplate(
        CRYSTAL_PATH, [](engine::GameObject& root) { BuildReward(root, RewardKind::Crystal); });
    engine::Resources::RegisterTemplate(
        DAMAGE_PATH, [](engine::GameObject& root) { BuildReward(root, RewardKind::Damage); });
}

engine::Ref<RewardAnimation> RewardAnimation::Show(const std::string& templatePath, const std::string& text) {
    engine::GameObject* root = engine::InstantiatePath(templatePath);
    if (!root) return {};
    engine::Ref<RewardAnimation> reward(root->GetComponent<RewardAnimation>());
    if (!reward) {
        engine::Log::Error("The resource " + templatePath + " holds no RewardAnimation");
        // Without the component nothing would ever remove this root, so it is destroyed here.
        engine::Destroy(root);
        return {};
    }
    reward->SetData(text);
    return reward;
}

// Sets the small starting size for the growth to full size, so it has to run before SetData starts
// that tween.
void RewardAnimation::Awake() {
    if (myTransform) myTransform->transform().SetLocalScale({0.5f, 0.5f, 0.05f});
}

void RewardAnimation::SetData(int amount) {
    SetData(engine::FormatNumber(amount, AMOUNT_FORMAT));
}

void RewardAnimation::SetData(const std::string& text) {
    if (textReward) textReward->SetText(text);
    // Without a box there is no tween to report its end, so the last step is called directly;
    // otherwise the object would stay in the scene.
    if (!myTransform) {
        FinishedStepB();
        return;
    }
    engine::Ref<RewardAnimation> self(this);
    engine::Tweens::Scale(myTransform->transform(), {1.0f, 1.0f, 1.0f}, kGrowTime)
        ->SetEase(engine::Ease::InOutQuad)
        ->SetUpdate(true)
        ->SetLink(self)
        ->OnComplete([self] {
            if (self) self->FinishedStepA();
        });
}

// Fades the group and the text side by side over the same kFadeTime. Only the text's tween reports
// its end, so a reward without a group still finishes, while one without a text goes straight to
// FinishedStepB.
void RewardAnimation::FinishedStepA() {
    // White with no alpha, so the text drifts towards white as it vanishes: midway between the two
    // colours, the coin text's 255, 226, 120 has become about 255, 241, 188 at half alpha. The
    // group uses just the alpha.
    const engine::Color gone{1.0f, 1.0f, 1.0f, 0.0f};
    if (engine::CanvasGroup* group = myGroup.get()) {
        engine::Ref<engine::CanvasGroup> g(group);
        engine::Tweens::To([g] { return g ? g->alpha : 0.0f; },
                           [g](float a) {
                               if (g) g->alpha = a;
                           },
                           gone.a, kFadeTime)
            ->SetUpdate(true)
            ->SetLink(engine::Ref<RewardAnimation>(this));
    }
    engine::Ref<RewardAnimation> self(this);
    engine::Ref<engine::Text> text = textReward;
    if (!text) {
        FinishedStepB();
        return;
    }
    engine::Tweens::ColorTo([text] { return text ? text->color() : engine::Color{}; },
                            [text](engine::Color c) {
                                if (text) text->SetColor(c);
                            },
                            gone, kFadeTime, text)
        ->SetUpdate(true)
        ->SetLink(self)
        ->OnComplete([self] {
            if (self) self->FinishedStepB();
        });
}

void RewardAnimation::FinishedStepB() {
    engine::Destroy(&gameObject());
}

}  // namespace game
