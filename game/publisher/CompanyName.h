#pragma once

#include <string>

namespace game {
// The publisher's operating companies; each code's name is the folder of its agreements.
enum class CompanyName {
    None = 0,
    xhhy = 1,
    qlwl = 2,
    yfkj = 3,
    cxyx = 4,
    bchd = 5,
    lywl = 6,
    mykj = 7,
    zyyx = 8,
    cfhy = 9,
    thwl = 10,
    hhkj = 11,
};

// The code's name ("lywl"); empty for None.
std::string CompanyNameText(CompanyName code);
}  // namespace game
