#include "engine/render/Renderer.h"

#include "engine/core/ComponentList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

auto& Renderer::List() {
    static ComponentList<Renderer, &Renderer::slot_> list;
    return list;
}

void Renderer::OnEnable() {
    RenderSystem::Get();
    List().Add(this);
}

void Renderer::OnDisable() {
    List().Remove(this);
}

void Renderer::ForEachEnabled(const std::function<void(Renderer&)>& f) {
    List().ForEach(f);
}

size_t Renderer::enabledCount() {
    return List().size();
}

}  // namespace engine
