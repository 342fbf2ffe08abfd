#pragma once
// Templates (windows, units, scenery, effects) registered by resource path as builders that make the
// object tree and set the fields an editor would set; data assets shared by path; text assets read
// from the assets folder. An unknown path logs one error line and yields nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// A template: the builder fills in a fresh root object (named after the template).
struct Template {
    std::string path;
    std::string name;
    std::function<void(GameObject& root)> build;
    std::string cloneName = {};  // what instances are called; "<name>(Clone)" when empty
    // The same, kept once for all instances to share (registered templates have it).
    std::shared_ptr<const std::string> sharedCloneName = {};
};
using TemplateRef = std::shared_ptr<const Template>;

// The base of data assets: plain objects with their run-time class.
class Asset {
  public:
    virtual ~Asset() = default;
};

class Resources {
  public:
    static void RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> build);
    static bool HasTemplate(const std::string& path);
    static TemplateRef Load(const std::string& path);

    static void RegisterAsset(const std::string& path, std::function<std::shared_ptr<Asset>()> make);
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        auto a = LoadAssetBase(path);
        auto t = std::dynamic_pointer_cast<T>(a);
        if (a && !t) Log::Error("Resource '" + path + "' is not of the requested type");
        return t;
    }
    static std::shared_ptr<Asset> LoadAssetBase(const std::string& path);

    // Reads assets/<path>, trying the extensions .txt and .json when the bare path is absent.
    static std::optional<std::string> LoadText(const std::string& path);

    // Drops registered templates and assets (tests).
    static void Clear();
};

// Makes a new object tree from a template; its behaviours have woken when this returns.
GameObject* Instantiate(const TemplateRef& t, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Shorthand for Instantiate(Resources::Load(path), ...); null (with an error line) for an unknown path.
GameObject* InstantiatePath(const std::string& path, Transform* parent = nullptr);

}  // namespace engine
