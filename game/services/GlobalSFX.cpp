/*
 * Plays one-shot sounds at points in the world through a growing set of reusable audio sources.
 * Each source sits in one of two lists: a request takes one from the idle queue, or builds one
 * when none is left, and puts it on the busy list. The per-frame update moves it back once it
 * stops playing. The object registers itself with the injector on waking, which is how other code
 * can find it.
 */
#include "game/services/GlobalSFX.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void GlobalSFX::Awake() {
    audioSourcesPool.clear();
    audioSourcesPlaying.clear();
    myTransform = &transform();
    ZandoltInjector::the().SetObject<GlobalSFX>(engine::Ref<GlobalSFX>(this));
}

void GlobalSFX::OnDestroy() {
    // The next scene's player may have registered already; only our own entry goes.
    if (ZandoltInjector::the().InjectInstance<GlobalSFX>().get() == this)
        ZandoltInjector::the().RemoveObject<GlobalSFX>(false);
}

void GlobalSFX::PlaySoundClip(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position,
                              float volume) {
    // Checked before a source is taken, so a muted request creates nothing; sounds already playing
    // run on.
    if (!PlayerPrefsController::isSfx) return;
    engine::Ref<engine::AudioSource> source = GetSoundSourcePool();
    if (!source) return;
    source->transform().SetPosition(position);
    source->clip = clip;
    source->volume = volume;
    source->loop = false;
    source->Play();
}

engine::Ref<engine::AudioSource> GlobalSFX::GetSoundSourcePool() {
    engine::Ref<engine::AudioSource> source;
    // A source destroyed with its object from outside cannot be handed out again.
    while (!audioSourcesPool.empty() && !source) {
        source = audioSourcesPool.front();
        audioSourcesPool.pop_front();
    }
    if (source) {
        source->gameObject().SetActive(true);
    } else {
        engine::GameObject* g =
            engine::GameObject::Create(SOURCE_NAME + std::to_string(lastSoundID), myTransform.get());
        // Counts sources created, not sounds played, so reuse leaves it alone and each new object
        // gets its own number.
        ++lastSoundID;
        auto* s = g->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 1.0f;
        s->minDistance = 20.0f;
        s->maxDistance = 200.0f;
        source = s;
    }
    // Listed as busy before the caller starts it; if it never starts, the next update returns it
    // to the queue.
    audioSourcesPlaying.push_back(source);
    return source;
}

void GlobalSFX::Update() {
    // Finished sources go back to the queue after the walk over the busy list.
    std::vector<engine::Ref<engine::AudioSource>> finished;
    // Destroyed sources are dropped here, playing ones stay, and stopped ones leave the list for
    // requeuing.
    std::erase_if(audioSourcesPlaying, [&](const engine::Ref<engine::AudioSource>& s) {
        if (!s) return true;
        if (s->isPlaying()) return false;
        finished.push_back(s);
        return true;
    });
    for (auto& s : finished) {
        s->gameObject().SetActive(false);
        audioSourcesPool.push_back(s);
    }
}

}  // namespace game

namespace game {

void GlobalSFX::RegisterTemplates() {
    engine::Resources::RegisterTemplate(GLOBAL_SFX_PATH,
                                        [](engine::GameObject& root) { root.AddComponent<GlobalSFX>(); });
}

}  // namespace game
