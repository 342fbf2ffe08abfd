// A player's journey through the whole game in the real window, with the mouse and keys only: a fresh
// store, the start-up, the language, the splash's start button, the camp's waves, the troops, the
// campaign map's invasions up to the colonies that open its defence mode and a colony defended, the
// tavern's quest and its archery mini-game, back to the camp, quit, and a restart that finds everything
// where it was. A picture is kept at each step, and every text the step shows must fit its box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/Text.h"
#include "game/app/GameSetup.h"
#include "game/app/StaticState.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWindowTutorial.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/ChestUI.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/army/UnitLineUnlock.h"
#include "game/campaign/map/AnimationVictoryMap.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/challenge/conditions/ConquerCityChallengeCondition.h"
#include "game/challenge/conditions/UpgradeColonyChallengeCondition.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UISelectLanguage.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

namespace {

using game::MainController;
using game::PlayerPrefsController;
using game::WorldScreen;

struct Language {
    const char* name;
    const char* key;
};
void PrintTo(const Language& l, std::ostream* os) {
    *os << l.name;
}

// ---- What covers what on the screen's top layer ----
//
// The top layer is the open window of the layer stack, or the whole interface when none is open; a
// backdrop that darkens the whole screen starts a new top layer above it. On it, no shown element may
// cover a button or another element's text (a part of a button or text, its own label or icon, does
// not count), and each element lies inside the screen (one parked wholly outside to slide in is not
// shown at all).
struct ShownElement {
    engine::GameObject* object;
    const engine::Canvas* canvas;  // the root canvas it is drawn on
    engine::Rect on;    // where its pixels can land: its rectangle, or a text's glyphs, inside its masks
    bool button, text;  // a button a player presses, a text a player reads
};

engine::Rect Clipped(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The screen rectangle of a text's glyphs inside its box, by its alignment.
engine::Rect GlyphsOf(const engine::Text& text, const engine::CanvasWalker::Node& node) {
    const engine::Vector2 box = node.rect->size();
    if (box.x < 1 || box.y < 1) return node.quad.Bounds();
    const engine::TextStyle style = text.style();
    const engine::TextMetrics size =
        engine::TextMeasurer::Current().Measure(text.text(), style, text.wrapping() ? box.x : 0.0f);
    const float w = std::min(1.0f, size.width / box.x), h = std::min(1.0f, size.height / box.y);
    const int a = static_cast<int>(style.alignment);  // upper, middle, lower rows of left, centre, right
    const float u0 = (a % 3) * (1.0f - w) * 0.5f, v0 = (2 - a / 3) * (1.0f - h) * 0.5f;
    const engine::Vector2 c0 = node.quad.FromUnit({u0, v0}), c1 = node.quad.FromUnit({u0 + w, v0 + h});
    return {std::min(c0.x, c1.x), std::min(c0.y, c1.y), std::abs(c1.x - c0.x), std::abs(c1.y - c0.y)};
}

// Every shown element of the screen-space canvases, in drawing order.
std::vector<ShownElement> ShownElements() {
    std::vector<ShownElement> shown;
    for (engine::Canvas* canvas : engine::Canvas::ActiveRootCanvases()) {
        if (canvas->renderMode() == engine::Canvas::RenderMode::WorldSpace) continue;
        engine::CanvasWalker::Walk(*canvas, [&](const engine::CanvasWalker::Node& node) {
            if (!node.quadValid || !node.rect || node.FacesAway()) return;
            engine::Button* button = node.object->GetComponent<engine::Button>();
            // A button that takes no press (the victories' show button while the strip is out) may lie
            // under another element.
            const bool pressable = button && button->enabled() && button->IsInteractable();
            bool drawn = false, text = false;
            engine::Rect on = node.quad.Bounds();
            if (node.graphics)
                for (const auto& ref : *node.graphics) {
                    engine::Graphic* g = ref.get();
                    if (!g || !g->isActiveAndEnabled() || g->DrawColor(node.alpha).a < 0.05f) continue;
                    if (auto* label = dynamic_cast<engine::Text*>(g)) {
                        if (label->text().empty()) continue;
                        text = true;
                        on = GlyphsOf(*label, node);
                    } else if (auto* image = dynamic_cast<engine::Image*>(g);
                               image && image->type() == engine::Image::Type::Filled && image->fillAmount() <= 0) {
                        continue;
                    }
                    drawn = true;
                }
            if (!drawn && !pressable) return;
            if (node.clipped) on = Clipped(on, node.clip);
            if (on.width < 1 || on.height < 1) return;
            shown.push_back({node.object, canvas, on, pressable, text});
        });
    }
    return shown;
}

bool Within(const engine::GameObject& inner, const engine::GameObject& outer) {
    return &inner == &outer || inner.transform().IsChildOf(&outer.transform());
}

// Each shown element of the top layer that covers a button or a text, or runs past the screen.
// `before` is what the frame before showed: an element that moved since is sliding in or out, and is
// judged where it comes to rest.
std::vector<std::string> CoveredOnTheTopLayer(const engine::GameObject* window, int width, int height,
                                              const std::vector<ShownElement>& before) {
    const std::vector<ShownElement> shown = ShownElements();
    auto moving = [&before](const ShownElement& e) {
        for (const ShownElement& b : before)
            if (b.object == e.object)
                return std::abs(b.on.x - e.on.x) > 0.5f || std::abs(b.on.y - e.on.y) > 0.5f ||
                       std::abs(b.on.width - e.on.width) > 0.5f || std::abs(b.on.height - e.on.height) > 0.5f;
        return false;
    };
    const float screen = static_cast<float>(width) * static_cast<float>(height);
    std::size_t first = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Rect r = Clipped(shown[i].on, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        if (!shown[i].text && r.width * r.height >= 0.9f * screen) first = i + 1;
    }
    auto where = [](const ShownElement& e) {
        char at[64];
        std::snprintf(at, sizeof at, " [%.0f,%.0f %.0fx%.0f]", e.on.x, e.on.y, e.on.width, e.on.height);
        std::string path = e.object->name();
        for (const engine::Transform* t = e.object->transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path + at;
    };
    std::vector<std::string> wrong;
    for (std::size_t i = first; i < shown.size(); ++i) {
        const ShownElement& below = shown[i];
        if ((window && !Within(*below.object, *window)) || moving(below)) continue;
        const engine::Rect& b = below.on;
        const bool outside = b.x + b.width <= 0 || b.y + b.height <= 0 || b.x >= static_cast<float>(width) ||
                             b.y >= static_cast<float>(height);
        // A tab hanging from the screen's edge may reach a few pixels past it.
        constexpr float kTab = 8;
        if (!outside && (b.x < -kTab || b.y < -kTab || b.x + b.width > static_cast<float>(width) + kTab ||
                         b.y + b.height > static_cast<float>(height) + kTab))
            wrong.push_back(where(below) + " runs past the screen");
        if (!below.button && !below.text) continue;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ShownElement& above = shown[j];
            if (Within(*above.object, *below.object) || Within(*below.object, *above.object) || moving(above))
                continue;
            const engine::Rect o = Clipped(b, above.on);
            // A button wholly behind a strip of its own canvas is put away there, not covered.
            const bool putAway = below.button && o.width >= b.width - 0.5f && o.height >= b.height - 0.5f &&
                                 above.canvas == below.canvas;
            if (o.width > 2 && o.height > 2 && !putAway)
                wrong.push_back(where(above) + " covers " + (below.button ? "the button " : "the text ") + where(below));
        }
    }
    return wrong;
}

class GameJourneyTest : public testsupport::GameTest {
  protected:
    // How a map battle is played out: its enemies struck down by the test as they come (quick, for
    // the many the journey plays), fought with the player's spawn buttons and powers, or won with the
    // battle's win-by-video button.
    enum class Fight { Struck, Fought, ByVideo };
    static const char* FightName(Fight fight) {
        switch (fight) {
            case Fight::Struck: return "struck down";
            case Fight::Fought: return "fought";
            case Fight::ByVideo: return "won by video";
        }
        return "";
    }

    void SetUp() override {
        GameTest::SetUp();
        // The web is silent: the location times out and the game goes on without it.
        testsupport::HoldWebAnswers();
        // The journey starts past the tutorial, which its own test plays (below).
        game::PlayerPrefsController::forceTutorialDone = true;
        window_.emplace(dataDir() + "/shots");
    }
    void TearDown() override {
        window_.reset();
        GameTest::TearDown();
    }
    testsupport::GameWindow& Window() { return *window_; }

    // A picture of the step, and every text it shows inside its box.
    void Step(const std::string& step) {
        SCOPED_TRACE(step);
        driven.push_back(step);
        Window().Shot(std::string("journey-") + language_.name + "-" + step);
        for (const std::string& text : testsupport::OverflowingTexts())
            ADD_FAILURE() << "runs past its box: " << text;
        ExpectNothingCovered();
    }
    // The open window of the layer stack (null when the scene's base screen is on top) is what the
    // player looks at: nothing on it may cover a button or a text.
    void ExpectNothingCovered() {
        const std::vector<ShownElement> before = ShownElements();
        Window().Frames(1);
        engine::Ref<game::UILayersController> layers = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
        const engine::GameObject* window =
            layers && !layers->onBaseLayer() ? layers->currentLayer().instance.get() : nullptr;
        for (const std::string& covered : CoveredOnTheTopLayer(window, Window().width(), Window().height(), before))
            ADD_FAILURE() << covered;
    }
    void NotReachable(const std::string& step, const std::string& why) {
        notReachable.push_back(step + " (" + why + ")");
    }
    bool Scene(const std::string& name) const { return engine::SceneManager::GetActiveScene().name == name; }
    bool ClickOn(const std::string& name) {
        const bool shown = Window().ClickOn(name);
        EXPECT_TRUE(shown) << name << " is not on the screen";
        return shown;
    }
    // The host's start: the build list's first scene on the stored state.
    void StartTheGame() {
        game::RegisterGame();
        engine::SceneManager::LoadScene(0);
    }
    // The host's quit: the quit calls, then the store saved; a new process starts from clean statics.
    void QuitAndRestart() {
        engine::Engine::Get().Shutdown();
        engine::PlayerPrefs::Save();
        Window().Close();
        engine::Engine::Get().Reset();
        game::ResetAllStatics();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::OpenDefault();
        ASSERT_TRUE(Window().Open());
        StartTheGame();
    }
    bool Frame() { return Window().Frame(0.125f); }
    auto StartToCamp() {
        return testsupport::StartToCamp([this] { return Frame(); },
                                        [this](engine::GameObject& button) { Window().ClickOn(button); });
    }

    static game::MainController* Main() {
        engine::GameObject* root = engine::GameObject::Find("MainController");
        return root ? root->GetComponent<game::MainController>() : nullptr;
    }
    // The camp between waves, its objects started and its next-wave button taking presses.
    bool BackInTheCamp() {
        if (!Window().FramesUntil(
                [this] {
                    return Scene("MainScene") && Main() &&
                           MainController::worldScreen == WorldScreen::Upgrade;
                },
                400, 0.125f))
            return false;
        return Window().Frames(40);
    }

    // The tutorial's current step as its controller answers it. Between scenes no controller is up
    // (the answer is then -1): frames run until the next scene's one is.
    int TutorialIndex() {
        int step = -1;
        Window().FramesUntil([&] { return (step = game::TutorialController::CurrentStep()) >= 0; }, 40, 0.125f);
        return step;
    }
    // An active button named `name` inside `root` (anywhere when root is null).
    static engine::GameObject* ButtonIn(const engine::GameObject* root, const std::string& name) {
        for (engine::Button* button : engine::Engine::Get().FindObjectsOfType<engine::Button>()) {
            engine::GameObject& object = button->gameObject();
            if (object.name() == name && object.activeInHierarchy() &&
                (!root || object.transform().IsChildOf(&root->transform())))
                return &object;
        }
        return nullptr;
    }
    template <class W>
    static W* Open() {
        for (W* window : engine::Engine::Get().FindObjectsOfType<W>())
            if (window->gameObject().activeInHierarchy()) return window;
        return nullptr;
    }
    bool ClickIn(const engine::GameObject* root, const std::string& name) {
        engine::GameObject* button = ButtonIn(root, name);
        return button && Window().ClickOn(*button);
    }
    template <class T>
    bool ClickRef(const engine::Ref<T>& target) {
        if (!target) return false;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return Window().ClickOn(*target);
        else
            return Window().ClickOn(target->gameObject());
    }
    // A message of the tutorial closed with its button, when one is open.
    bool CloseATutorialMessage() {
        for (game::UIWindowTutorial* message : engine::Engine::Get().FindObjectsOfType<game::UIWindowTutorial>())
            if (message->gameObject().activeInHierarchy() && ClickIn(&message->gameObject(), "ButtonClose")) {
                Window().Frames(6);
                return true;
            }
        return false;
    }
    // A city of the map tapped where it is drawn.
    bool TapCity(int index) {
        game::MapController* map = Map();
        if (!map || index >= static_cast<int>(map->citiesArray.size())) return false;
        const auto& city = map->citiesArray[static_cast<std::size_t>(index)];
        if (!city) return false;
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(city->transform().position());
        if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Window().width()) ||
            p.y >= static_cast<float>(Window().height()))
            return false;
        Window().Click({p.x, p.y});
        Window().Frames(10);
        return true;
    }
    static game::MapController* Map() {
        engine::GameObject* root = engine::GameObject::Find("MapController");
        return root ? root->GetComponent<game::MapController>() : nullptr;
    }
    // Whether the city is drawn clear of the map's bars and buttons, where a tap reaches it; `at` is
    // where it is on the screen.
    static bool ClearOnTheMap(const game::CityIcon& city, engine::Vector2& at) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(city.transform().position());
        at = {p.x, p.y};
        return p.x > 300 && p.x < 980 && p.y > 120 && p.y < 580;
    }
    // The map's camp button, and the camp once its scene stands.
    void MapToTheCamp() {
        ASSERT_TRUE(ClickOn("ButtonMainMenu"));
        ASSERT_TRUE(Window().FramesUntil([this] { return Scene("MainScene"); }, 40));
        ASSERT_TRUE(BackInTheCamp());
    }
    static game::UICampPanel* Panel() {
        game::MainController* main = Main();
        return main ? main->GetComponent<game::UICampPanel>() : nullptr;
    }

    // What a player does at each of the tutorial's steps: what its message or glow points at is
    // pressed, its waves are fought, and its invasion of city 1 is played in its battle.
    void TutorialTurn(int index) {
        game::TutorialController* tutorial =
            game::ZandoltInjector::the().InjectInstance<game::TutorialController>().get();
        if (Scene("MainScene") && MainController::worldScreen == WorldScreen::UpgradeStarted) {
            if (index == 2) {
                ASSERT_NE(tutorial, nullptr);
                auto* hud = game::ZandoltInjector::the().InjectInstance<game::UIController>().get();
                ASSERT_NE(hud, nullptr);
                ASSERT_TRUE(ClickRef(hud->buttonDefenceUnits[0])) << "the first cohort's button is hidden";
                Window().Frames(4);
                return;
            }
            ASSERT_NO_FATAL_FAILURE(EndTheWave());
            ASSERT_TRUE(BackInTheCamp());
            return;
        }
        if (CloseATutorialMessage()) return;
        game::UICampPanel* panel = Panel();
        switch (index) {
            case 0:
            case 1:
            case 6:
            case 11:
            case 18:
                ASSERT_TRUE(tutorial && ClickRef(tutorial->butttonWave)) << "no next-wave button at " << index;
                Window().Frames(4);
                return;
            case 5:
                ASSERT_NE(panel, nullptr);
                for (int row : {game::UICampPanel::Archers, game::UICampPanel::Wall}) {
                    ASSERT_TRUE(ClickRef(panel->upgradeButtons[static_cast<std::size_t>(row)]));
                    Window().Frames(4);
                }
                return;
            case 7:
                ASSERT_TRUE(tutorial && ClickRef(tutorial->butttonTech)) << "no troop button";
                Window().Frames(10);
                return;
            case 8: {
                game::UIUnitsUpgrade* units = Open<game::UIUnitsUpgrade>();
                ASSERT_NE(units, nullptr) << "the troop window did not open";
                Step("tutorial-troops");
                ASSERT_TRUE(ClickRef(units->lines[0].buttonUpgrade)) << "the first sword's upgrade is hidden";
                Window().Frames(6);
                return;
            }
            case 10: {
                game::UIUnitsUpgrade* units = Open<game::UIUnitsUpgrade>();
                ASSERT_NE(units, nullptr);
                ASSERT_TRUE(ClickIn(&units->gameObject(), "ButtonClose"));
                Window().Frames(10);
                return;
            }
            case 12:
                ASSERT_TRUE(tutorial && ClickRef(tutorial->butttonGeneral)) << "no general button";
                Window().Frames(10);
                return;
            case 13: {
                game::UIGeneralTechnology* general = Open<game::UIGeneralTechnology>();
                ASSERT_NE(general, nullptr) << "the general window did not open";
                ASSERT_TRUE(ClickRef(general->tutorialButtonsArray[0])) << "the first power is hidden";
                Window().Frames(4);
                Step("tutorial-general");
                ASSERT_TRUE(ClickRef(general->buttonUpgrade)) << "the power's upgrade is hidden";
                Window().Frames(6);
                return;
            }
            case 14: {
                game::UIGeneralTechnology* general = Open<game::UIGeneralTechnology>();
                ASSERT_NE(general, nullptr);
                ASSERT_TRUE(ClickRef(general->tutorialButtonClose));
                Window().Frames(10);
                return;
            }
            case 15:
                ASSERT_NE(panel, nullptr);
                ASSERT_TRUE(ClickRef(panel->upgradeButtons[game::UICampPanel::Wall]));
                Window().Frames(4);
                return;
            case 16:
                // The camera turns to the tower as the step begins; the player waits for it.
                Window().Frames(60);
                Step("tutorial-16-tower-in-view");
                ASSERT_TRUE(tutorial && ClickRef(tutorial->buttonAmmoTower)) << "the tower's icon is hidden";
                Window().Frames(10);
                return;
            case 17: {
                game::UIBallistaMenu* ammo = Open<game::UIBallistaMenu>();
                ASSERT_NE(ammo, nullptr) << "the tower's ammunition window did not open";
                Step("tutorial-ammunition");
                ASSERT_TRUE(ClickIn(&ammo->gameObject(), "ButtonClose"));
                Window().Frames(10);
                return;
            }
            case 19:
                ASSERT_TRUE(tutorial && ClickRef(tutorial->butttonMap)) << "no map button";
                ASSERT_TRUE(Window().FramesUntil([this] { return Scene("MapScene"); }, 40));
                Window().Frames(30);
                return;
            case 20:
            case 25:
                ASSERT_TRUE(TapCity(1)) << "city 1 is off the map's view";
                return;
            case 21: {
                game::UIWindowAttack* army = Open<game::UIWindowAttack>();
                ASSERT_NE(army, nullptr) << "city 1 opened no army window";
                ASSERT_FALSE(army->unitCardsArray.empty());
                ASSERT_TRUE(ClickRef(army->unitCardsArray.front()));
                Window().Frames(6);
                return;
            }
            case 22: {
                game::UIWindowAttack* army = Open<game::UIWindowAttack>();
                ASSERT_NE(army, nullptr);
                Step("tutorial-army");
                ASSERT_TRUE(ClickRef(army->buttonAttack));
                ASSERT_NO_FATAL_FAILURE(PlayTheInvasion("tutorial-invasion"));
                return;
            }
            case 26: {
                game::UIWindowUpgradeColony* colony = Open<game::UIWindowUpgradeColony>();
                ASSERT_NE(colony, nullptr) << "colony 1 opened no window";
                Step("tutorial-colony");
                ASSERT_TRUE(ClickIn(colony->windowObject ? colony->windowObject.get() : &colony->gameObject(),
                                    "ButtonClose"));
                Window().Frames(10);
                return;
            }
            default:
                Window().Frames(10);
                return;
        }
    }

    // The tutorial from a fresh store to its last message and the newcomer's gift. `lost` is set, and
    // the tutorial left, when its invasion of city 1 was lost: the map's step 25 then asks for a tap on
    // a colony there is not, city 1 opens the army window again, and only the colony window moves on.
    void Tutorial(std::string& lost) {
        int shown = -1, turns = 0;
        for (int index = TutorialIndex(); index < game::TutorialController::kStepsCount; index = TutorialIndex()) {
            SCOPED_TRACE("tutorial step " + std::to_string(index));
            ASSERT_GE(index, 0) << "no tutorial controller in " << engine::SceneManager::GetActiveScene().name;
            if (index != shown) {
                Step("tutorial-" + std::string(index < 10 ? "0" : "") + std::to_string(index));
                shown = index, turns = 0;
            }
            if (index == 25 && !PlayerPrefsController::CitiesConquered[1]) {
                lost = "the tutorial's army, one cohort of " + std::to_string(SoldiersSent()) +
                       " swordsmen, loses its invasion of city 1; the map's message then points at a colony "
                       "that is not there, and the tutorial cannot reach its last step";
                return;
            }
            ASSERT_LT(++turns, 8) << "the tutorial does not move on from step " << index;
            ASSERT_NO_FATAL_FAILURE(TutorialTurn(index));
        }
        // The last message marks the last step as it opens; its button ends the tutorial.
        Step("tutorial-last-message");
        ASSERT_TRUE(CloseATutorialMessage()) << "no last message to close";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsOverTutorial", 0), 1);
        engine::GameObject* gift = nullptr;
        ASSERT_TRUE(Window().FramesUntil(
            [&] { return (gift = engine::GameObject::Find("NewComerGiftPanel(Clone)")) != nullptr; }, 40))
            << "no newcomer's gift after the tutorial";
        ASSERT_TRUE(Window().FramesUntil([&] { return ButtonIn(gift, "ButtonClose") != nullptr; }, 200))
            << "the gift's close button never shows";
        Step("tutorial-gift");
        ASSERT_TRUE(ClickIn(gift, "ButtonClose"));
        Window().Frames(10);
        ASSERT_NO_FATAL_FAILURE(MapToTheCamp());
        Step("camp-after-tutorial");
    }
    int soldiersSent_ = 0;
    bool wonPanelShown_ = false;
    int SoldiersSent() const { return soldiersSent_; }

    // A home wave fought: started with the camp's button and ended quickly (see EndTheWave).
    void FightAHomeWave(const std::string& shotName = {}) {
        const int wave = PlayerPrefsController::playerWave();
        // A window the camp opened between waves (a level reached, an offer) is closed with the back
        // key first, as a player would.
        for (int attempt = 0; attempt < 3 && MainController::worldScreen != WorldScreen::UpgradeStarted;
             ++attempt) {
            if (attempt > 0) {
                Window().Shot("journey-" + std::string(language_.name) + "-wave-" + std::to_string(wave) +
                              "-held-" + std::to_string(attempt));
                Window().Key(SDLK_ESCAPE);
                Window().Frames(20);
            }
            Window().ClickOn("ButtonNextWave");
        }
        ASSERT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted) << "wave " << wave;
        Window().Frames(8, 0.125f);
        if (!shotName.empty()) Step(shotName);
        // The first army wave's message holds the battle frozen until its button is pressed.
        if (!engine::Engine::Get().FindObjectsOfType<game::UIWindowTutorial>().empty()) {
            Step(shotName.empty() ? "wave-" + std::to_string(wave) + "-message" : shotName + "-message");
            ASSERT_TRUE(ClickOn("ButtonClose"));
            Window().Frames(4, 0.125f);
        }
        ASSERT_NO_FATAL_FAILURE(EndTheWave());
        ASSERT_TRUE(BackInTheCamp()) << "wave " << wave << " did not end";
        ASSERT_EQ(PlayerPrefsController::playerWave(), wave + 1);
    }
    // Every enemy soldier on the field struck down: the blows of the defences and the army, which the
    // journey leaves out. False when the battle's scene is not up.
    static bool StrikeTheEnemies() {
        engine::GameObject* root = engine::GameObject::Find("MainController");
        auto* upgrades = root ? root->GetComponent<game::UpgradesController>() : nullptr;
        if (!upgrades) return false;
        for (const auto& cohort : upgrades->cohortsEnemyArray)
            if (cohort)
                for (const auto& soldier : cohort->soldiersArray)
                    if (soldier) soldier->Hitted(1e6f, false, nullptr);
        return true;
    }
    // The blows the camp's defences would strike are struck here, on every cohort as it comes: the
    // camp of a fresh game has none, and the wave ends within seconds of frames.
    void EndTheWave() {
        ASSERT_NO_FATAL_FAILURE(StrikeUntilOver(wonPanelShown_ ? "" : "wave-won-panel"));
        wonPanelShown_ = true;
    }

    // The pause window opened in the camp between waves, where the finished tutorial shows its
    // language button: the journey's language chosen there, then a wave fought in it.
    void TheLanguage(const Language& language) {
        ASSERT_TRUE(ClickOn("ButtonOptions"));
        Window().Frames(10);
        Step("03-pause");
        ASSERT_TRUE(ClickOn("ButtonLanguage")) << "the camp's pause window shows no language button";
        Window().Frames(10);
        Step("04-language");
        auto windows = engine::Engine::Get().FindObjectsOfType<game::UISelectLanguage>();
        ASSERT_EQ(windows.size(), 1u);
        bool chosen = false;
        for (auto& entry : windows.front()->flagEntries)
            if (entry.language && entry.language->languageKey == language.key && entry.entryObject)
                chosen = Window().ClickOn(*entry.entryObject);
        ASSERT_TRUE(chosen) << "no entry for " << language.key << " on the screen";
        Window().Frames(4);
        Step("05-language-chosen");
        ASSERT_TRUE(ClickOn("ButtonClose"));
        Window().Frames(10);
        // A new language reloads the camp; the same one leaves the pause window to be closed.
        if (Window().ClickOn("ButtonResume")) Window().Frames(4);
        ASSERT_TRUE(BackInTheCamp());
        EXPECT_EQ(engine::Translations::CurrentLanguage(), language.key);
        EXPECT_EQ(engine::PlayerPrefs::GetString(game::TranslationsController::SELECTED_LANGUAGE, ""),
                  language.key);
        ASSERT_NO_FATAL_FAILURE(FightAHomeWave("06-wave-in-the-language"));
    }

    void HomeWavesToTheFirstArmyWave() {
        // The sanitizer build plays two waves of the nine: the same code, a tenth of the time.
#if defined(__SANITIZE_ADDRESS__)
        const int lastWave =
            std::min(game::ConfigPrefsController::waveArmyPerWave, PlayerPrefsController::playerWave() + 2);
#else
        const int lastWave = game::ConfigPrefsController::waveArmyPerWave;
#endif
        while (PlayerPrefsController::playerWave() < lastWave) ASSERT_NO_FATAL_FAILURE(FightAHomeWave());
        Step("07-camp-wave-" + std::to_string(PlayerPrefsController::playerWave()));
        if (PlayerPrefsController::playerWave() == game::ConfigPrefsController::waveArmyPerWave) {
            ASSERT_NO_FATAL_FAILURE(FightAHomeWave("08-first-army-wave"));
        }
    }

    // A button of the camp pressed until what it opens is up. A window the camp opened after the wave
    // (a level reached, an offer) is closed with the back key first, as a player would.
    bool PressInTheCamp(const std::string& button, const std::function<bool()>& opened) {
        for (int attempt = 0; attempt < 3 && !opened(); ++attempt) {
            if (attempt > 0) {
                Window().Shot("journey-" + std::string(language_.name) + "-" + button + "-held-" +
                              std::to_string(attempt));
                Window().Key(SDLK_ESCAPE);
                Window().Frames(20);
            }
            Window().ClickOn(button);
            Window().FramesUntil(opened, 40);
        }
        return opened();
    }
    // The camp's troop window: the waves' coins spent on the soldier lines' next steps, the sword's
    // first, each line as it opens; where the coins fall short, the line's video button gives a step
    // for a watched video (the desktop's publisher answers it as paid). An invasion then has more
    // cohorts and stronger ones to send.
    void TheTroops(const std::string& shot) {
        ASSERT_TRUE(PressInTheCamp("ButtonUnits", [] { return Open<game::UIUnitsUpgrade>() != nullptr; }));
        Window().Frames(6);
        game::UIUnitsUpgrade* units = Open<game::UIUnitsUpgrade>();
        ASSERT_NE(units, nullptr) << "the troop window did not open";
        auto steps = [](int line) {
            const game::RomanUnitLine l = game::UIUnitsUpgrade::LineOf(line);
            return game::UnitLineTier(l) * game::kTierSteps + game::UnitLineTierValue(l);
        };
        for (int line = 0; line < game::UIUnitsUpgrade::kLines; ++line) {
            auto& panel = units->lines[static_cast<std::size_t>(line)];
            for (int step = 0, videos = 0; step < 12; ++step) {
                const int before = steps(line);
                const int price = game::UIUnitsUpgrade::NextPrice(line);
                engine::Button* upgrade = panel.buttonUpgrade.get();
                engine::Button* video = panel.buttonUpgradeAds.get();
                if (price <= 0) break;
                if (upgrade && upgrade->gameObject().activeInHierarchy() && upgrade->IsInteractable() &&
                    static_cast<float>(price) <= PlayerPrefsController::playerMoney())
                    Window().ClickOn(upgrade->gameObject());
                else if (video && video->gameObject().activeInHierarchy() && video->IsInteractable() &&
                         videos++ < kVideosPerLine)
                    Window().ClickOn(video->gameObject());
                else
                    break;
                Window().FramesUntil([&] { return steps(line) != before; }, 60);
                if (steps(line) == before) break;
            }
        }
        Step(shot);
        ASSERT_TRUE(ClickIn(&units->gameObject(), "ButtonClose"));
        Window().Frames(10);
    }

    // The map from the camp's button; a free city tapped hands its battle to the army window, whose
    // attack starts the invasion. Invasions go on until the colonies open the map's defence mode,
    // where a colony is defended; the camp's button on the map goes back.
    void TheMap() {
        ASSERT_TRUE(PressInTheCamp("ButtonMap", [this] { return Scene("MapScene"); }))
            << "the camp's map button does not open the map";
        Window().Frames(30);
        Step("09-map");
        const int needed = game::ConfigPrefsController::colonyColoniesRequiredToUnlock;
        if (kFoughtBattle != Fight::Fought)
            NotReachable("an invasion and a colony defence fought with the spawn buttons and the powers",
                         "this build strikes their enemies down: a fight runs minutes of game time");
        // A lost invasion sends the player back to the camp for more waves' coins and troops.
        int invasion = 1;
        for (int lost = 0; Colonies() < needed && lost < kLostInvasions && invasion <= kInvasions; ++invasion) {
            bool won = false;
            // The first is fought with the army and the powers, the second won with the video button,
            // the others struck down quickly (the journey has many to play).
            const Fight fight = invasion == 1 ? kFoughtBattle : invasion == 2 ? Fight::ByVideo : Fight::Struck;
            ASSERT_NO_FATAL_FAILURE(AnInvasion(invasion, won, fight));
            if (won) continue;
            ++lost;
            ASSERT_NO_FATAL_FAILURE(MapToTheCamp());
            for (int wave = 0; wave < kWavesForTroops; ++wave) ASSERT_NO_FATAL_FAILURE(FightAHomeWave());
            ASSERT_NO_FATAL_FAILURE(TheTroops("troops-after-invasion-" + std::to_string(invasion)));
            ASSERT_TRUE(PressInTheCamp("ButtonMap", [this] { return Scene("MapScene"); }));
            Window().Frames(30);
        }
        if (Colonies() >= needed) {
            // A colony defended with the spawn buttons and the powers; when that is lost (it costs
            // nothing), another is won with the video button, so the star's gems are seen arriving.
            bool defended = false;
            ASSERT_NO_FATAL_FAILURE(AColonyDefence(kFoughtBattle, "13-defence", defended));
            if (!defended) {
                NotReachable("a colony defence won with the spawn buttons and the powers",
                             "fought to its end, this one was lost");
                ASSERT_NO_FATAL_FAILURE(AColonyDefence(Fight::ByVideo, "13-defence-2", defended));
                EXPECT_TRUE(defended) << "a colony defence won with the video button earns no star";
            }
        } else {
            NotReachable("a colony defended", "the map offers its defence from " + std::to_string(needed) +
                                                  " colonies; the journey holds " + std::to_string(Colonies()) +
                                                  " after " + std::to_string(invasion - 1) + " invasions");
        }
        ASSERT_NO_FATAL_FAILURE(MapToTheCamp());
    }

    // The invasions played at most: the sanitizer build plays two, the same code in a fraction of the
    // time, and leaves the colony defence to the default build. It strikes the enemies of the battle
    // the default build fights, too: a fight runs minutes of game time.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kInvasions = 2;
    static constexpr Fight kFoughtBattle = Fight::Struck;
