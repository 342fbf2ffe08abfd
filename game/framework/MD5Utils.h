#pragma once
// MD5 digests of texts.
#include <string>
#include <string_view>

namespace game {

class MD5Utils {
  public:
    // The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string GetMD5StringHash(std::string_view input);
};

}  // namespace game
