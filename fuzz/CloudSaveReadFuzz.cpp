// The cloud-save document reader on any text: no crash, and a refused document changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzStore.h"
#include "game/data/PlayerPrefsController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::SetUpOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzsupport::CheckRefusedOrRestore(game::PlayerPrefsController::CloudSaveRead(text, true));
    return 0;
}