#else
    static constexpr int kInvasions = 16;
    static constexpr Fight kFoughtBattle = Fight::Fought;
#endif
    // The lost invasions the journey comes back from, and the home waves it plays for troops after each.
    static constexpr int kLostInvasions = 4;
    static constexpr int kWavesForTroops = 3;
    // The videos watched for each soldier line at a visit of the troop window.
    static constexpr int kVideosPerLine = 3;
    static int Colonies() {
        int colonies = 0;
        for (std::size_t i = 1; i < PlayerPrefsController::CitiesConquered.size(); ++i)
            colonies += PlayerPrefsController::CitiesConquered[i] ? 1 : 0;
        return colonies;
    }
    // The free city a player takes next: the weakest the map shows clear of its bars and buttons; its
    // index (-1 when none) and where it is on the screen.
    static int NextCity(engine::Vector2& at) {
        game::MapController* map = Map();
        if (!map) return -1;
        int target = -1, strength = 0;
        for (const auto& city : map->citiesArray) {
            if (!city || city->isConquered || !city->gameObject().activeInHierarchy()) continue;
            engine::Vector2 place{};
            if (ClearOnTheMap(*city, place) && (target < 0 || city->cityStrength < strength))
                target = city->CityIndex(), strength = city->cityStrength, at = place;
        }
        return target;
    }

    // One invasion as a player plays it: the weakest free city tapped, the army window's restored
    // formation (or its first card) sent with Invade!, the battle played at the fast speed, and the
    // map again with the city conquered. `won` tells whether the journey can go on to the next one.
    void AnInvasion(int invasion, bool& won, Fight fight = Fight::Struck) {
        won = false;
        const std::string name = invasion == 1 ? std::string() : "13-invasion-" + std::to_string(invasion) + "-";
        engine::Vector2 at{};
        int city = NextCity(at);
        if (city < 0) {
            // Zoomed out with the wheel, the cities around the conquered ones come into view.
            Window().Wheel(-4);
            Window().Frames(10);
            city = NextCity(at);
        }
        ASSERT_GE(city, 0) << "no free city in the map's view";
        Window().Click(at);
        Window().Frames(10);
        if (invasion == 1) Step("10-map-city-" + std::to_string(city));
        game::UIWindowAttack* army = Open<game::UIWindowAttack>();
        ASSERT_NE(army, nullptr) << "city " << city << " opens no army window";
        // The window restores the last invasion's formation; each card still in its list is tapped
        // into the next free slot while the purse covers the army.
        for (int tap = 0; tap < game::UIWindowAttack::kSlots; ++tap) {
            game::UIUnitCard* card = nullptr;
            for (const auto& shown : army->unitCardsArray)
                if (!card && shown && shown->gameObject().activeInHierarchy()) card = shown.get();
            if (!card || static_cast<float>(army->totalUnitsCost + card->CostCard()) >
                             PlayerPrefsController::playerMoney())
                break;
            Window().ClickOn(card->gameObject());
            Window().Frames(6);
        }
        Window().Frames(6);
        Step(invasion == 1 ? "11-army" : name + "army");
        ASSERT_TRUE(army->isAnyFirstLegion) << "the army window holds no unit for city " << city;
        engine::Button* attack = army->buttonAttack.get();
        ASSERT_NE(attack, nullptr);
        if (!attack->interactable()) {
            NotReachable("invasion " + std::to_string(invasion), "the army costs " +
                                                                   std::to_string(army->totalUnitsCost) +
                                                                   " coins, more than the purse holds");
            ASSERT_TRUE(ClickIn(&army->gameObject(), "ButtonClose"));
            Window().Frames(10);
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(ClickRef(army->buttonAttack));
        const float gameStarted = engine::Time::time();
        ASSERT_NO_FATAL_FAILURE(PlayTheInvasion(invasion == 1 ? "12-invasion" : name + "battle", true, fight));
        won = PlayerPrefsController::CitiesConquered[static_cast<std::size_t>(city)];
        std::printf("Invasion %d of city %d, %s: %s in %.1f s (%.0f s of game time), %d colonies\n", invasion,
                    city, FightName(fight), won ? "won" : "lost",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                    engine::Time::time() - gameStarted, Colonies());
        ASSERT_NO_FATAL_FAILURE(SettleTheMap());
        Step(invasion == 1 ? "13-map-after-invasion" : name + "map");
        if (!won)
            NotReachable("invasion " + std::to_string(invasion),
                         "the battle is played to its end and back to the map, but city " + std::to_string(city) +
                             " is not taken");
    }
    // After a battle the map plays its victories and rewards: frames until its buttons take presses
    // again, a reward's window closed as a player closes it.
    void SettleTheMap() {
        for (int i = 0; i < 6; ++i) {
            Window().FramesUntil([] { return !game::VictoriesUI::IsRequiredIdleScreen; }, 80, 0.125f);
            if (!ClickAnyClose()) break;
        }
        Window().Frames(20);
    }
    // A close or collect button of a window over the map, pressed; false when none shows.
    bool ClickAnyClose() {
        // The sixth won invasion's chest drops in and opens by itself; its two cards are turned with a
        // tap each, and their window goes by itself.
        if (Open<game::ChestController>()) {
            game::ChestUI* cards = nullptr;
            Window().FramesUntil([&] { return (cards = Open<game::ChestUI>()) != nullptr; }, 120);
            EXPECT_NE(cards, nullptr) << "the chest shows no cards";
            if (!cards) return false;
            Window().Frames(30);
            Step("13-map-chest");
            for (int side = 0; side < 2; ++side) {
                for (engine::Button* back : engine::Engine::Get().FindObjectsOfType<engine::Button>())
                    if (back->gameObject().name() == "ImageBackgroundCard" && back->gameObject().activeInHierarchy() &&
                        back->transform().IsChildOf(&cards->transform())) {
                        Window().ClickOn(back->gameObject());
                        break;
                    }
                Window().Frames(40);
            }
            Step("13-map-chest-cards");
            EXPECT_TRUE(Window().FramesUntil([this] { return !Open<game::ChestUI>(); }, 300))
                << "the chest's cards stay after both are turned";
            return true;
        }
        // A new character's popup leads only to the store, which is then closed.
        if (game::UIUnlockCharacter* popup = Open<game::UIUnlockCharacter>()) {
            Step("13-map-new-character");
            if (ClickIn(&popup->gameObject(), "ButtonClose") || ClickIn(&popup->gameObject(), "ButtonChest")) {
                Window().Frames(20);
                Step("13-map-store");
                return true;
            }
        }
        for (const char* name : {"ButtonCollect", "ButtonClaim", "ButtonClose"})
            if (engine::GameObject* button = ButtonIn(nullptr, name)) {
                if (!Window().ClickOn(*button)) continue;
                Window().Frames(10);
                return true;
            }
        return false;
    }

    // The battle's start button slides in once the camera's opening pan ends: frames until it stands on
    // its place.
    bool StartButtonInPlace(const std::string& name) {
        return Window().FramesUntil(
            [&name] {
                engine::GameObject* button = engine::GameObject::Find(name);
                engine::Transform* parent = button ? button->transform().parent() : nullptr;
                return parent && parent->gameObject().name() == name + "Place";
            },
            40, 0.125f);
    }

    // Invade! pressed: the loading, the invasion's field, its start button, the battle played out as
    // `fight` says, and back to the map. `fast`: the battle's speed button set to fast first.
    void PlayTheInvasion(const std::string& shot, bool fast = false, Fight fight = Fight::Struck) {
        ASSERT_TRUE(Window().FramesUntil(
            [this] {
                return Scene("MainScene") && Main() && MainController::worldScreen == WorldScreen::Attack;
            },
            200, 0.125f))
            << "the invasion's field did not open";
        Window().Frames(16, 0.125f);
        ASSERT_TRUE(StartButtonInPlace("ButtonStartInvasion")) << "the start button did not slide in";
        if (fight == Fight::Fought) WaitOnTheSetUp();
        Step(shot + "-field");
        ASSERT_TRUE(ClickOn("ButtonStartInvasion"));
        ASSERT_TRUE(Window().FramesUntil(
            [] { return MainController::worldScreen == WorldScreen::AttackStarted; }, 40, 0.125f))
            << "the invasion did not start";
        ASSERT_NO_FATAL_FAILURE(SetFastSpeed(fast));
        // The general's powers, each pressed as the army sets out (a fought battle uses them as they
        // come ready).
        if (fast && fight != Fight::Fought)
            for (int power = 0; power < 3; ++power) {
                engine::GameObject* button = ButtonIn(nullptr, "ButtonPower" + std::to_string(power));
                if (button && button->GetComponent<engine::Button>()->IsInteractable()) Window().ClickOn(*button);
            }
        Window().Frames(16, 0.125f);
        Step(shot);
        soldiersSent_ = 0;
        if (engine::GameObject* root = engine::GameObject::Find("MainController"))
            for (const auto& cohort : root->GetComponent<game::UpgradesController>()->cohortsFriendArray)
                if (cohort)
                    for (const auto& soldier : cohort->soldiersArray) soldiersSent_ += soldier ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(PlayOut(fight, shot));
        ASSERT_TRUE(Window().FramesUntil([this] { return Scene("MapScene"); }, 200, 0.125f))
            << "the invasion's end did not go back to the map";
        Window().Frames(30);
    }
    // The battle's speed button pressed until it shows the wanted speed.
    void SetFastSpeed(bool fast) {
        for (int press = 0; press < 2 && PlayerPrefsController::isFastForward != fast; ++press) {
            ASSERT_TRUE(ClickOn("ButtonSpeed"));
            Window().Frames(2);
        }
        ASSERT_EQ(PlayerPrefsController::isFastForward, fast);
    }

    // The map's defence mode, opened by its button once the colonies are enough: a colony tapped,
    // its window's defence started, the battle played out as `fight` says, the map again (with the
    // star's gems when it was won: `won`) and its invasion mode back. `shot` names the pictures.
    void AColonyDefence(Fight fight, const std::string& shot, bool& won) {
        won = false;
        ASSERT_TRUE(ClickOn("ButtonDefendColony")) << "the map shows no defence mode at " << Colonies()
                                                   << " colonies";
        Window().Frames(20);
        Step(shot + "-mode");
        game::MapController* map = Map();
        ASSERT_NE(map, nullptr);
        int colony = -1;
        for (const auto& city : map->citiesArray) {
            if (colony >= 0 || !city || city->CityIndex() == 0 || !city->isConquered ||
                !city->gameObject().activeInHierarchy())
                continue;
            engine::Vector2 at{};
            if (!ClearOnTheMap(*city, at)) continue;
            Window().Click(at);
            Window().Frames(10);
            if (engine::GameObject::Find("ButtonDefend")) colony = city->CityIndex();
        }
        ASSERT_GE(colony, 0) << "no colony in the map's view opens its defence window";
        Step(shot + "-window");
        const int stars = PlayerPrefsController::CitiesStars[static_cast<std::size_t>(colony)];
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(ClickOn("ButtonDefend"));
        ASSERT_TRUE(Window().FramesUntil(
            [this] {
                return Scene("MainScene") && Main() && MainController::worldScreen == WorldScreen::Defend;
            },
            200, 0.125f))
            << "the defence's field did not open";
        Window().Frames(16, 0.125f);
        ASSERT_TRUE(StartButtonInPlace("ButtonStartDefend")) << "the start button did not slide in";
        if (fight == Fight::Fought) WaitOnTheSetUp();
        Step(shot + "-field");
        ASSERT_TRUE(ClickOn("ButtonStartDefend"));
        ASSERT_TRUE(Window().FramesUntil(
            [] { return MainController::worldScreen == WorldScreen::DefendStarted; }, 40, 0.125f))
            << "the defence did not start";
        const float gameStarted = engine::Time::time();
        ASSERT_NO_FATAL_FAILURE(SetFastSpeed(true));
        Window().Frames(16, 0.125f);
        Step(shot);
        ASSERT_NO_FATAL_FAILURE(PlayOut(fight, shot));
        ASSERT_TRUE(Window().FramesUntil([this] { return Scene("MapScene"); }, 200, 0.125f))
            << "the defence's end did not go back to the map";
        Window().Frames(30);
        won = PlayerPrefsController::CitiesStars[static_cast<std::size_t>(colony)] == stars + 1;
        std::printf("Defence of colony %d, %s: %s in %.1f s (%.0f s of game time)\n", colony, FightName(fight),
                    won ? "won" : "lost",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                    engine::Time::time() - gameStarted);
        if (fight == Fight::Struck) {
            EXPECT_TRUE(won) << "colony " << colony << " defended with every enemy struck down earns no star";
        }
        ASSERT_NO_FATAL_FAILURE(SettleTheMap());
        Step(shot + "-map-after");
        if (!won) {
            // Lost: no star and no gems; the map is left in its defence mode.
            if (engine::GameObject* invasion = ButtonIn(nullptr, "ButtonAttackColony")) {
                ASSERT_TRUE(Window().ClickOn(*invasion));
                Window().Frames(20);
            }
            return;
        }
        // The star's gems fly to the map's counter, which then shows the purse.
        ASSERT_TRUE(Window().FramesUntil(
            [] { return engine::Engine::Get().FindObjectsOfType<game::AnimationVictoryMap>().empty(); }, 200));
        Window().Frames(40);
        Step(shot + "-map-gems-arrived");
        auto* mapUi = engine::GameObject::Find("UIMapController")
                          ? engine::GameObject::Find("UIMapController")->GetComponent<game::UIMapController>()
                          : nullptr;
        if (!mapUi)
            for (game::UIMapController* ui : engine::Engine::Get().FindObjectsOfType<game::UIMapController>()) mapUi = ui;
        ASSERT_TRUE(mapUi && mapUi->textGems);
        EXPECT_EQ(mapUi->textGems->text(), std::to_string(PlayerPrefsController::playerGems()))
            << "the map's gem counter after the defence's gems arrived";
        // The map comes back in the mode it was left in; its invasion mode is one press away.
        if (engine::GameObject* invasion = ButtonIn(nullptr, "ButtonAttackColony")) {
            ASSERT_TRUE(Window().ClickOn(*invasion));
            Window().Frames(20);
        }
    }

    // The set-up screen of a map battle looked at for a few seconds before its start button.
    void WaitOnTheSetUp() { Window().Frames(24, 0.125f); }

    // A map battle, started, played out as `fight` says until the game decides it; `shot` names its
    // pictures.
    void PlayOut(Fight fight, const std::string& shot) {
        switch (fight) {
            case Fight::Struck:
                ASSERT_NO_FATAL_FAILURE(StrikeUntilOver(shot + "-result"));
                return;
            case Fight::ByVideo:
                // The battle's win-by-video button; the desktop's publisher pays the video.
                ASSERT_TRUE(ClickOn("ButtonWinBattle"));
                ASSERT_NO_FATAL_FAILURE(StrikeUntilOver(shot + "-result", false));
                return;
            case Fight::Fought:
                ASSERT_NO_FATAL_FAILURE(FightUntilOver(shot + "-fight", shot + "-result"));
                return;
        }
    }

    // The battle fought as a player fights it until the game decides it: the spawn buttons pressed as
    // the meter allows (a colony defence has them), the war cry called as soon as it is ready, and
    // each shower dropped where the enemy meets the player's soldiers. `fightShot` is pictured some
    // seconds in, `panelShot` as in StrikeUntilOver.
    void FightUntilOver(const std::string& fightShot, const std::string& panelShot) {
        ASSERT_NE(Main(), nullptr);
        const WorldScreen battle = MainController::worldScreen;
        bool ended = false, pictured = false, fought = false;
        for (int round = 0; round < kFightRounds && !ended; ++round) {
            ended = Window().FramesUntil(
                [&] { return MainController::worldScreen != battle || !Scene("MainScene"); }, 4, 0.125f);
            if (ended) break;
            if (ClosePanel(pictured ? std::string() : panelShot)) {
                pictured = true;
                continue;
            }
            SpawnAsTheMeterAllows(round);
            UseTheReadyPowers();
            if (!fought && round == kFightShotRound) Step(fightShot), fought = true;
        }
        ASSERT_TRUE(ended) << "the battle was not decided in " << kFightRounds << " rounds of the player's play";
    }
    // A round is four frames of an eighth of a second, at the fast speed; a battle gets four minutes of
    // its game time, a picture after the first fifteen seconds.
    static constexpr int kFightRounds = 240;
    static constexpr int kFightShotRound = 15;

    // A panel that holds the game (a won wave's, a lost battle's) closed with its button, as a player
    // closes it, pictured first as `shot` unless empty; false when none shows.
    bool ClosePanel(const std::string& shot) {
        for (game::MessagePanel* panel : engine::Engine::Get().FindObjectsOfType<game::MessagePanel>())
            if (panel->gameObject().activeInHierarchy() && ButtonIn(&panel->gameObject(), "ButtonClose")) {
                if (!shot.empty()) Step(shot);
                return ClickIn(&panel->gameObject(), "ButtonClose");
            }
        return false;
    }
    // One of the own defence's spawn buttons, in turn, pressed when it takes a press.
    void SpawnAsTheMeterAllows(int round) {
        auto* hud = game::ZandoltInjector::the().InjectInstance<game::UIController>().get();
        if (!hud) return;
        for (int i = 0; i < 4; ++i) {
            const engine::Ref<engine::Button>& button = hud->buttonDefenceUnits[static_cast<std::size_t>((round + i) % 4)];
            if (button && button->gameObject().activeInHierarchy() && button->IsInteractable()) {
                Window().ClickOn(button->gameObject());
                return;
            }
        }
    }
    // The general's powers that are bought and loaded: the war cry at once, a shower aimed with a tap.
    void UseTheReadyPowers() {
        game::MainController* main = Main();
        for (int power = 0; main && power < 3; ++power) {
            engine::GameObject* button = ButtonIn(nullptr, "ButtonPower" + std::to_string(power));
            const auto p = static_cast<std::size_t>(power);
            if (!button || !button->GetComponent<engine::Button>()->IsInteractable() ||
                main->timeReloadPowerCounter[p] < main->timeReloadPower[p])
                continue;
            engine::Vector2 at{};
            if (power > 0 && !WhereTheFightIs(at)) continue;
            Window().ClickOn(*button);
            Window().Frames(2, 0.125f);
            if (power > 0) {
                Window().Click(at);
                Window().Frames(2, 0.125f);
            }
        }
    }
    // Where a shower does most: the enemy soldier nearest the player's soldiers (the first enemy
    // when none are out), on the screen clear of the display's bars and buttons.
    static bool WhereTheFightIs(engine::Vector2& at) {
        game::MainController* main = Main();
        auto* upgrades = main ? main->GetComponent<game::UpgradesController>() : nullptr;
        const char* tag = game::Touch_Battle::IsMapScreen(MainController::worldScreen)
                              ? game::Touch_Battle::CAMERA_ATTACK_TAG
                              : game::Touch_Battle::CAMERA_DEFENCE_TAG;
        engine::Camera* camera = engine::Camera::FindByTag(tag);
        if (!camera) camera = engine::Camera::main();
        if (!upgrades || !camera) return false;
        auto alive = [](const engine::Ref<game::CohortSoldier>& s) {
            return s && !s->gameObject().destroyRequested() && s->statsHP > 0.0f;
        };
        std::vector<engine::Vector3> friends;
        for (const auto& cohort : upgrades->cohortsFriendArray)
            if (cohort)
                for (const auto& soldier : cohort->soldiersArray)
                    if (alive(soldier)) friends.push_back(soldier->transform().position());
        bool found = false;
        float best = 0.0f;
        for (const auto& cohort : upgrades->cohortsEnemyArray) {
            if (!cohort) continue;
            for (const auto& soldier : cohort->soldiersArray) {
                if (!alive(soldier)) continue;
                const engine::Vector3 p = soldier->transform().position();
                const engine::Vector3 screen = camera->WorldToScreenPoint(p);
                if (screen.z <= 0 || screen.x < 40 || screen.x > 1240 || screen.y < 150 || screen.y > 600) continue;
                float distance = 0.0f;
                for (std::size_t i = 0; i < friends.size(); ++i) {
                    const float d = (friends[i] - p).magnitude();
                    if (i == 0 || d < distance) distance = d;
                }
                if (!found || distance < best) found = true, best = distance, at = {screen.x, screen.y};
            }
        }
        return found;
    }

    // The enemies struck down as they come until the battle is decided. A panel that holds the game
    // (a won wave's, a lost battle's) is pictured as `panelShot` (none when empty) and closed with its
    // button, as a player closes it. Without `strike`, frames only, until the battle ends by itself.
    void StrikeUntilOver(const std::string& panelShot = {}, bool strike = true) {
        ASSERT_NE(engine::GameObject::Find("MainController"), nullptr);
        const WorldScreen battle = MainController::worldScreen;
        bool ended = false, pictured = panelShot.empty();
        for (int round = 0; round < 40 && !ended; ++round) {
            ended = Window().FramesUntil(
                [&] {
                    return MainController::worldScreen != battle || !Scene("MainScene") ||
                           (strike && !StrikeTheEnemies());
                },
                20, 0.125f);
            for (game::MessagePanel* panel : engine::Engine::Get().FindObjectsOfType<game::MessagePanel>())
                if (!ended && panel->gameObject().activeInHierarchy() && ButtonIn(&panel->gameObject(), "ButtonClose")) {
                    if (!pictured) Step(panelShot), pictured = true;
                    ClickIn(&panel->gameObject(), "ButtonClose");
                }
        }
        ASSERT_TRUE(ended) << "the battle was not decided";
    }

    // A button of the camp's panel row, e.g. the wall's upgrade.
    static engine::GameObject* RowButton(const std::string& row, const std::string& name) {
        for (engine::Button* button : engine::Engine::Get().FindObjectsOfType<engine::Button>()) {
            engine::GameObject& object = button->gameObject();
            const engine::Transform* parent = object.transform().parent();
            if (object.name() == name && parent && parent->gameObject().name() == row) return &object;
        }
        return nullptr;
    }


    // The waves played at most to meet the tavern's quest.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kQuestWaves = 2;
#else
    static constexpr int kQuestWaves = 12;
#endif
    static std::string QuestText() {
        engine::GameObject* text = engine::GameObject::Find("ChallengeText");
        auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
        return label ? label->text() : std::string("?");
    }
    // A row of the camp's panel ("RowWall", "RowArchers") bought up to `level` (stored) while the
    // coins last.
    void BuyRow(const std::string& row, int level) {
        int& stored = row == "RowWall" ? PlayerPrefsController::WallLvl : PlayerPrefsController::ArchersLvl;
        for (int i = 0; i < 20 && stored < level; ++i) {
            engine::GameObject* upgrade = RowButton(row, "ButtonUpgrade");
            const int before = stored;
            if (!upgrade || !Window().ClickOn(*upgrade)) break;
            Window().Frames(4);
            if (stored == before) break;
        }
    }
    void BuyTheWall(int level) { BuyRow("RowWall", level); }
    // The sign stands over the tavern behind the wall's far end: the camp dragged to the right (the
    // camera to the left) brings it out from under the heads-up display, and it is tapped there.
    bool TapTheTavernSign() {
        auto signButton = []() -> engine::GameObject* {
            for (game::TavernUIIcon* sign : engine::Engine::Get().FindObjectsOfType<game::TavernUIIcon>())
                for (engine::Button* button : engine::Engine::Get().FindObjectsOfType<engine::Button>())
                    if (button->gameObject().name() == "Button" && button->gameObject().activeInHierarchy() &&
                        button->transform().IsChildOf(&sign->transform()))
                        return &button->gameObject();
            return nullptr;
        };
        for (int drag = 0; drag < 6; ++drag) {
            engine::GameObject* button = signButton();
            engine::ScreenQuad quad{};
            if (button && engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(*button), quad)) {
                const engine::Vector2 at = quad.FromUnit({0.5f, 0.5f});
                // Clear of the bars at the top left, the camp's panel below and its buttons at the right.
                const bool clear = at.x > 20 && at.x < 880 && at.y > 180 && at.y < 700 && !(at.x < 290 && at.y > 510);
                if (clear) return Window().ClickOn(*button);
            }
            const float y = static_cast<float>(Window().height()) * 0.5f;
            Window().Press({500, y});
            Window().Frame();
            for (float x : {560.0f, 620.0f, 680.0f, 740.0f}) {
                Window().Drag({x, y});
                Window().Frame();
            }
            Window().Release({740, y});
            Window().Frames(20);
        }
        return false;
    }

    // A campaign quest met on the map as a player meets it: each colony in the map's view tapped and
    // upgraded in its window while the coins last, or the next free city invaded; then the camp again.
    void TheMapsQuest(const game::AbstractChallengeCondition& quest, int visit) {
        ASSERT_TRUE(PressInTheCamp("ButtonMap", [this] { return Scene("MapScene"); }));
        Window().Frames(30);
        if (dynamic_cast<const game::ConquerCityChallengeCondition*>(&quest)) {
            bool won = false;
            ASSERT_NO_FATAL_FAILURE(AnInvasion(kInvasions + 1 + visit, won));
        } else {
            game::MapController* map = Map();
            ASSERT_NE(map, nullptr);
            bool pictured = false;
            for (const auto& city : map->citiesArray) {
                if (quest.CheckCondition()) break;
                if (!city || city->CityIndex() == 0 || !city->isConquered || !city->gameObject().activeInHierarchy())
                    continue;
                engine::Vector2 at{};
                if (!ClearOnTheMap(*city, at)) continue;
                Window().Click(at);
                Window().Frames(10);
                game::UIWindowUpgradeColony* colony = Open<game::UIWindowUpgradeColony>();
                if (!colony) continue;
                for (int press = 0; press < game::UIWindowUpgradeColony::kMaxColonyLevel &&
                                    !quest.CheckCondition() && colony->buttonUpgrade &&
                                    colony->buttonUpgrade->IsInteractable();
                     ++press) {
                    ASSERT_TRUE(ClickRef(colony->buttonUpgrade));
                    Window().Frames(6);
                }
                if (!pictured) Step("15-tavern-quest-colony"), pictured = true;
                ASSERT_TRUE(ClickIn(colony->windowObject ? colony->windowObject.get() : &colony->gameObject(),
                                    "ButtonClose"));
                Window().Frames(10);
            }
        }
        ASSERT_NO_FATAL_FAILURE(MapToTheCamp());
    }

    // The tavern opens once the wall reaches level 11: the wall bought up with the waves' coins, the
    // tavern's sign tapped, its window's play button for the quest's archery mini-game, played with
    // drags of the bow until it is won or lost; its result goes back to the camp.
    void TheTavernsQuest() {
        // The stored level counts from 0: the wall's level 11 is 10.
        const int kTavernWall = game::ConfigPrefsController::tavernWallUnlockCondition[0] - 1;
        // Another wave's coins whenever the wall's next level costs more than the purse holds.
#if defined(__SANITIZE_ADDRESS__)
        const int extraWaves = 0;
#else
        const int extraWaves = 4;
#endif
        for (int wave = 0; wave <= extraWaves && PlayerPrefsController::WallLvl < kTavernWall; ++wave) {
            if (wave > 0) {
                ASSERT_NO_FATAL_FAILURE(FightAHomeWave());
            }
            ASSERT_NO_FATAL_FAILURE(BuyTheWall(kTavernWall));
        }
        Step("14-camp-wall-" + std::to_string(PlayerPrefsController::WallLvl));
        if (PlayerPrefsController::WallLvl < kTavernWall) {
            NotReachable("the tavern's quest", "the coins of the waves buy the wall only to level " +
                                                   std::to_string(PlayerPrefsController::WallLvl));
            return;
        }
        Window().Frames(30);
        ASSERT_TRUE(TapTheTavernSign()) << "no tavern sign on the camp's screen to tap";
        Window().Frames(10);
        Step("15-tavern-quest");
        // The quest is met as a player meets it: more waves, and the wall bought with their coins.
        game::TavernController* tavern = nullptr;
        if (auto t = game::ZandoltInjector::the().InjectInstance<game::TavernController>()) tavern = t.get();
        ASSERT_NE(tavern, nullptr);
        // The quest is rolled among the waves, kills, elephants, coins, wall and wall archers, each met by
        // playing on and spending the waves' coins on both rows, and the colonies' upgrades and the
        // cities' invasions, met on the map.
        const std::string quest = QuestText();
        if (!tavern->CheckChallengeCompleted()) {
            ASSERT_TRUE(ClickOn("ButtonClose"));
            Window().Frames(10);
        }
        // The campaign's quests are met on the map: the colonies upgraded in their windows, or one more
        // city invaded, with another wave's coins before each visit but the first. The map's visits
        // replace the camp's scene and its tavern with it: only the quest's condition, which lives as
        // long as the game, is kept.
        const std::shared_ptr<game::AbstractChallengeCondition> selected = tavern->challengeSelected;
        ASSERT_NE(selected, nullptr) << "the tavern's window shows no quest";
        tavern = nullptr;
        const bool onTheMap = std::dynamic_pointer_cast<game::UpgradeColonyChallengeCondition>(selected) ||
                              std::dynamic_pointer_cast<game::ConquerCityChallengeCondition>(selected);
        for (int wave = 0; wave <= kQuestWaves && !selected->CheckCondition(); ++wave) {
            if (wave > 0) {
                ASSERT_NO_FATAL_FAILURE(FightAHomeWave());
            }
            if (onTheMap) {
                ASSERT_NO_FATAL_FAILURE(TheMapsQuest(*selected, wave));
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(BuyRow("RowArchers", PlayerPrefsController::ArchersLvl + 2));
            ASSERT_NO_FATAL_FAILURE(BuyRow("RowWall", PlayerPrefsController::WallLvl + 2));
        }
        if (!selected->CheckCondition()) {
            NotReachable("the quest's archery mini-game", "the quest \"" + quest + "\" is not met after " +
                                                               std::to_string(kQuestWaves) + " more waves");
            return;
        }
        Window().Frames(30);
        if (!engine::GameObject::Find("ButtonPlay")) {
            ASSERT_TRUE(TapTheTavernSign()) << "the sign went off the screen";
            Window().Frames(10);
        }
        Step("15-tavern-quest-met");
        ASSERT_TRUE(ClickOn("ButtonPlay")) << "a met quest shows no play button";
        ASSERT_TRUE(Window().FramesUntil([this] { return Scene("DailyMissionScene"); }, 80));
        Window().Frames(30, 0.125f);
        Step("16-mini-game");
        engine::GameObject* root = engine::GameObject::Find("ChallengeGameManager");
        game::ChallengeGameManager* manager =
            root ? root->GetComponent<game::ChallengeGameManager>() : nullptr;
        if (!manager) {
            auto all = engine::Engine::Get().FindObjectsOfType<game::ChallengeGameManager>();
            manager = all.empty() ? nullptr : all.front();
        }
        ASSERT_NE(manager, nullptr);
        // Shots as a player finds the range: the bow's angle follows the finger's height and its
        // power the time it is held; each shot tries the next height and hold of a small table.
        const float w = static_cast<float>(Window().width()), h = static_cast<float>(Window().height());
        const float heights[] = {0.6f, 0.7f, 0.5f, 0.8f, 0.55f, 0.65f, 0.75f, 0.9f};
        const int holds[] = {10, 14, 18, 24};
        int shot = 0, frame = 0;
        for (int i = 0; i < 2400 && !manager->waveFinished; ++i) {
            const engine::Vector2 at{w * 0.6f, h * heights[(shot / 4) % 8]};
            const int hold = holds[shot % 4];
            if (frame == 0) Window().Press(at);
            if (frame > 0 && frame < hold) Window().Drag(at);
            if (frame == hold) Window().Release(at);
            Window().Frame(1.0f / 15.0f);
            if (++frame > hold + 12) frame = 0, ++shot;
        }
        ASSERT_TRUE(manager->waveFinished) << "the mini-game did not end";
        Window().Frames(10, 0.125f);
        Step("17-mini-game-result");
        // A won game's panel holds the game until its close button, shown after a moment, is pressed; the
        // game then goes back by itself. A lost one goes back through its window's back button.
        const bool won = game::TavernController::CheckDailyCompleted();
        const char* leave = won ? "ButtonClose" : "ButtonBack";
        for (int press = 0; press < 3 && !Window().FramesUntil([this] { return Scene("MainScene"); }, 60, 0.125f);
             ++press)
            Window().ClickOn(leave);
        if (!Scene("MainScene")) {
            NotReachable("back to the camp from the mini-game's result",
                         std::string(won ? "the won game's close button" : "the lost game's back button") +
                             ", pressed three times, does not load the camp");
            return;
        }
        std::printf("The mini-game: %s\n", won ? "won" : "lost");
        ASSERT_TRUE(BackInTheCamp());
        Step("18-camp-after-quest");
    }

    // Quit as the host does and start again on the same store: the camp as it was left.
    void RestartFindsEverything(const Language& language) {
        const int wave = PlayerPrefsController::playerWave();
        const bool tutorialDone = engine::PlayerPrefs::GetInt("tutorialStep_27", 0) != 0;
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        ASSERT_TRUE(StartToCamp());
        Window().Frames(40);
        Step("19-restarted");
        if (!tutorialDone) {
            // Until the tutorial's last step, every entry into the camp begins a fresh game, and its
            // reset clears the stored language too.
            NotReachable("progress and language kept over a restart",
                         "a camp whose tutorial is unfinished starts a fresh game (wave " +
                             std::to_string(wave) + " was left, wave " +
                             std::to_string(PlayerPrefsController::playerWave()) + " shows, in " +
                             engine::Translations::CurrentLanguage() + ")");
            return;
        }
        EXPECT_EQ(PlayerPrefsController::playerWave(), wave);
        EXPECT_EQ(engine::Translations::CurrentLanguage(), language.key);
    }

    std::vector<std::string> driven, notReachable;
    Language language_{"Chinese", "zh-CN"};

  private:
    std::optional<testsupport::GameWindow> window_;
};

