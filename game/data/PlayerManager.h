#pragma once

#include <string>

namespace game {
// Helpers over int keys of the preference store; nothing is flushed here.
class PlayerManager {
  public:
    static void SetValue(const std::string& key, int value);
    // 0 when absent.
    static int GetValue(const std::string& key);
    // True when the stored int is 0 or the key is absent.
    static bool GetValueBool(const std::string& key);
};
}  // namespace game
