#include "game/devtools/test.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/data/PlayerPrefsController.h"

namespace game {

void test::Create() {
    engine::GameObject::Create("test")->AddComponent<test>();
}

void test::Update() {
    // K must go down while M is held: holding K and then pressing M grants nothing.
    if (engine::Input::GetKey(engine::KeyCode::M) && engine::Input::GetKeyDown(engine::KeyCode::K)) Fun();
}

void test::Fun() {
    // Gems are a 32-bit count: a developer pressing the cheat often enough stops at the largest one
    // instead of wrapping round to a negative purse.
    const std::int64_t gems = static_cast<std::int64_t>(PlayerPrefsController::playerGems()) + CHEAT_GEMS;
    PlayerPrefsController::playerGems(static_cast<int>(std::min<std::int64_t>(gems, INT32_MAX)));
    PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() + CHEAT_COINS);
}

}  // namespace game
