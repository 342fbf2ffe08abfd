#pragma once

#include <string>

#include "game/publisher/CompanyName.h"

namespace game {
// The table of the eleven operating companies: the name the SDK reports and the company's code.
class GYManager {
  public:
    // The code of the first company, in table order, whose name the reported name contains; the sixth
    // entry's code when none is contained.
    static CompanyName GetName(const std::string& reportedName);
    // Our own copy of an agreement, "raw/" + code + "/" + file name; empty (with a log line) when
    // there is none.
    static std::string LoadInfo(const std::string& companyCode, const std::string& fileName);
};
}  // namespace game
