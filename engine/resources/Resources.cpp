/*
 * Keeps one registry of template builders and asset makers by path and turns them into objects on
 * demand. A template is stored whole when registered, while an asset is made at its first
 * successful load and shared from then on. Both Instantiate overloads open an engine batch, create
 * the root, run the template's builder on it and close the batch.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

struct Registry {
    std::unordered_map<std::string, TemplateRef> templates;
    std::unordered_map<std::string, std::function<std::shared_ptr<Asset>()>> assetMakers;
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets;
};

// A function-local static is built at the first call, so registering during static initialisation
// elsewhere finds it ready.
Registry& R() {
    static Registry r;
    return r;
}

std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CloneName(const Template& t) {
    return t.cloneName.empty() ? t.name + "(Clone)" : t.cloneName;
}

// An instance's root, named for its template.
GameObject* MakeRoot(Engine& e, const Template& t, Transform* parent) {
    if (t.sharedCloneName) return e.CreateObject(t.sharedCloneName, parent);
    return t.cloneName.empty() ? e.CreateObject(CloneName(t), parent) : e.CreateObject(t.cloneName, parent);
}

}  // namespace

void Resources::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> build) {
    std::string name = LastSegment(path);
    // The clone name is worked out before name is moved into the template below.
    std::string cloneName = name + "(Clone)";
    auto shared = std::make_shared<const std::string>(cloneName);
    // Registering a path again replaces the entry; whoever holds the earlier TemplateRef keeps the
    // earlier template.
    R().templates[path] = std::make_shared<Template>(
        Template{path, std::move(name), std::move(build), std::move(cloneName), std::move(shared)});
}

bool Resources::HasTemplate(const std::string& path) {
    return R().templates.count(path) > 0;
}

TemplateRef Resources::Load(const std::string& path) {
    auto it = R().templates.find(path);
    if (it == R().templates.end()) {
        Log::Error("Resource not found: '" + path + "'");
        return nullptr;
    }
    return it->second;
}

void Resources::RegisterAsset(const std::string& path, std::function<std::shared_ptr<Asset>()> make) {
    R().assetMakers[path] = std::move(make);
    // Forgets the asset already made, so that the next load runs the new maker.
    R().assets.erase(path);
}

std::shared_ptr<Asset> Resources::LoadAssetBase(const std::string& path) {
    auto& r = R();
    if (auto it = r.assets.find(path); it != r.assets.end()) return it->second;
    auto mk = r.assetMakers.find(path);
    if (mk == r.assetMakers.end()) {
        Log::Error("Resource not found: '" + path + "'");
        return nullptr;
    }
    std::shared_ptr<Asset> a;
    SafeCall([&] { a = mk->second(); });
    // A null result is not cached: the next load of the path runs the maker again.
    if (a) r.assets[path] = a;
    return a;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    namespace fs = std::filesystem;
    // The test for ".." is on the text, so a name such as "a..b" is refused too.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
        Log::Error("Resource path refused: '" + path + "'");
        return std::nullopt;
    }
    fs::path base = Paths::AssetsDirectory();
    for (const char* ext : {"", ".txt", ".json"}) {
        fs::path p = base / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            // Binary mode keeps the bytes as stored, line endings included.
            std::ifstream in(p, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }
    }
    Log::Error("Text resource not found: '" + path + "'");
    return std::nullopt;
}

void Resources::Clear() {
    R().templates.clear();
    R().assetMakers.clear();
    R().assets.clear();
}

GameObject* Instantiate(const TemplateRef& t, Transform* parent) {
    if (!t) {
        Log::Error("Instantiate called with no template");
        return nullptr;
    }
    Engine& e = Engine::Get();
    e.BeginBatch();
    GameObject* root = MakeRoot(e, *t, parent);
    Ref<GameObject> keep(root);
    SafeCall([&] {
        if (t->build) t->build(*root);
    });
    e.EndBatch();
    // Read back through the Ref rather than the raw pointer, because the builder has run in
    // between.
    return keep.get();
}

GameObject* Instantiate(const TemplateRef& t, Vector3 position, Quaternion rotation, Transform* parent) {
    // The other overload logs the missing template and returns null.
    if (!t) return Instantiate(t, parent);
    Engine& e = Engine::Get();
    e.BeginBatch();
    GameObject* root = MakeRoot(e, *t, parent);
    Ref<GameObject> keep(root);
    SafeCall([&] {
        if (t->build) t->build(*root);
        // Placed after the builder, so the caller's position and rotation win over any it set, and
        // before the batch closes.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    });
    e.EndBatch();
    return keep.get();
}

GameObject* InstantiatePath(const std::string& path, Transform* parent) {
    auto t = Resources::Load(path);
    return t ? Instantiate(t, parent) : nullptr;
}

}  // namespace engine
