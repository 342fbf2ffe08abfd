/*
 * Cuts the running application's version text at its dots in one left-to-right scan.
 */
#include "game/app/AbstractBuildTaskList.h"

#include "engine/platform/Device.h"

namespace game {

std::vector<std::string> AbstractBuildTaskList::GetVersionNumbers() {
    const std::string version = engine::Device::ApplicationVersion();
    std::vector<std::string> numbers;
    std::size_t start = 0;
    // Text without a dot, even empty text, still gives one entry, so the list is never empty.
    while (true) {
        const std::size_t dot = version.find('.', start);
        numbers.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return numbers;
}

}  // namespace game
