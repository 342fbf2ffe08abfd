// The battle's pieces make their sounds: each carries its clips and a source, and what it plays reaches
// the audio system.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/battle/CatapultController.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/TowerController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WallArcher.h"
#include "game/services/GameSounds.h"

namespace {

using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
using game::WorldScreen;

// Stands in for the sound device and notes each clip asked for, ignoring the other arguments. It
// writes through a plain pointer into the test's list, so that list must outlive the backend.
struct RecordingBackend : engine::NullAudioBackend {
    explicit RecordingBackend(Clips* out) : played(out) {}
    int Play(const std::shared_ptr<engine::AudioClip>& clip, float, float, bool) override {
        played->push_back(clip);
        return -1;
    }
    Clips* played;
};

// Looks for the component on the new object and below it. Throws when there is none, since the
// callers use the reference at once and could not go on.
template <class T>
T& Make(const std::string& path) {
    engine::GameObject* g = engine::InstantiatePath(path);
    T* piece = g ? g->GetComponentInChildren<T>() : nullptr;
    if (!piece) throw std::runtime_error("no piece at " + path);
    return *piece;
}
// The piece's own source: the one its object carries.
bool HasSource(const engine::Component& piece) {
    return piece.GetComponent<engine::AudioSource>() != nullptr;
}

class BattleSoundsTest : public battletest::BattleSceneTest {
  public:
    // Public because the case lambdas are not members of the fixture and run frames through it.
    void Frames(int n) { Step(n); }

  protected:
    // The base class registers bare squads; the real cohort templates go in after it, because the
    // elephant case needs an elephant with riders. The recording backend comes last, in place of
    // whatever played before.
    void SetUp() override {
        BattleSceneTest::SetUp();
        game::RegisterCohortTemplates();
        engine::AudioSystem::Get().SetBackend(std::make_unique<RecordingBackend>(&played));
    }
    void TearDown() override {
        // Drops the recording backend before the fixture, and with it the list the backend writes
        // to, goes away.
        engine::AudioSystem::Get().UseNull();
        BattleSceneTest::TearDown();
    }
    // Compares the shared pointers and not the sounds' contents, so the piece must play one of the
    // very clip objects it carries. One match is enough, as a piece may draw from several clips.
    bool Heard(const Clips& clips) const {
        return std::any_of(played.begin(), played.end(), [&clips](const auto& clip) {
            return clip && std::find(clips.begin(), clips.end(), clip) != clips.end();
        });
    }

