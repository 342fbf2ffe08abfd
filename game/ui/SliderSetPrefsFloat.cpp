/*
 * Copies the stored value into the slider once, in Awake, and does not follow later changes to it.
 */
#include "game/ui/SliderSetPrefsFloat.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"

namespace game {

void SliderSetPrefsFloat::Awake() {
    if (auto* slider = gameObject().GetComponent<engine::Slider>())
        slider->SetValue(engine::PlayerPrefs::GetFloat(key, defaultValue));
}

}  // namespace game
