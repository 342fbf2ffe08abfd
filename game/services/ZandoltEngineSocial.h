#pragma once
// Links out of the game: the store's rating page, the developer's page, the social and web pages.
#include <string>

#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineConfiguration;
class ZandoltEngineShareConfiguration;

class ZandoltEngineSocial : public AbstractZandoltEngineComponent {
  public:
    engine::Ref<ZandoltEngineConfiguration> zandoltEngineConfiguration;
    engine::Ref<ZandoltEngineShareConfiguration> zandoltEngineShareConfiguration;

    void Initialize(engine::Ref<ZandoltEngine> engine, engine::Ref<ZandoltEngineConfiguration> configuration,
                    engine::Ref<ZandoltEngineShareConfiguration> shareConfiguration);
    // The game's page in the store.
    void RateApp() const;
    // The developer's page in the store.
    void MoreGames() const;
    void FacebookPage() const;
    void WebPage() const;
    // Sharing is not part of this edition.
    void ShareAllMedia() const {}

    // The addresses the buttons open.
    static std::string RatingLink();
    std::string MoreGamesLink() const;
};

}  // namespace game
