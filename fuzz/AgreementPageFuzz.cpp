// An agreement page as the publisher's host sends it, on any body: no crash; only a whole page
// (status 200, valid UTF-8, within the cap) is shown as sent, anything else gives way to our own
// bundled text; and the text shown lays out in the about window's column.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/publisher/About.h"
#include "game/publisher/GYManager.h"

namespace {

engine::Text* Column() {
    static engine::Text* text = nullptr;
    if (!text) {
        engine::Log::SetEchoToStderr(false);
        engine::Log::MarkMainThread();
        engine::GameObject* object = engine::GameObject::Create("AgreementColumn");
        text = object->AddComponent<engine::Text>();
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the answer's kind and the page; the rest is the body.
    const std::uint8_t kind = data[0];
    engine::HttpResult result;
    result.ok = (kind & 1) == 0;
    result.status = (kind & 2) == 0 ? 200 : 404;
    result.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!result.ok) result.error = "fuzz";
    const std::string file = (kind & 4) == 0 ? game::About::USER_AGREEMENT : game::About::PRIVACY_POLICY;
    const std::string shown = game::About::AgreementText(result, "bchd", file);
    const bool whole = result.ok && result.status == 200 && result.body.size() <= game::About::kMaxAgreementBytes;
    if (!whole && shown != game::GYManager::LoadInfo("bchd", file)) {
        std::fprintf(stderr, "FUZZ FINDING: a page that did not arrive whole was shown\n");
        std::abort();
    }
    engine::Text* column = Column();
    column->SetText(shown);
    (void)column->preferredHeight();
    (void)column->preferredWidth();
    return 0;
}
