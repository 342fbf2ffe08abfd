/*
 * Builds the developer console, a canvas with a strip of tabs above a scrolling area of command
 * buttons, and runs a command when its button is clicked. Create lays out the canvas, fills the
 * component's fields while it is inactive and then wakes it; Awake claims `the` and calls Build,
 * which walks the holders in order. Each command is stored in methodCallbacks and its button
 * remembers the index, so that list and commandIndex must advance together. The game's holders sit
 * in a static list that outlasts a console until ResetStatics clears it.
 */
#include "game/devtools/DebugCommanderBehaviour.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/devtools/DebugCommandHolders.h"
#include "game/framework/ZandoltTimer.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/GameCanvas.h"

namespace game {

engine::Ref<DebugCommanderBehaviour> DebugCommanderBehaviour::the;

namespace {

constexpr const char* kCommandPrefix = "CMD_";
constexpr int kConsoleSortingOrder = 900;
const engine::Color kConsoleBack{0.05f, 0.05f, 0.06f, 0.88f};
const engine::Color kFieldBack{0.95f, 0.93f, 0.88f, 1.0f};
const engine::Vector2 kButtonSize{126, 34};  // nine tabs fit the 1280 width
const engine::Vector2 kFieldSize{180, 34};
constexpr float kTabStripHeight = 60;
constexpr float kPanelHeight = 1800;  // tall enough for the longest tab; the view scrolls

// Rows hang from the top-left corner of their parent, so a negative y goes down the panel.
void TopLeft(engine::GameObject& object, engine::Vector2 size) {
    engine::RectTransform& r = engine::RectTransform::Of(object);
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    // Both anchors are the same point, so the size delta is the full size and not a difference
    // from the parent's size.
    r.SetSizeDelta(size);
}

engine::GameObject& ConsoleButton(engine::GameObject& parent) {
    engine::Button& b = engine::UiFactory::CreateButton(parent, "DebugButton", "");
    TopLeft(b.gameObject(), kButtonSize);
    if (auto* label = b.gameObject().GetComponentInChildren<engine::Text>(true)) label->SetBestFit(true, 8, 16);
    return b.gameObject();
}

engine::GameObject& ConsoleInput(engine::GameObject& parent) {
    engine::InputField& f = engine::UiFactory::CreateInputField(parent, "DebugInput", "");
    TopLeft(f.gameObject(), kFieldSize);
    if (auto* image = f.gameObject().GetComponent<engine::Image>()) image->SetColor(kFieldBack);
    return f.gameObject();
}

void SetLabel(engine::GameObject& button, const std::string& label) {
    if (auto* text = button.GetComponentInChildren<engine::Text>(true)) text->SetText(label);
}

}  // namespace

engine::Ref<DebugCommanderBehaviour> DebugCommanderBehaviour::Create() { return Create(GameHolders()); }

engine::Ref<DebugCommanderBehaviour> DebugCommanderBehaviour::Create(
    std::vector<std::shared_ptr<AbstractCommanderHolder>> holders) {
    engine::Canvas& canvas = CreateGameCanvas("DebugCommander", kConsoleSortingOrder);
    engine::GameObject& root = canvas.gameObject();
    engine::Image& back = engine::UiFactory::CreateImage(root, "Background", kConsoleBack);
    engine::RectTransform::Of(back.gameObject()).Stretch();

    engine::RectTransform& tabs = engine::UiFactory::CreateRect(root, "Tabs");
    tabs.SetAnchors({0, 1}, {1, 1});
    tabs.SetPivot({0, 1});
    tabs.SetAnchoredPosition({0, 0});
    // The anchors span the parent's width, so -60 makes the strip 60 units narrower than the
    // canvas: 1220 on a width of 1280.
    tabs.SetSizeDelta({-60, kTabStripHeight});

    engine::ScrollRect& view = engine::UiFactory::CreateScrollView(root, "Commands", true, false);
    engine::RectTransform::Of(view.gameObject()).Stretch({0, 0}, {0, kTabStripHeight});
    engine::RectTransform& content = *view.content();
    // The panels stretch over this content, so its fixed height is also the height of each tab,
    // whatever number of commands it lists.
    content.SetSizeDelta({0, kPanelHeight});

    engine::Button& close = engine::UiFactory::CreateButton(root, "ButtonClose", "X");
    // Bottom right, clear of the nine tab buttons.
    engine::RectTransform::Of(close.gameObject()).Place({1, 0}, {-8, 8}, {60, 44});

    // The component waits inactive until its fields are set: it builds itself when it wakes.
    root.SetActive(false);
    DebugCommanderBehaviour* console = root.AddComponent<DebugCommanderBehaviour>();
    console->tabsTransform = engine::Ref<engine::RectTransform>(&tabs);
    console->commandsTransform = engine::Ref<engine::RectTransform>(&content);
    console->buttonPrefab = ConsoleButton;
    console->inputPrefab = ConsoleInput;
    console->commandHolders = std::move(holders);
    close.onClick.AddListener([console] { console->CloseWindow(); }, console);
    root.SetActive(true);
    // Waking the object has already run Awake. If another console was live, Awake scheduled this
    // one for destruction and left `the` alone, so the caller gets an empty Ref and must allow for
    // it.
    if (the.get() != console) return {};
    root.SetActive(false);  // opened by the gesture
    return engine::Ref<DebugCommanderBehaviour>(console);
}

namespace {

// The holders are data of the whole run: the bindings their Init makes stay valid after a console
// is destroyed and another is built.
std::vector<std::shared_ptr<AbstractCommanderHolder>>& Holders() {
    static std::vector<std::shared_ptr<AbstractCommanderHolder>> holders;
    return holders;
}

template <class H>
std::shared_ptr<AbstractCommanderHolder> Tab(const std::string& name) {
    auto holder = std::make_shared<H>();
    holder->tabName = name;
    return holder;
}

}  // namespace

// Fills the static list on the first call and returns a copy of it. The copy shares the same
// holder objects, so a rebuilt console finds the earlier bindings. The order of the list is the
// order of the tabs.
std::vector<std::shared_ptr<AbstractCommanderHolder>> DebugCommanderBehaviour::GameHolders() {
    auto& holders = Holders();
    if (holders.empty()) {
        auto general = std::make_shared<DebugGeneralCommand>();
        general->tabName = "General";
        general->timer = TavernController::DailyTimer();
        holders = {Tab<DebugGameplayCommand>("Gameplay"), Tab<DebugMapCommand>("Map"),
                   Tab<DebugSavegameCommand>("Savegame"), Tab<DebugTutorialCommand>("Tutorial"),
                   general, Tab<DebugAdsCommand>("Ads"), Tab<DebugNotificationsCommand>("Notifications"),
                   Tab<DebugDailiesCommand>("Dailies"), Tab<DebugOfferCommand>("Offer")};
    }
    return holders;
}

void DebugCommanderBehaviour::ResetStatics() {
    // Forgets the live console but does not destroy its object. With the list empty, the next
    // GameHolders call makes new holders and fetches the daily timer again.
    the = {};
    Holders().clear();
}

void DebugCommanderBehaviour::Awake() {
    if (the) {
        // Another scene brought its own console: the live one keeps its tabs and texts.
        engine::Destroy(&gameObject());
        // Destroy does not end this method. Without the return, the duplicate would take over
        // `the` and build a second set of tabs.
        return;
    }
    the = engine::Ref<DebugCommanderBehaviour>(this);
    debugTabs.clear();
    methodCallbacks.clear();
    gameObject().DontDestroyOnLoad();
    Build();
    ZandoltInjector::the().SetObject<DebugCommanderBehaviour>(engine::Ref<DebugCommanderBehaviour>(this));
}

void DebugCommanderBehaviour::Build() {
    for (const auto& holder : commandHolders) {
        if (!holder) continue;
        holder->Init();
        DebugTab tab = CreateDebugPanel(*holder);
        // `tab` is a copy, good enough for the button's label. The command buttons below move the
        // row offset, so they must be given the stored element, debugTabs.back(), or each button
        // would land on the first row.
        CreateTabButton(tab);
        CommandTable table;
        holder->Commands(table);
        for (const HolderCommand& command : table.entries()) {
            // Finding the prefix at position 0 means the name starts with it. An entry without it
            // gets neither a button nor a command index.
            if (command.name.rfind(kCommandPrefix, 0) != 0) continue;
            CreateCommandButton(debugTabs.back(), command, holder);
        }
    }
    ChangeTab(0);
}

DebugTab DebugCommanderBehaviour::CreateDebugPanel(AbstractCommanderHolder& holder) {
    engine::RectTransform& panel = engine::UiFactory::CreateRect(commandsTransform->gameObject(), holder.tabName);
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetAnchoredPosition({0, 0});
    panel.SetSizeDelta({0, 0});
    panel.transform().SetLocalScale({1, 1, 1});
    DebugTab tab{holder.tabName, engine::Ref<engine::GameObject>(&panel.gameObject()), {0, 0}};
    debugTabs.push_back(tab);
    return tab;
}

void DebugCommanderBehaviour::CreateTabButton(DebugTab& tab) {
    engine::GameObject& button = buttonPrefab(tabsTransform->gameObject());
    engine::RectTransform& rect = engine::RectTransform::Of(button);
    // The listener needs the index as it is now; reading tabIndex at click time would give the
    // final count. It must match the panel's place in debugTabs, which holds because both grow by
    // one per holder.
    const int k = tabIndex;
    // Tabs are spaced by 1.1 button widths: with a width of 126 the first starts at x 10, the
    // second at 148.6 and the ninth at 1118.8, which ends at 1244.8.
    rect.SetAnchoredPosition({rect.size().x * static_cast<float>(k) * 1.1f + 10, -10});
    button.transform().SetLocalScale({1, 1, 1});
    SetLabel(button, tab.tabName);
    if (auto* b = button.GetComponent<engine::Button>()) b->onClick.AddListener([this, k] { ChangeTab(k); }, this);
    ++tabIndex;
}

void DebugCommanderBehaviour::CreateCommandButton(DebugTab& tab, const HolderCommand& method,
                                                  const std::shared_ptr<AbstractCommanderHolder>& holder) {
    engine::GameObject& button = buttonPrefab(*tab.panel);
    engine::RectTransform::Of(button).SetAnchoredPosition({tab.offset.x + 10, tab.offset.y - 10});
    button.transform().SetLocalScale({1, 1, 1});
    // Drops the four characters of "CMD_"; Build has already checked that the name starts with
    // them.
    SetLabel(button, method.name.substr(4));

    MethodCallback callback{method, holder, {}};
    for (std::size_t p = 0; p < method.parameters.size(); ++p) {
        // The first field shares the button's row and each later one moves a row on. With three
        // parameters the fields take rows 0, 1 and 2, and the step after the loop puts the next
        // button on row 3.
        if (p > 0) tab.offset.y += elementOffsets.y;
        callback.methodInputs.push_back(CreateParameterInput(method.parameters[p], tab));
    }
    methodCallbacks.push_back(std::move(callback));
    // Must be the index of the callback just stored, since InvokeCommand looks it up by this
    // number. A copy is captured because commandIndex goes on counting.
    const int c = commandIndex;
    if (auto* b = button.GetComponent<engine::Button>()) b->onClick.AddListener([this, c] { InvokeCommand(c); }, this);
    tab.offset.y += elementOffsets.y;
    ++commandIndex;
}

MethodInput DebugCommanderBehaviour::CreateParameterInput(MethodInputType parameter, DebugTab& tab) {
    engine::GameObject& field = inputPrefab(*tab.panel);
    engine::RectTransform::Of(field).SetAnchoredPosition({200, tab.offset.y - 10});
    field.transform().SetLocalScale({1, 1, 1});
    auto* input = field.GetComponent<engine::InputField>();
    // Each default converts to its own type, so a click on an untouched row still runs the
    // command. The field object must carry an InputField, as the pointer is used without a test.
    switch (parameter) {
        case MethodInputType::INT: input->SetTextWithoutNotify("0"); break;
        case MethodInputType::FLOAT: input->SetTextWithoutNotify("0.0"); break;
        case MethodInputType::BOOL: input->SetTextWithoutNotify("true"); break;
        case MethodInputType::STRING: input->SetTextWithoutNotify("foo"); break;
    }
    return MethodInput{parameter, engine::Ref<engine::InputField>(input)};
}

void DebugCommanderBehaviour::InvokeCommand(int methodIndex) {
    if (methodIndex < 0 || methodIndex >= static_cast<int>(methodCallbacks.size())) {
        engine::Log::Error("Debug command " + std::to_string(methodIndex) + " does not exist");
        return;
    }
    // Copied: a command may rebuild or destroy the console.
    const MethodCallback callback = methodCallbacks[static_cast<std::size_t>(methodIndex)];
    std::vector<std::string> texts;
    // A field that is gone reads as empty text. That fails to convert for a number or bool, but is
    // a valid std::string argument.
    for (const MethodInput& input : callback.methodInputs) texts.push_back(input.reference ? input.reference->text() : "");
    try {
        int badField = -1;
        if (!callback.method.invoke(*callback.holder, texts, badField)) {
            // When the number of texts is wrong, badField is that number and lies past the end:
            // one text for two parameters gives 1. The range test then logs an empty text instead
            // of reading outside the list.
            const std::string text = badField >= 0 && badField < static_cast<int>(texts.size())
                                         ? texts[static_cast<std::size_t>(badField)]
                                         : std::string();
            engine::Log::Error(callback.method.name + ": parameter " + std::to_string(badField) + " \"" + text +
                               "\" does not convert to its type; the command did not run");
        }
    } catch (const std::exception& e) {
        // A failing cheat ends there; the console and its other commands carry on.
        engine::Log::LogException(e);
    }
}

// Shows panel i and hides the others; an index that matches no panel hides them all.
void DebugCommanderBehaviour::ChangeTab(int i) {
    for (std::size_t t = 0; t < debugTabs.size(); ++t) {
        if (debugTabs[t].panel) debugTabs[t].panel->SetActive(static_cast<int>(t) == i);
    }
}

// Only hides the console, so the chosen tab and the typed texts are still there when it is shown
// again.
void DebugCommanderBehaviour::CloseWindow() { gameObject().SetActive(false); }

}  // namespace game
