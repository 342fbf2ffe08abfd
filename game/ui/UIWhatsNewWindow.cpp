/*
 * Shows the changelog lines of a version in a window on the stack. RegisterTemplates ties
 * BuildWindow to the window's path, and BuildWindow sets the container and line template that
 * SetChangelog needs. Whoever makes the window passes the changelog in; Start only opens the
 * layer, and the close button takes it off the stack and destroys the window.
 */
#include "game/ui/UIWhatsNewWindow.h"

#include "engine/core/GameObject.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/ChangelogData.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

void BuildLine(engine::GameObject& root) {
    // Only a starting size: SetChangelog gives each line the container's width and its share of
    // the height.
    engine::RectTransform::Of(root).Place({0.5f, 1}, {0, 0}, {400, 40});
    auto* text = root.AddComponent<engine::Text>();
    text->SetFontSize(24);
    text->SetColor(UIWindowKit::kInk);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetWrapping(true);
    text->SetRaycastTarget(false);
}

void BuildWindow(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {640, 480});
    UIWindowKit::Title(panel.gameObject(), "NORMAL/whats_new");
    engine::RectTransform& lines = engine::UiFactory::CreateRect(panel.gameObject(), "Lines");
    lines.Stretch({40, 104}, {40, 84});
    engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {0.5f, 0}, {0, 26}, {200, 58});
    auto* window = root.AddComponent<UIWhatsNewWindow>();
    close.onClick.AddListener(engine::Callback<>::Bind(window, &UIWhatsNewWindow::CloseWindow));
    window->container = &lines;
    window->lineTemplate =
        std::make_shared<engine::Template>(engine::Template{"UI/WhatsNewLine", "WhatsNewLine", BuildLine});
}

}  // namespace

void UIWhatsNewWindow::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WHATS_NEW_PATH, BuildWindow);
}

void UIWhatsNewWindow::Start() {
    OpenLayer(false);
}

void UIWhatsNewWindow::SetChangelog(const ChangelogData& changelog) {
    // The test for an empty list also keeps the division below from dividing by zero.
    if (!container || !lineTemplate || changelog.whatsNewKeys.empty()) return;
    const engine::Vector2 size = container->size();
    // A container 300 high with 4 keys gives lines of 75, placed at 0, -75, -150 and -225.
    const float lineHeight = size.y / static_cast<float>(changelog.whatsNewKeys.size());
    for (const std::string& key : changelog.whatsNewKeys) {
        engine::GameObject* line = engine::Instantiate(lineTemplate, &container->transform());
        // A line that cannot be made does not move lastPositionY, so the next one takes its place.
        if (!line) continue;
        engine::RectTransform& rect = engine::RectTransform::Of(*line);
        rect.SetAnchoredPosition({rect.anchoredPosition().x, lastPositionY});
        rect.SetSizeDelta({size.x, lineHeight});
        if (auto* text = line->GetComponent<engine::Text>()) text->SetText(engine::Translations::Get(key));
        // Downwards is negative. The value is kept after the loop, so the method is meant to be
        // called once per window.
        lastPositionY -= lineHeight;
    }
}

void UIWhatsNewWindow::CloseWindow() {
    CloseOwnLayer(true);
}

}  // namespace game
