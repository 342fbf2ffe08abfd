#include "game/devtools/DevLogView.h"

#include "engine/platform/Log.h"

namespace game {

void DevLogView::Awake() {
    // The listener holds a handle, never the view itself: a line logged after the view is gone is
    // simply dropped.
    engine::Ref<DevLogView> self(this);
    listener_ = engine::Log::AddListener([self](const engine::LogMessage& message) {
        DevLogView* view = self.get();
        if (!view) return;
        view->lines_.push_back(message.text);
        while (static_cast<int>(view->lines_.size()) > view->maxLines) view->lines_.pop_front();
        view->changed_ = true;
    });
}

void DevLogView::OnDestroy() {
    if (listener_ >= 0) engine::Log::RemoveListener(listener_);
    listener_ = -1;
}

void DevLogView::LateUpdate() {
    if (!changed_) return;
    changed_ = false;
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    if (engine::Text* t = text.get()) t->SetText(all);
}

}  // namespace game
