#pragma once
// The process's resident memory, for tests that show a copy is not held.
#include <fstream>
#include <string>

namespace testsupport {

// VmRSS in kB; -1 where the system does not say.
inline long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace testsupport