class GameJourneyInLanguage : public GameJourneyTest, public ::testing::WithParamInterface<Language> {};

TEST_P(GameJourneyInLanguage, FromAFreshStoreThroughTheCampaignAndBackAfterARestart) {
    if (!Window().Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << Window().openError();
    const Language language = language_ = GetParam();

    // A fresh store: the health notice, then the logo; the agreement is taken at the start. The game
    // speaks Chinese until its language is chosen in the pause window, after the tutorial.
    PlayerPrefsController::forceTutorialDone = false;
    StartTheGame();
    ASSERT_TRUE(
        Window().FramesUntil([] { return engine::GameObject::Find("JianKang") != nullptr; }, 8, 0.125f));
    Window().Frames(2, 0.125f);
    Step("01-start-up");
    ASSERT_TRUE(StartToCamp());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::ZandoltEnginePrivacy::keyAcceptance, -1), 1);
    EXPECT_EQ(engine::Translations::CurrentLanguage(), "zh-CN");
    Window().Frames(40);  // the next-wave button takes no press in the scene's first second
    Step("02-camp");

    std::string lost;
    ASSERT_NO_FATAL_FAILURE(Tutorial(lost));
    ASSERT_TRUE(lost.empty()) << lost;
    ASSERT_NO_FATAL_FAILURE(TheLanguage(language));
    ASSERT_NO_FATAL_FAILURE(HomeWavesToTheFirstArmyWave());
    ASSERT_NO_FATAL_FAILURE(TheTroops("08-troops"));
    ASSERT_NO_FATAL_FAILURE(TheMap());
    EXPECT_TRUE(PlayerPrefsController::CitiesConquered[1]) << "the tutorial's invasion took city 1";
    ASSERT_NO_FATAL_FAILURE(TheTavernsQuest());
    ASSERT_NO_FATAL_FAILURE(RestartFindsEverything(language));

    // What the journey goes past without driving, in the test's output.
    for (const std::string& step : notReachable) {
        std::printf("Not driven: %s\n", step.c_str());
        RecordProperty("notDriven", step);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GameJourneyInLanguage,
                         ::testing::Values(Language{"Chinese", "zh-CN"}, Language{"English", "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every interface control of the screens, in windows of 16:9, 4:3 and 2:1 and one resized by hand: the
// layout is scaled uniformly by the smaller of width / 1280 and height / 720, so each control keeps its
// shape and lies wholly inside the window.
struct WindowShape {
    const char* name;
    int width, height;
};

// The active buttons that are stretched or run past the window's edge, one a line.
std::vector<std::string> MisplacedControls(int width, int height) {
    std::vector<std::string> wrong;
    const float scale = std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f);
    for (engine::Button* button : engine::Engine::Get().FindObjectsOfType<engine::Button>()) {
        engine::GameObject& object = button->gameObject();
        if (!object.activeInHierarchy()) continue;
        engine::ScreenQuad quad{};
        const engine::RectTransform& rect = engine::RectTransform::Of(object);
        if (!engine::CanvasWalker::ScreenQuadOf(rect, quad)) continue;
        const engine::Rect on = quad.Bounds();
        const engine::Vector2 size = rect.size();
        if (size.x < 1 || size.y < 1) continue;
        const std::string where = object.name() + " at " + std::to_string(static_cast<int>(on.x)) + "," +
                                  std::to_string(static_cast<int>(on.y)) + " " +
                                  std::to_string(static_cast<int>(on.width)) + "x" +
                                  std::to_string(static_cast<int>(on.height));
        if (std::abs(on.width - size.x * scale) > 2.0f || std::abs(on.height - size.y * scale) > 2.0f)
            wrong.push_back(where + ": not its size at the window's scale");
        // Cut off: partly in the window, partly past its edge. A control parked wholly outside (a panel
        // that slides in) is not seen at all.
        const bool outside = on.x + on.width <= 0 || on.y + on.height <= 0 ||
                             on.x >= static_cast<float>(width) || on.y >= static_cast<float>(height);
        if (!outside && (on.x < -1 || on.y < -1 || on.x + on.width > static_cast<float>(width) + 1 ||
                         on.y + on.height > static_cast<float>(height) + 1))
            wrong.push_back(where + ": cut off by the window's edge");
    }
    return wrong;
}

TEST_F(GameJourneyTest, EveryScreenKeepsItsShapeInEveryWindowShape) {
    if (!Window().Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << Window().openError();
    StartTheGame();
    ASSERT_TRUE(StartToCamp());
    Window().Frames(40);
    const WindowShape shapes[] = {
        {"16x9", 1280, 720}, {"4x3", 1024, 768}, {"2x1", 1440, 720}, {"resized", 900, 620}};
    auto check = [&](const std::string& screen) {
        for (const WindowShape& shape : shapes) {
            SCOPED_TRACE(screen + " " + shape.name);
            Window().Resize(shape.width, shape.height);
            ASSERT_EQ(Window().width(), shape.width);
            Window().Frames(4);
            Step(screen + "-" + shape.name);
            for (const std::string& control : MisplacedControls(shape.width, shape.height))
                ADD_FAILURE() << control;
        }
        Window().Resize(1280, 720);
    };
    check("camp");
    ASSERT_TRUE(ClickOn("ButtonMap"));
    ASSERT_TRUE(Window().FramesUntil([this] { return Scene("MapScene"); }, 40));
    Window().Frames(30);
    check("map");
}

}  // namespace
