/*
 * Maps the company name the SDK reports to a code through one fixed table, and reads agreement
 * texts from a folder named after such a code. CompanyNameText gives the code as the text that
 * LoadInfo can take for its path.
 */
#include "game/publisher/GYManager.h"

#include <array>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

struct Company {
    const char* reportedName;
    CompanyName code;
    const char* codeName;
};

// In the order the names are tried; the sixth is the default.
constexpr std::array<Company, 11> kCompanies{{
    {"星河互娱", CompanyName::xhhy, "xhhy"},
    {"青岚网络", CompanyName::qlwl, "qlwl"},
    {"云帆科技", CompanyName::yfkj, "yfkj"},
    {"赤霄游戏", CompanyName::cxyx, "cxyx"},
    {"北辰互动", CompanyName::bchd, "bchd"},
    {"凌云网络", CompanyName::lywl, "lywl"},
    {"墨渊科技", CompanyName::mykj, "mykj"},
    {"紫阳游戏", CompanyName::zyyx, "zyyx"},
    {"长风互娱", CompanyName::cfhy, "cfhy"},
    {"天衡网络", CompanyName::thwl, "thwl"},
    {"瀚海科技", CompanyName::hhkj, "hhkj"},
}};
// Counted from zero, so 5 is the lywl entry; reordering the table means changing this too.
constexpr std::size_t kDefaultCompany = 5;

}  // namespace

std::string CompanyNameText(CompanyName code) {
    for (const Company& c : kCompanies)
        if (c.code == code) return c.codeName;
    return {};
}

CompanyName GYManager::GetName(const std::string& reportedName) {
    // A longer name holding 青岚网络 still gives qlwl, while an empty one matches nothing and gets the
    // default.
    for (const Company& c : kCompanies)
        if (reportedName.find(c.reportedName) != std::string::npos) return c.code;
    return kCompanies[kDefaultCompany].code;
}

std::string GYManager::LoadInfo(const std::string& companyCode, const std::string& fileName) {
    // The extension is added here: "qlwl" and "privacy" read raw/qlwl/privacy.txt.
    if (auto text = engine::Resources::LoadText("raw/" + companyCode + "/" + fileName + ".txt")) return *text;
    engine::Log::Warning("GYManager: no bundled text raw/" + companyCode + "/" + fileName);
    return {};
}

}  // namespace game
