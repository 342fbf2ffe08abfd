#pragma once

namespace game {
// Registers the resources of the window stack's dialogs, the language window, the what's-new
// window and the cloud-save windows, and the interface font they use.
void RegisterUIWindowTemplates();
}  // namespace game
