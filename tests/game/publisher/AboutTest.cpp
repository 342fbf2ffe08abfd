/*
 * Tests the publisher side of the game: the company table, the about screen with its two
 * agreements, and some small components that follow the publisher SDK's answers. The about screen
 * takes the reported company name, turns it into a code, requests two texts from that code's
 * folder and falls back to bundled texts when an answer is unusable. Most tests replace the
 * network with a responder and advance frames by hand; one group starts a local HTTPS server, and
 * the last test goes through the running game. Static settings and the responder are shared, so
 * they are set before a screen opens.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../services/RunningServicesFixture.h"
#include "PublisherFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/publisher/About.h"
#include "game/publisher/CheckBtn.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/GYManager.h"
#include "game/publisher/Icon.h"
#include "game/publisher/ShowAgeDialog.h"
#include "game/publisher/YINSIZHENGCEButton.h"
#include "game/publisher/kefu.h"
#include "game/services/ServiceSettings.h"

namespace {

using game::About;
using game::CompanyName;
using game::GYManager;
using publishertest::PublisherSdk;

// ---- The company table ----

struct NameCase {
    // This becomes the end of the generated test's name, so it must be unique within its suite and
    // made of letters and digits.
    const char* name;
    const char* reported;
    CompanyName code;
};
// GoogleTest finds this function by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class CompanyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CompanyNames, TheFirstListedNameContainedWinsAndNoneGivesTheSixth) {
    EXPECT_EQ(GYManager::GetName(GetParam().reported), GetParam().code);
}

// In the third case the text starts with one listed name and contains another. The result follows
// the order of the table, not the order in the text. No match and an empty report both give lywl.
INSTANTIATE_TEST_SUITE_P(
    , CompanyNames,
    ::testing::Values(NameCase{"Exact", "青岚网络", CompanyName::qlwl},
                      NameCase{"InsideALongerName", "上海青岚网络科技有限公司", CompanyName::qlwl},
                      NameCase{"TwoNamesTheFirstListed", "长风互娱与星河互娱联合运营", CompanyName::xhhy},
                      NameCase{"NoneContained", "某某公司", CompanyName::lywl},
                      NameCase{"Empty", "", CompanyName::lywl}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GYManagerTest, EveryCompanyHasItsBundledAgreements) {
    // The loop runs over the numeric codes, so a new company needs this upper bound raised to be
    // covered.
    for (int code = 1; code <= 11; ++code) {
        const std::string name = game::CompanyNameText(static_cast<CompanyName>(code));
        ASSERT_FALSE(name.empty()) << code;
        EXPECT_NE(GYManager::LoadInfo(name, About::USER_AGREEMENT).find("用户协议"), std::string::npos)
            << name;
        EXPECT_NE(GYManager::LoadInfo(name, About::PRIVACY_POLICY).find("隐私政策"), std::string::npos)
            << name;
    }
    // An unknown folder name gives an empty text; the fallback to lywl belongs to GetName and not
    // to LoadInfo.
    EXPECT_EQ(GYManager::LoadInfo("nobody", About::USER_AGREEMENT), "");
}

// ---- The about screen and the service line ----

class AboutTest : public PublisherSdk {
  protected:
    void SetUp() override {
        PublisherSdk::SetUp();
        RegisterSdk();
        engine::Http::SetFakeResponder(
            [this](const engine::HttpRequestInfo& r) -> std::optional<engine::FakeResponse> {
                // The address is recorded before an answer is chosen, so failing cases count as
                // requests too. Without a fixed answer the body repeats the address, which shows
                // which request filled which text.
                requested.push_back(r.url);
                if (answer) return *answer;
                return engine::FakeResponse{200, "fetched " + r.url, "", 0.0};
            });
    }
    void TearDown() override {
        // The responder captures this fixture and has to be removed before the fixture is torn
        // down.
        engine::Http::Reset();
        PublisherSdk::TearDown();
    }
    // An about screen as the window holds it; it starts in the next frame.
    About& Open() {
        engine::GameObject* root = engine::GameObject::Create("About");
        // The object stays inactive while its fields are filled in, so the screen is not enabled
        // with empty pointers.
        root->SetActive(false);
        auto* about = root->AddComponent<About>();
        // The word "placed" marks a text that the screen has not touched yet.
        about->company = &engine::UiFactory::CreateText(*root, "Company", "placed");
        about->yh = &engine::UiFactory::CreateText(*root, "Yh", "placed");
        about->ys = &engine::UiFactory::CreateText(*root, "Ys", "placed");
        about->_yhRect = &engine::UiFactory::CreateRect(*root, "YhRect");
        about->_ysRect = &engine::UiFactory::CreateRect(*root, "YsRect");
        about->telPhone = engine::GameObject::Create("TelPhone", &root->transform());
        root->SetActive(true);
        return *about;
    }
    // Frames until the transfers and their size fitting are done.
    void Settle() {
        Step();  // the screen's start sends the requests
        // At most 300 rounds of 10 milliseconds, about three seconds of sleeping, so a stuck
        // transfer ends in a failed check and not in an endless wait.
        for (int i = 0; i < 300 && engine::Http::PendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
        // Two more frames let the areas take the height of the texts that have just arrived.
        Step(2);
    }
    std::optional<engine::FakeResponse> answer;
    std::vector<std::string> requested;
};

struct PhoneCase {
    const char* name;
    const char* state;
    bool phoneRow;
    bool serviceNumber;
};
void PrintTo(const PhoneCase& c, std::ostream* os) {
    *os << c.name;
}

class AboutPhone : public AboutTest, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(AboutPhone, ThePhoneRowOnOneOnlyAndTheServiceNumberOnTwoOrThree) {
    const PhoneCase& c = GetParam();
    // The state has to be set before the frame in which the screen and the service line start and
    // ask for it.
    states["100"] = c.state;
    About& about = Open();
    engine::GameObject* holder = engine::GameObject::Create("Service");
    engine::Text* text = &engine::UiFactory::CreateText(*holder, "Line");
    text->gameObject().AddComponent<game::kefu>();
    Step();
    EXPECT_EQ(about.telPhone->activeSelf(), c.phoneRow);
    // Without a number the line holds a single space, not an empty text.
    EXPECT_EQ(text->text(),
              c.serviceNumber ? "客服电话：" + game::ServiceSettings::customerServiceNumber : " ");
    EXPECT_EQ(Count(std::string("state:") + c.state), 1);
}

INSTANTIATE_TEST_SUITE_P(, AboutPhone,
                         ::testing::Values(PhoneCase{"One", "1", true, false},
                                           PhoneCase{"Two", "2", false, true},
                                           PhoneCase{"Three", "3", false, true},
                                           PhoneCase{"Zero", "0", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutTest, WithoutACompanyNothingIsFetchedAndThePlacedTextsStay) {
    About& about = Open();
    Settle();
    // No request is pending here, so Settle passes its loop at once and the empty list means that
    // none was sent.
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(about.yh->text(), "placed");
    EXPECT_EQ(about.company->text(), "placed");
}

TEST_F(AboutTest, BothAgreementsAreFetchedFromTheCompanysFolderAndTheAreasFitThem) {
    // The name contains a listed one and is not equal to it. The screen shows the full reported
    // name but uses the short code for the folder.
    Sdk().companyName = "北京墨渊科技有限公司";
    About& about = Open();
    Settle();
    const std::string folder = game::ServiceSettings::agreementBaseAddress + "mykj/";
    // The order matters in this comparison: the user agreement is requested first, then the
    // privacy policy.
    EXPECT_EQ(requested, (std::vector<std::string>{folder + "yhxy.txt", folder + "yszc.txt"}));
    EXPECT_EQ(about.company->text(), "北京墨渊科技有限公司");
    EXPECT_EQ(about.companyName, CompanyName::mykj);
    EXPECT_EQ(about.yh->text(), "fetched " + folder + "yhxy.txt");
    EXPECT_EQ(about.ys->text(), "fetched " + folder + "yszc.txt");
    // The area is 20 units taller than the text needs, so this number has to change together with
    // the screen's margin.
    EXPECT_FLOAT_EQ(about._yhRect->sizeDelta().y, about.yh->preferredHeight() + 20.0f);
    EXPECT_FLOAT_EQ(about._ysRect->sizeDelta().y, about.ys->preferredHeight() + 20.0f);
    EXPECT_EQ(Count("companyName========mykj"), 1);
    // The body is outside text: the log says its status and length only.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("w==200 ", 0) == 0; }),
              2);
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const std::string& l) { return l.find("fetched ") != std::string::npos; }));
}

struct FetchCase {
    const char* name;
    engine::FakeResponse response;
    bool fetched;
};
void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

class AboutFetch : public AboutTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(AboutFetch, AnythingButAWholeTextAnswerShowsTheBundledText) {
    // The limit is shortened so that the late case, which answers after 5 seconds, fails after
    // 0.2. It is static and must be set before the screen sends its requests.
    About::timeoutSeconds = 0.2;
    answer = GetParam().response;
    Sdk().companyName = "凌云网络";
    About& about = Open();
    Settle();
    const std::string bundled = GYManager::LoadInfo("lywl", About::USER_AGREEMENT);
    // Both texts get the same response, so a refused answer has to bring back two different
    // bundled texts, one for each area.
    EXPECT_EQ(about.yh->text(), GetParam().fetched ? GetParam().response.body : bundled);
    EXPECT_EQ(about.ys->text(), GetParam().fetched ? GetParam().response.body
                                                   : GYManager::LoadInfo("lywl", About::PRIVACY_POLICY));
}

INSTANTIATE_TEST_SUITE_P(
    , AboutFetch,
    ::testing::Values(
        FetchCase{"Ok", {200, "协议正文", "", 0.0}, true},
        FetchCase{"NotFound", {404, "<html>missing</html>", "", 0.0}, false},
        FetchCase{"ServerError", {500, "oops", "", 0.0}, false},
        FetchCase{"TimedOut", {200, "late", "", 5.0}, false},
        FetchCase{"Oversize", {200, std::string(About::kMaxAgreementBytes + 1, 'a'), "", 0.0}, false},
        FetchCase{"BadUtf8", {200, std::string("\xC3\x28 \xED\xA0\x80"), "", 0.0}, false},
        FetchCase{"UntrustedCertificate",
                  {0, "", "SSL certificate problem: unable to get local issuer certificate", 0.0},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutTest, ADownloadEndingAfterTheScreenIsGoneTouchesNothing) {
    answer = engine::FakeResponse{200, "late text", "", 0.3};
    Sdk().companyName = "凌云网络";
    About& about = Open();
    // This frame starts the screen and sends the requests, whose answers take 0.3 seconds.
    // Destroying the screen before it would leave nothing to cancel.
    Step();
    engine::Destroy(&about.gameObject());
    Step();
    EXPECT_FALSE(About::_Instance);
    EXPECT_EQ(engine::Http::PendingCount(), 0) << "the screen cancelled its transfers";
    // Waiting 400 milliseconds goes past the 300 of the answer, so a transfer that was still alive
    // would have been delivered by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Step(3);
    // The body "late text" is 9 bytes long, so this is how its log line would begin.
    EXPECT_EQ(Count("w==200 9"), 0);
}

TEST_F(AboutTest, TheMoreGamesButtonFiresItsId) {
    Open().More();
    // The space after the number ends the id, so a longer id that starts with the same digits does
    // not match.
    EXPECT_TRUE(std::any_of(fired.begin(), fired.end(),
                            [](const std::string& f) { return f.rfind("902 ", 0) == 0; }));
}

// ---- Small switches ----

TEST_F(AboutTest, ThePrivacyButtonStaysMirroredThroughASecondEnabling) {
    game::UIWindowAttack::isRotate = true;
    engine::GameObject* button = engine::GameObject::Create("Privacy");
    button->AddComponent<game::YINSIZHENGCEButton>();
    // Switching off and on runs the enabling twice. If each one added a half turn, the second
    // would bring the button back to 0 degrees.
    button->SetActive(false);
    button->SetActive(true);
    // The absolute value accepts -180 as well, which is the same rotation.
    EXPECT_NEAR(std::abs(button->transform().localEulerAngles().y), 180.0f, 0.01f);
    engine::Destroy(button);
    Step();
    // The flag is static and outlives the button, so it has to be cleared when the button is
    // destroyed.
    EXPECT_FALSE(game::UIWindowAttack::isRotate);
}

TEST_F(AboutTest, TheBattleKindSwitchShowsTheHomeOrTheMapButton) {
    // The four modes cover the three outcomes: 0 shows the first button, 1 and 2 show the second,
    // and 7 shows both.
    for (int mode : {0, 1, 2, 7}) {
        engine::GameObject* holder = engine::GameObject::Create("Check");
        holder->SetActive(false);
        auto* check = holder->AddComponent<game::CheckBtn>();
        for (int i = 0; i < 2; ++i)
            check->btn[static_cast<std::size_t>(i)] = engine::GameObject::Create("Btn");
        // The mode is set while the holder is inactive, because the switch reads it on activation.
        Sdk().modeId = mode;
        holder->SetActive(true);
        EXPECT_EQ(check->btn[0]->activeSelf(), mode == 0 || mode == 7) << mode;
        EXPECT_EQ(check->btn[1]->activeSelf(), mode != 0) << mode;
    }
}

TEST_F(AboutTest, TheAgeDialogLivesWithItsObjectAndTheIconAsksEachEnabling) {
    engine::GameObject* dialog = engine::GameObject::Create("Age");
    dialog->AddComponent<game::ShowAgeDialog>();
    Step();
    auto firedId = [this](const std::string& id) {
        return std::count_if(fired.begin(), fired.end(),
                             [&](const std::string& f) { return f.rfind(id + " ", 0) == 0; });
    };
    // One id is fired when the dialog appears and the other when its object is destroyed, so the
    // second count stays 0 until then.
    EXPECT_EQ(firedId("904"), 1);
    EXPECT_EQ(firedId("905"), 0);
    engine::Destroy(dialog);
    Step();
    EXPECT_EQ(firedId("905"), 1);

    for (const char* state : {"1", "3", "0"}) {
        states["200"] = state;
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->AddComponent<game::Icon>();
        // Each icon gets a frame to ask for its state and is destroyed before the next state is
        // set, so one icon cannot fire for two states.
        Step();
        engine::Destroy(icon);
        Step();
    }
    EXPECT_EQ(firedId("200"), 2) << "fired on states 1 and 3 only";
}

// ---- A real transfer ----

// An HTTPS server on this machine (openssl s_server serving files), with a certificate made here.
class AboutOverHttps : public AboutTest {
  protected:
    void SetUp() override {
        AboutTest::SetUp();
        // Removing the responder makes the requests go out as real transfers.
        engine::Http::SetFakeResponder(nullptr);
        root_ = dataDir() + "/https";
        // The folder mirrors the path the screen asks for, the base address followed by the code
        // and the file name.
        std::filesystem::create_directories(root_ + "/lywl");
        std::ofstream(root_ + "/lywl/yhxy.txt") << "served agreement";
        std::ofstream(root_ + "/lywl/yszc.txt") << "served policy";
        // Taking the port from the process id keeps test processes that run side by side apart in
        // most cases. It lies from 20000 to 39999: process 45123 gets 20000 + 5123 = 25123.
        port_ = 20000 + static_cast<int>(::getpid() % 20000);
        // The certificate signs itself, so the same file can serve as the authority. The address
        // is a number and not a host name, so it has to be listed as an IP entry for the name
        // check to pass.
        const std::string made =
            "cd '" + root_ +
            "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 1 "
            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1";
        ready_ = std::system(made.c_str()) == 0;
        if (!ready_) return;
        // The server runs in the background and serves files relative to its working directory,
        // hence the change of folder. Its process id goes into a file because TearDown has no
        // other handle on it.
        const std::string serve = "cd '" + root_ + "' && (openssl s_server -quiet -WWW -accept " +
                                  std::to_string(port_) +
                                  " -cert cert.pem -key key.pem >/dev/null 2>&1 & echo $! > server.pid)";
        ready_ = std::system(serve.c_str()) == 0;
        // The shell returns as soon as the server is in the background, so this pause gives it
        // time to open its port.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        game::ServiceSettings::agreementBaseAddress = "https://127.0.0.1:" + std::to_string(port_) + "/";
    }
    void TearDown() override {
        // Only the server this test started, by its id.
        std::ifstream pidFile(root_ + "/server.pid");
        // Without a pid file, as when openssl failed, the value stays 0 and no signal is sent. The
        // check also matters because kill with 0 would reach the test's own process group.
        long pid = 0;
        if (pidFile >> pid && pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
        game::ServiceSettings::agreementBaseAddress = base_;
        AboutTest::TearDown();
    }
    void WaitForTexts(About& about) {
        // The wait watches the texts themselves and ends when neither says "placed" any more, or
        // after about five seconds of sleeping.
        for (int i = 0; i < 500 && (about.yh->text() == "placed" || about.ys->text() == "placed"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
    }
    std::string root_;
    // This copy is taken when the fixture is built, before SetUp replaces the address, so TearDown
    // can put the first value back.
    std::string base_ = game::ServiceSettings::agreementBaseAddress;
    int port_ = 0;
    bool ready_ = false;
};

TEST_F(AboutOverHttps, TheTestsOwnAuthorityIsTrustedAndAnUnknownCertificateIsRefused) {
    if (!ready_) GTEST_SKIP() << "openssl could not make the certificate or start the server";
    Sdk().companyName = "凌云网络";
    // The extra authority is static and read for new transfers, so it is set before the screen
    // opens and cleared before the second one.
    About::transferOptions.extraCaFile = root_ + "/cert.pem";
    About& trusted = Open();
    WaitForTexts(trusted);
    EXPECT_EQ(trusted.yh->text(), "served agreement");
    EXPECT_EQ(trusted.ys->text(), "served policy");
    // The first screen is destroyed and a frame passes before the second opens, so two screens do
    // not exist at once.
    engine::Destroy(&trusted.gameObject());
    Step();

    About::transferOptions.extraCaFile.clear();
    About& refused = Open();
    WaitForTexts(refused);
    // The server still offers its own text at this address, so seeing the bundled one means that
    // the connection was refused and not that the file was absent.
    EXPECT_EQ(refused.yh->text(), GYManager::LoadInfo("lywl", About::USER_AGREEMENT));
}

}  // namespace

// ---- In the game ----

namespace {

class AboutInGame : public starttest::RunningServicesTest {};

TEST_F(AboutInGame, TheStartScreensAboutButtonShowsTheDesktopSdksCompany) {
    // Each request gets a 404, so the screen has to show bundled text and the result does not
    // depend on a network.
    engine::Http::SetFakeResponder([](const engine::HttpRequestInfo&) {
        return std::optional<engine::FakeResponse>(engine::FakeResponse{404, "", "", 0.0});
    });
    StartGame();
    // The publisher's start-up scene asks for the company first ("800"); the desktop SDK answers so.
    game::DesktopVyrPlugin::SendRaw("GetCompanyName", game::DesktopVyrPlugin::settings().companyName);
    // The answer needs frames to arrive before the button is tapped, since the about screen takes
    // its company from it.
    Step(2);
    engine::GameObject* button = engine::GameObject::Find("ButtonAbout");
    ASSERT_NE(button, nullptr);
    TapOn(*button);
    Step(3);
    About* about = engine::FindObjectOfType<About>();
    ASSERT_NE(about, nullptr);
    EXPECT_NE(about->companyName, CompanyName::None) << "the desktop SDK reports a company";
    // The expected text is looked up through the code the screen found, so the test holds for
    // whichever listed company the settings name.
    EXPECT_EQ(about->yh->text(),
              GYManager::LoadInfo(game::CompanyNameText(about->companyName), About::USER_AGREEMENT));
    engine::Http::Reset();
}

}  // namespace
