/*
 * Gives names to the id strings that publisher code passes to the SDK bridge, so callers need not
 * write the digits themselves; the about screen, for one, asks for the service state by kefu. The
 * values are C strings, so compare them by content and not as pointers.
 */
#pragma once
// The publisher SDK's function and advertising ids, as the SDK numbers them.
namespace game {

struct ADsID {
    static constexpr const char* Icon = "200";
    static constexpr const char* kefu = "100";
    // Holds a text and not digits, unlike the other constants here, so it cannot be converted to a
    // number.
    static constexpr const char* DontOpen = "暂不开放";
    static constexpr const char* QuitGame = "111";
    static constexpr const char* OpenBannerTop = "104";
    static constexpr const char* OpenBannerBottom = "126";
    static constexpr const char* OpenOriginateBannerTop = "128";
    static constexpr const char* OpenOriginateBannerBottom = "129";
    static constexpr const char* CloseBanner = "112";
    static constexpr const char* GetSth = "101";
    static constexpr const char* OpenMap = "108";
    static constexpr const char* InsertAD_01 = "106";
    static constexpr const char* Loading = "113";
    static constexpr const char* GameSuccesed = "114";
    static constexpr const char* Push = "105";
    static constexpr const char* OpenSkill = "118";
    static constexpr const char* OpenUpgrade = "119";
    static constexpr const char* OpenShop = "120";
    static constexpr const char* OpenSetting = "121";
    static constexpr const char* OpenSiege = "122";
    static constexpr const char* EnterNewComerPanel = "124";
    static constexpr const char* FaileGame = "131";
    static constexpr const char* LiangCao = "125";
    static constexpr const char* JingBing = "127";
    static constexpr const char* InformationBoard = "132";
    static constexpr const char* Gems_40 = "0";
    static constexpr const char* Gems_205 = "1";
    static constexpr const char* Gems_420 = "2";
    static constexpr const char* Gems_860 = "3";
    static constexpr const char* Gems_2200 = "4";
    static constexpr const char* Gems_4500 = "5";
    // Four names share "50", so code that receives the value alone cannot tell which of them was
    // meant.
    static constexpr const char* Coins = "50";
    static constexpr const char* NewComerGift = "50";
    static constexpr const char* Video_LIangCao = "50";
    static constexpr const char* Video_JingBing = "50";
    // The same value as Icon; a change to one of the two leaves the other on the old id.
    static constexpr const char* MainIcon = "200";
    static constexpr const char* GameIcon = "201";
    static constexpr const char* initAndroid = "800";
};

}  // namespace game
