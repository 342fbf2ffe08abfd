#pragma once
// The progress events reported to the publisher's SDK; each text is its own name.
namespace game {

struct MessageID {
    static constexpr const char* Scene_Stage_KaiPing = "Scene_Stage_KaiPing";
    static constexpr const char* Scene_Stage_JianKuang = "Scene_Stage_JianKuang";
    static constexpr const char* Scene_Stage_GameMain = "Scene_Stage_GameMain";
    static constexpr const char* Voruri_Start_Course = "Voruri_Start_Course";
    static constexpr const char* Scene_Finish_Level = "Scene_Finish_Level";
    static constexpr const char* Scene_Enter_Level = "Scene_Enter_Level";
    static constexpr const char* Scene_Enter_Map = "Scene_Enter_Map";
    static constexpr const char* Scene_Finish_Invade = "Scene_Finish_Invade";
};

}  // namespace game
