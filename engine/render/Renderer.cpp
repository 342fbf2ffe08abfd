/*
 * Keeps the shared list of enabled renderers; enabling one also makes sure the render system
 * exists to draw it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::EnabledList& Renderer::List() {
    static EnabledList list;
    return list;
}

void Renderer::OnEnable() {
    RenderSystem::Get();
    List().Add(this);
}

void Renderer::OnDisable() {
    List().Remove(this);
}

size_t Renderer::enabledCount() {
    return List().size();
}

}  // namespace engine
