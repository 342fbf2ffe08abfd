/*
 * Manages the strip of three small cards that mirrors the player's activated card slots. Build
 * creates the holders, Start pushes them off to the left, and UpdateMiniCards fills them, with
 * filled slots packed to the front and empty cards after them. ShowMiniCards slides the holders in
 * and HideMiniCards ends the choice. Because of the packing, a holder's index is not always the
 * index of the slot its card came from.
 */
#include "game/campaign/cards/PanelCardUI.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/campaign/cards/CardBase.h"
#include "game/campaign/cards/CardMiniUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {
namespace {

using Player = PlayerPrefsController;

// Bounds every loop over the holders, the cards and the activated slots, so all of these arrays
// need at least this many entries.
constexpr std::size_t kSlots = 3;
constexpr engine::Vector2 kCardPosition{-3.0f, 0.0f};
constexpr engine::Vector2 kHolderSize{110.0f, 140.0f};

bool Step27Done() {
    // The size test comes first, so a shorter step list counts as "not done" instead of being read
    // past its end.
    return Player::tutorialSteps.size() > 27 && Player::tutorialSteps[27];
}

bool Filled(std::size_t slot) {
    return Player::cardEffectActivated[slot] != CardEffect::None;
}

void SetCardActive(const engine::Ref<CardMiniUI>& card, bool on) {
    if (card) card->gameObject().SetActive(on);
}

}  // namespace

PanelCardUI& PanelCardUI::Build(engine::GameObject& canvas) {
    engine::RectTransform& strip = engine::UiFactory::CreateRect(canvas, "PanelCards");
    strip.Stretch();
    auto* panel = strip.gameObject().AddComponent<PanelCardUI>();
    for (std::size_t i = 0; i < kSlots; ++i) {
        engine::RectTransform& holder =
            engine::UiFactory::CreateRect(strip.gameObject(), "HolderMiniCard" + std::to_string(i));
        // Along the left edge, under the status column.
        holder.Place({0, 0.5f}, {0, 40.0f - static_cast<float>(i) * (kHolderSize.y + 8.0f)}, kHolderSize);
        panel->transformMiniCards[i] = &holder;
    }
    return *panel;
}

void PanelCardUI::Awake() {
    ZandoltInjector::the().SetObject<PanelCardUI>(engine::Ref<PanelCardUI>(this));
}

void PanelCardUI::OnDestroy() {
    // Removes the registration only if it is still this panel's own, so destroying an old panel
    // leaves a newer one registered.
    if (ZandoltInjector::the().InjectInstance<PanelCardUI>().get() == this)
        ZandoltInjector::the().RemoveObject<PanelCardUI>(false);
}

void PanelCardUI::Start() {
    cardsController = ZandoltInjector::the().InjectInstance<CardsController>();
    for (const engine::Ref<engine::RectTransform>& holder : transformMiniCards) {
        if (!holder) continue;
        const engine::Vector2 at = holder->anchoredPosition();
        // Only x moves; ShowMiniCards later brings it back to 0, the x that Build gave the
        // holders.
        holder->SetAnchoredPosition({at.x - kHiddenOffset, at.y});
    }
    const WorldScreen screen = MainController::worldScreen;
    if ((screen == WorldScreen::Attack || screen == WorldScreen::Defend) && Step27Done()) UpdateMiniCards();
}

// Rebuilds the cards from scratch. With slots (empty, A, B) the holders get A, B and one visible
// empty card; with (A, empty, empty) they get A, a visible empty card and an inactive one.
void PanelCardUI::UpdateMiniCards() {
    for (engine::Ref<CardMiniUI>& card : cardsActive) {
        if (card) engine::Destroy(&card->gameObject());
        card = {};
    }
    std::size_t next = 0;
    auto make = [&](const char* path) -> CardMiniUI* {
        const engine::Ref<engine::RectTransform>& holder = transformMiniCards[next];
        engine::GameObject* object = engine::InstantiatePath(path, holder ? &holder->transform() : nullptr);
        CardMiniUI* card = object ? object->GetComponent<CardMiniUI>() : nullptr;
        if (card) {
            card->transform().SetLocalScale({1, 1, 1});
            engine::RectTransform::Of(*object).SetAnchoredPosition(kCardPosition);
            cardsActive[next] = card;
        }
        // Advances even when a card could not be made, leaving that holder empty. Each slot is
        // filled or empty and so leads to one call in total, which keeps the index below kSlots.
        ++next;
        return card;
    };
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (!Filled(slot)) continue;
        const CardEffect effect = Player::cardEffectActivated[slot];
        // CardBase gives 0 for a grade outside Bronze to Gold.
        const float bonus = CardBase(effect, Player::cardGradeActivated[slot]).BonusAmount();
        if (CardMiniUI* card = make(CardMiniUI::FILLED_PATH)) card->SetInfo(effect, bonus);
    }
    bool firstEmpty = true;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (Filled(slot)) continue;
        // Only the first empty card starts active, so at most one free place is offered;
        // ShowMiniCards may change this later.
        if (CardMiniUI* card = make(CardMiniUI::EMPTY_PATH)) card->gameObject().SetActive(firstEmpty);
        firstEmpty = false;
    }
}

void PanelCardUI::ShowMiniCards(float duration, engine::Ease ease) {
    if (!Step27Done()) return;
    for (std::size_t i = 0; i < kSlots; ++i) {
        // The slot arrays, read by slot index, decide; the packed cards only follow.
        const bool shown = i == 0 || Filled(i) || Filled(i - 1);
        engine::RectTransform* holder = transformMiniCards[i].get();
        if (shown) {
            if (holder) {
                engine::Ref<engine::RectTransform> target(holder);
                engine::Tweens::AnchorPosX(
                    [target] { return target ? target->anchoredPosition() : engine::Vector2{}; },
                    [target](engine::Vector2 v) {
                        if (target) target->SetAnchoredPosition(v);
                    },
                    target, 0.0f, duration)
                    ->SetEase(ease);
            }
        } else if (holder) {
            // A holder that is not shown goes straight to its place without a tween, since its
            // card is switched off below.
            holder->SetAnchoredPosition({0.0f, holder->anchoredPosition().y});
        }
        SetCardActive(cardsActive[i], shown);
    }
}

void PanelCardUI::HideMiniCards() {
    if (!Step27Done()) return;
    std::size_t filled = 0;
    for (std::size_t slot = 0; slot < kSlots; ++slot)
        if (Filled(slot)) ++filled;
    for (std::size_t i = 0; i < kSlots; ++i) {
        // Filled cards were packed first, so every index from the count on holds an empty card.
        // With one filled slot, cards 1 and 2 are switched off and card 0 stays visible, but its
        // button no longer responds.
        if (i >= filled) SetCardActive(cardsActive[i], false);
        if (cardsActive[i] && cardsActive[i]->myButton) cardsActive[i]->myButton->SetInteractable(false);
    }
    // Both calls come after the loops above, which still need the slots as the player left them.
    CardsController::SetActivatedPowers();
    CardsController::DeleteActiveCards();
}

}  // namespace game
