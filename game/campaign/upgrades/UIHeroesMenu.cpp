/*
 * Builds the hero window and fills it with a row for each hero whose level is above 0. Initialize
 * has to run on a new window: it takes over the slot and the controllers, sizes heroSelectors,
 * builds the rows and opens the layer. The rows are placed by hand with a running y, and the
 * scroll content then gets the matching height. Closing, by button or back key, returns control to
 * the camp panel before the window object is destroyed.
 */
#include "game/campaign/upgrades/UIHeroesMenu.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/upgrades/UIHeroSelector.h"
#include "game/data/ConfigHeroesData.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

void BuildWindow(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {960, 640});
    auto* window = root.AddComponent<UIHeroesMenu>();
    window->transform_main = &panel;
    UIWindowKit::Title(panel.gameObject(), "HEROES/ui_title");
    engine::ScrollRect& list = engine::UiFactory::CreateScrollView(panel.gameObject(), "ScrollHeroes");
    engine::RectTransform::Of(list.gameObject()).Stretch({20, 96}, {20, 76});
    engine::RectTransform* content = list.content();
    // Only the width is kept; the height stays 0 until SetAvailableHeroes knows how many rows
    // there are.
    content->SetSizeDelta({content->sizeDelta().x, 0});
    window->transform_ContentList = content;
    window->viewportContent = &content->gameObject();
    engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {0.5f, 0}, {0, 20}, {200, 60});
    close.onClick.AddListener(engine::Callback<>::Bind(window, &UIHeroesMenu::ButtonClose));
}

}  // namespace

void UIHeroesMenu::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, BuildWindow);
    UIHeroSelector::RegisterTemplates();
}

void UIHeroesMenu::Initialize(int heroPlaceIndex, engine::Ref<UIController> display,
                              engine::Ref<SfxUIController> sounds) {
    heroSlotSelected = heroPlaceIndex;
    uiController = display;
    sfxUIController = sounds;
    FindServices();
    auto config = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    // Has to come before SetAvailableHeroes, whose loop also stops at the end of heroSelectors:
    // with no entries, no row would be made. Without a config the list is empty.
    heroSelectors.assign(config ? config->heroes.size() : 0, {});
    SetAvailableHeroes();
    OpenLayer(true);
    ZandoltInjector::the().SetObject<UIHeroesMenu>(engine::Ref<UIHeroesMenu>(this));
}

void UIHeroesMenu::SetAvailableHeroes() {
    auto config = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    float y = 0.0f;
    if (config && viewportContent) {
        for (std::size_t i = 0; i < config->heroes.size() && i < heroSelectors.size(); ++i) {
            const std::shared_ptr<HeroUnitData>& hero = config->heroes[i];
            // A hero that is not owned keeps its empty entry in heroSelectors but takes no height,
            // so the visible rows close up.
            if (!hero || hero->currentLevel() <= 0) continue;
            engine::GameObject* object =
                engine::InstantiatePath(UIHeroSelector::ROW_PATH, &viewportContent->transform());
            UIHeroSelector* row = object ? object->GetComponent<UIHeroSelector>() : nullptr;
            if (!row) continue;
            row->SetHeroField(hero);
            row->RefreshUI();
            row->heroSlotSelected = heroSlotSelected;
            engine::RectTransform& rect = engine::RectTransform::Of(*object);
            rect.SetAnchoredPosition({0, y});
            // Replaces only the x of each offset and reads the y back, so the vertical place set
            // just above survives.
            rect.SetOffsetMin({kRowInset, rect.offsetMin().y});
            rect.SetOffsetMax({-kRowInset, rect.offsetMax().y});
            heroSelectors[i] = row;
            // Rows stand at 0, -180, -360; after three of them y is -540 and the content becomes
            // 540 high.
            y -= kRowHeight;
        }
    }
    if (transform_ContentList)
        transform_ContentList->SetSizeDelta({transform_ContentList->sizeDelta().x, -y});
}

void UIHeroesMenu::ButtonClose() {
    if (closed()) return;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    CloseOwnLayer(false);
    if (uiController) {
        if (auto* camp = uiController->GetComponent<UICampPanel>()) camp->BackFromUpgradeWindow();
    }
    engine::Destroy(&gameObject());
}

void UIHeroesMenu::OnDestroy() {
    auto registered = ZandoltInjector::the().InjectInstance<UIHeroesMenu>();
    // Removes the entry only if it is still this window, so a newer one registered meanwhile stays
    // reachable.
    if (registered.get() == this) ZandoltInjector::the().RemoveObject<UIHeroesMenu>(false);
}

}  // namespace game
