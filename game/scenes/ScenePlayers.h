#pragma once

namespace game {

// The sound resources: the sound pools and the players' templates.
void RegisterAudioResources();
// A scene's music player, interface sound player and positional sound pool; with the camp's
// ambience, its scenery sounds too, switched on or off with the sound switch.
void AddScenePlayers(bool campAmbience);

}  // namespace game
