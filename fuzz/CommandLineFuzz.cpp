// The game's command line on any words (the input split at NUL bytes): no crash, and what is taken
// is within the ranges the host runs with; anything else is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"castra"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const engine::HostOptions o = engine::Host::ParseOptions(static_cast<int>(words.size()), argv.data());
    if (!o.error.empty()) return 0;
    const bool sane = o.frames >= -1 && o.frameSeconds > 0.0f && o.frameSeconds <= 1.0f && o.width >= 320 &&
                      o.height >= 180 && o.width <= 8192 && o.height <= 8192;
    if (!sane) {
        std::fprintf(stderr, "FUZZ FINDING: options out of range taken (frames=%ld dt=%g size=%dx%d)\n", o.frames,
                     static_cast<double>(o.frameSeconds), o.width, o.height);
        std::abort();
    }
    return 0;
}
