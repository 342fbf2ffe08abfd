#pragma once
// The phone's local notifications. This edition does not use them: the component reports ERROR when
// initialised, and every request only writes an error line.
#include <string>

#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineLocalNotifications : public AbstractZandoltEngineComponent {
  public:
    void Initialize(engine::Ref<ZandoltEngine> engine, bool debug);
    void SetNotification(int seconds, const std::string& title, const std::string& body, int id);
    void SetRepeatNotification(int seconds, int repeatSeconds, const std::string& title,
                               const std::string& body, int id);
    void CancelNotification(int id);
    void CancelAllNotifications();
};

}  // namespace game
