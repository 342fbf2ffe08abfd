#pragma once
// The signal inspector: a developer overlay listing the recorded signals, one row each with the
// place the signal was made and a line per callback with the place it was added. A three-finger
// vertical swipe shows and hides it. Developer builds only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

struct ZandoltSignalCallbackDebugData {
    ZandoltSignalCallbackDebugData(const void* signal, const void* callback, std::string className, int classLine)
        : signal(signal), callback(callback), className(std::move(className)), classLine(classLine) {}
    // Identities only, never followed: the signal or callback may be gone.
    const void* signal;
    const void* callback;
    std::string className;
    int classLine;
};

struct ZandoltSignalDebugData {
    ZandoltSignalDebugData(const void* signal, std::string className, int classLine)
        : signal(signal), className(std::move(className)), classLine(classLine) {}
    const void* signal;
    std::string className;
    int classLine;
    std::vector<ZandoltSignalCallbackDebugData> callbackDebug;
};

class DebugWindowSignal : public engine::Behaviour {
  public:
    using Prefab = std::function<engine::GameObject&(engine::GameObject& parent)>;
    float offsetY = 0;  // the row's height plus all its callback lines but the last; 0 without callbacks
    engine::Ref<engine::Text> mainText;
    Prefab debugTextCallback;  // one callback line carrying a text

    const ZandoltSignalDebugData& signalData() const { return signalData_; }
    void SetSignalData(const ZandoltSignalDebugData& data);
    void RefreshWindow();

  private:
    ZandoltSignalDebugData signalData_{nullptr, "", 0};
};

class DebugZandoltSignal : public engine::Behaviour {
  public:
    using Prefab = std::function<engine::GameObject&(engine::GameObject& parent)>;
    static inline bool dirty = true;
    static inline int activeSignalsLength = 0;
    // Signals may be made during static initialisation, so the list is made at its first use.
    static std::vector<ZandoltSignalDebugData>& Records();
    static inline std::vector<ZandoltSignalDebugData>& dataActiveSignals = Records();

    engine::Ref<engine::GameObject> mainWindow;
    Prefab signalWindowPrefab;  // one row carrying a DebugWindowSignal and a text
    engine::Ref<engine::RectTransform> content;
    float gestureDistance = 100;  // screen pixels of vertical movement
    int fingerCountTouch = 3;
    float gestureLength = 0;
    bool gestureAlreadyDone = false;
    std::vector<engine::Ref<engine::GameObject>> signalWindows;

    // The overlay, hidden, surviving scene loads.
    static engine::Ref<DebugZandoltSignal> Create();
    static void ResetStatics();

    void Update() override;
    bool isGestureDone();
    void RefreshWindow();
    void DestroyAllWindows();
    void CreateWindows();
};

class DebugUtils {
  public:
    // The class name and line of the last line of the current call-stack text.
    static void GetParentClassAndLine(std::string& className, int& classLine);
    // The same on a given stack text: false when its last line lacks the separators.
    static bool ParseClassAndLine(const std::string& stackTrace, std::string& className, int& classLine);
};

}  // namespace game
