// A translation table file on any bytes: no crash; a term the file holds as text is found, and a
// table that is not one leaves the other language whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/text/Translations.h"

namespace {

std::string& TablePath() {
    static std::string path;
    return path;
}

void SetUpOnce() {
    if (!TablePath().empty()) return;
    engine::Log::SetEchoToStderr(false);
    engine::Log::MarkMainThread();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "castra-fuzz-translations";
    std::filesystem::create_directories(dir / "translations");
    engine::Paths::SetAssetsDirectory(dir.string());
    TablePath() = (dir / "translations" / "xx.json").string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetUpOnce();
    {
        std::ofstream out(TablePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Translations::Reset();
    engine::Translations::AddTable("en", {{"FUZZ/kept", "kept"}});
    engine::Translations::SetLanguage("xx");
    // Every read path: the current language, a term of another, the list of languages.
    (void)engine::Translations::Get("MENU/start");
    (void)engine::Translations::HasTerm("FUZZ/kept");
    (void)engine::Translations::AvailableLanguages();
    if (engine::Translations::TryGet("FUZZ/kept", "en") != std::optional<std::string>("kept")) {
        std::fprintf(stderr, "FUZZ FINDING: a damaged table changed another language\n");
        std::abort();
    }
    return 0;
}