    Clips played;
};

struct SoundCase {
    const char* name;
    // Builds the piece, checks its source and makes it play; gives back, for each sound it must have
    // made, the clips that sound is drawn from.
    std::function<std::vector<Clips>(BattleSoundsTest&)> play;
};
// Lets GoogleTest print a case by its name; a std::function has no readable form of its own.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class BattleSoundsTable : public BattleSoundsTest, public ::testing::WithParamInterface<SoundCase> {};

// Runs each case in a fresh main scene. The case returns one list of clips per expected sound, and
// each list must be non-empty, free of null clips and heard at least once.
TEST_P(BattleSoundsTable, ThePieceCarriesItsClipsAndPlaysThem) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    // Forgets what the scene played while it loaded, so that a match can come from the case alone.
    played.clear();
    const std::vector<Clips> sounds = GetParam().play(*this);
    ASSERT_FALSE(sounds.empty());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SCOPED_TRACE("sound " + std::to_string(i));
        ASSERT_FALSE(sounds[i].empty()) << "the piece carries its clips";
        EXPECT_TRUE(std::all_of(sounds[i].begin(), sounds[i].end(), [](const auto& c) { return c != nullptr; }));
        EXPECT_TRUE(Heard(sounds[i])) << "what it played reached the audio system";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, BattleSoundsTable,
    ::testing::Values(
        SoundCase{"TowerShot",
                  [](BattleSoundsTest& t) {
                      auto& tower =
                          Make<game::TowerController>(std::string(game::TowerController::TOWER_PATH) + "0");
                      EXPECT_TRUE(HasSource(tower));
                      // A frame passes between building the tower and firing it, so that its
                      // components are up and running by then.
                      t.Frames(1);
                      tower.ShootVolt();
                      return std::vector<Clips>{tower.sfxShoot};
                  }},
        SoundCase{"CatapultShotAndReload",
                  [](BattleSoundsTest& t) {
                      auto& catapult = Make<game::CatapultController>(game::CatapultController::CATAPULT_PATH);
                      EXPECT_TRUE(HasSource(catapult));
                      t.Frames(1);
                      catapult.ShootBoulder({20, 0, 0});
                      // The shot as it leaves, the reload once the arm has come down.
                      t.Frames(30);
                      // Two lists and not one joined list: each must be matched, so the shot alone
                      // does not pass for the reload.
                      return std::vector<Clips>{catapult.sfxShoot, catapult.sfxReload};
                  }},
        SoundCase{"WallArcherShot",
                  [](BattleSoundsTest& t) {
                      auto& archer =
                          Make<game::WallArcher>(game::WallArcher::ArcherPath(game::Faction::Roman) + "0");
                      EXPECT_TRUE(HasSource(archer));
                      t.Frames(1);
                      // A shot is heard four times in five.
                      for (int i = 0; i < 12; ++i) archer.SpawnArrow();
                      return std::vector<Clips>{archer.sfxShoot};
                  }},
        SoundCase{"ElephantRiderThrow",
                  [](BattleSoundsTest& t) {
                      auto& elephant = Make<game::Cohort>("Soldiers/Siege/WarElephant_0");
                      // at() throws when the elephant has no riders, which fails the case before a
                      // missing one is used.
                      auto* rider = elephant.elephantArchers.at(0)->GetComponent<game::WallArcher>();
                      EXPECT_TRUE(HasSource(*rider));
                      t.Frames(1);
                      // With a shot heard four times in five, twelve silent ones in a row have a
                      // chance of 0.2 to the 12th power, about 4 in a thousand million, so the
                      // case does not fail by bad luck.
                      for (int i = 0; i < 12; ++i) rider->SpawnArrow();
                      return std::vector<Clips>{rider->sfxShoot};
                  }},
        SoundCase{"GateOpensAndBreaks",
                  [](BattleSoundsTest&) {
                      // Taken from the loaded scene and not built from a path, as the gate is part
                      // of the camp's wall. Without it the empty result stops the test at its
                      // first assertion.
                      auto* gate = engine::FindObjectOfType<game::GateController>();
                      if (!gate) {
                          ADD_FAILURE() << "the camp's wall has its gate";
                          return std::vector<Clips>{};
                      }
                      EXPECT_TRUE(HasSource(*gate));
                      gate->OpenGate();
                      gate->Hitted(1e9f);  // a blow past its life breaks it
                      // Each clip stands in a list of its own, so both the opening and the
                      // breaking must be heard.
                      return std::vector<Clips>{{gate->sfxOpenGate}, {gate->sfxDestroyGate}};
                  }},
        SoundCase{"WarCry",
                  [](BattleSoundsTest&) {
                      auto* up = engine::FindObjectOfType<game::UpgradesController>();
                      EXPECT_TRUE(HasSource(*up));
                      up->OrderGeneralWarcry();
                      return std::vector<Clips>{{up->sfxPowerWarCry}};
                  }},
        SoundCase{"HeroPlaceClick",
                  [](BattleSoundsTest&) {
                      engine::FindObjectOfType<game::UICampPanel>()->ButtonPressUpgradeHeroe(0);
                      // The click comes from the shared game sounds and not from clips of the
                      // panel, so no source is checked here.
                      return std::vector<Clips>{{game::GameSounds::Clip(game::GameSounds::CLICK_DEFAULT)}};
                  }}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

}  // namespace
