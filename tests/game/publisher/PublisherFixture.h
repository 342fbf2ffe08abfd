#pragma once
// The publisher edition's persistent objects in a scene, the log as lines, and a window that earns
// rewards: shared by the bridge's and the desktop SDK's tests.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/DialogManager.h"
#include "game/publisher/MaskManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "support/GameTest.h"

namespace publishertest {

using game::VyrelCallSDK;

// The publisher's SDK as a test sees it: every call recorded, state answers chosen per id.
class PublisherSdk : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
        BeforeScene();
        LoadScene("Edition", [] {
            game::DialogManager::Create();
            game::MaskManager::Create();
            game::CallAdsMgr::Create();
        });
        Step();  // the queue registers at its start
        log.clear();
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        GameTest::TearDown();
    }
    // What the game has in place before its first scene.
    virtual void BeforeScene() {}
    // With state queries, "getAndRe" answers each query with the next of stateAnswers (none left:
    // no answer comes); without, a state query fails as on an SDK that lacks the function.
    void RegisterSdk(bool withStateQueries = false) {
        engine::JavaClass sdk;
        if (withStateQueries) {
            sdk["getAndRe"] = [this](const std::vector<std::string>& a) -> std::optional<std::string> {
                queried.push_back(a.at(0));
                if (stateAnswers.empty()) return std::string();
                engine::JavaBridge::SendMessage("VyrelCallSDK", "ThreadGetState", stateAnswers.front());
                stateAnswers.erase(stateAnswers.begin());
                return std::string();
            };
        }
        sdk["VyrCallIOS"] = [this](const std::vector<std::string>& a) -> std::optional<std::string> {
            fired.push_back(a.at(0) + " " + a.at(1) + " " + a.at(2));
            return std::nullopt;
        };
        sdk["VyrCallIOSBackString"] =
            [this](const std::vector<std::string>& a) -> std::optional<std::string> {
            auto it = states.find(a.at(0));
            return it == states.end() ? "1" : it->second;
        };
        sdk["getGameProgress"] = [this](const std::vector<std::string>& a) -> std::optional<std::string> {
            progress.push_back(a.at(0));
            return std::nullopt;
        };
        engine::JavaBridge::RegisterClass(VyrelCallSDK::SDK_JAVA_CLASS, std::move(sdk));
    }
    void Answer(const std::string& message) {
        engine::JavaBridge::SendMessage("VyrelCallSDK", "SDKCallVyr", message);
        Step();
    }
    // The log is no longer kept as lines (which takes the heap): for tests that count allocations.
    void StopRecordingLog() {
        engine::Log::RemoveListener(listener_);
        listener_ = 0;
    }
    static VyrelCallSDK& Sdk() { return *VyrelCallSDK::Instance(); }
    static std::string Toast() {
        game::DialogManager* toast = game::DialogManager::_Instance.get();
        return toast->dialog->activeSelf() ? toast->infoText->text() : std::string();
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : log) n += l == line ? 1 : 0;
        return n;
    }

    std::map<std::string, std::string> states;
    std::vector<std::string> fired, progress, log;
    std::vector<std::string> queried, stateAnswers;

  private:
    int listener_ = 0;
};

// A window that offers a reward for a video.
class RewardWindow : public engine::Behaviour {
  public:
    void Reward() { ++rewards; }
    int rewards = 0;
};

inline RewardWindow* OpenWindow() {
    return engine::GameObject::Create("Window")->AddComponent<RewardWindow>();
}

inline VyrelCallSDK::Action RewardOf(RewardWindow* window) {
    return VyrelCallSDK::Action::Bind(window, &RewardWindow::Reward);
}

}  // namespace publishertest
