/*
 * Draws the shared list of signal records as a scrollable column of text rows and finds the class
 * and line that a record names. Update watches for the swipe, and while the window is shown it
 * rebuilds the whole column when the dirty flag is set or the record count has changed. Each row
 * gets a copy of its record, adds its own callback lines and reports through offsetY how much
 * height they take, which CreateWindows needs to place the next row. The stack-text parser at the
 * end works apart from the overlay.
 */
#include "game/devtools/DebugZandoltSignal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/GameCanvas.h"

namespace game {

namespace {

constexpr int kInspectorSortingOrder = 910;
constexpr float kLineHeight = 28;
const engine::Color kInspectorBack{0.03f, 0.06f, 0.05f, 0.9f};

// The line hangs from the parent's top edge and spans its full width, so a width delta of 0 means
// as wide as the parent. With the pivot at the top left, callers move a line down by giving a
// negative y.
engine::GameObject& TextLine(engine::GameObject& parent, const std::string& name) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", 18);
    engine::RectTransform& r = engine::RectTransform::Of(text.gameObject());
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0, 1});
    r.SetSizeDelta({0, kLineHeight});
    text.SetRaycastTarget(false);
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    text.SetWrapping(false);
    return text.gameObject();
}

// The window component and its text sit on the same object, and callback lines become children of
// that row, so destroying the row is enough to remove them too.
engine::GameObject& SignalRow(engine::GameObject& parent) {
    engine::GameObject& row = TextLine(parent, "SignalWindow");
    auto* window = row.AddComponent<DebugWindowSignal>();
    window->mainText = engine::Ref<engine::Text>(row.GetComponent<engine::Text>());
    window->debugTextCallback = [](engine::GameObject& p) -> engine::GameObject& { return TextLine(p, "Callback"); };
    return row;
}

float Height(engine::GameObject& object) { return engine::RectTransform::Of(object).size().y; }

}  // namespace

void DebugWindowSignal::SetSignalData(const ZandoltSignalDebugData& data) {
    signalData_ = data;
    RefreshWindow();
}

// Expects a fresh row: callback lines are added and earlier ones are not removed, so a second call
// on the same row would stack a second set over the first.
void DebugWindowSignal::RefreshWindow() {
    if (mainText) {
        mainText->SetText("Signal | From: " + signalData_.className + ":" + std::to_string(signalData_.classLine));
    }
    offsetY = 0;
    // The first callback line starts right under the row's own text. With heights of 28 and three
    // callbacks the lines land at -28, -56 and -84, and offsetY ends at 84; the row's 28 plus 84
    // gives the 112 that the four lines take.
    if (!signalData_.callbackDebug.empty()) offsetY = Height(gameObject());
    for (std::size_t j = 0; j < signalData_.callbackDebug.size(); ++j) {
        const ZandoltSignalCallbackDebugData& callback = signalData_.callbackDebug[j];
        engine::GameObject& line = debugTextCallback(gameObject());
        engine::RectTransform::Of(line).SetAnchoredPosition({0, -offsetY});
        if (j + 1 < signalData_.callbackDebug.size()) offsetY += Height(line);
        if (auto* text = line.GetComponent<engine::Text>()) {
            text->SetText("\tCallback | From: " + callback.className + ":" + std::to_string(callback.classLine));
        }
    }
}

engine::Ref<DebugZandoltSignal> DebugZandoltSignal::Create() {
    engine::Canvas& canvas = CreateGameCanvas("DebugZandoltSignal", kInspectorSortingOrder);
    engine::GameObject& root = canvas.gameObject();
    root.DontDestroyOnLoad();
    auto* inspector = root.AddComponent<DebugZandoltSignal>();

    engine::Image& window = engine::UiFactory::CreateImage(root, "MainWindow", kInspectorBack);
    engine::RectTransform::Of(window.gameObject()).Stretch({40, 40}, {40, 40});
    engine::ScrollRect& view = engine::UiFactory::CreateScrollView(window.gameObject(), "Signals", true, true);
    engine::RectTransform::Of(view.gameObject()).Stretch({10, 10}, {10, 10});
    // Only the window is hidden, not the root that carries the inspector, so Update keeps running
    // and can notice the swipe that shows it.
    window.gameObject().SetActive(false);

    inspector->mainWindow = engine::Ref<engine::GameObject>(&window.gameObject());
    inspector->content = engine::Ref<engine::RectTransform>(view.content());
    inspector->signalWindowPrefab = SignalRow;
    return engine::Ref<DebugZandoltSignal>(inspector);
}

std::vector<ZandoltSignalDebugData>& DebugZandoltSignal::Records() {
    // Never destroyed: every signal reports its end here, and static signals (the event hub's, the
    // tavern's quests) are destroyed at exit in an order no file controls, some after this list would be.
    static auto* const records = new std::vector<ZandoltSignalDebugData>();
    return *records;
}

// Setting dirty makes the next visible Update rebuild the rows even if the number of records
// happens to match.
void DebugZandoltSignal::ResetStatics() {
    dirty = true;
    activeSignalsLength = 0;
    // The records follow the signals' own lives (static signals outlive any reset): they stay.
}

void DebugZandoltSignal::Update() {
    if (isGestureDone() && mainWindow) mainWindow->SetActive(!mainWindow->activeSelf());
    // Hidden, the rows wait: a battle makes and ends signals nearly every frame, and each change
    // rebuilt every row of a list nobody saw. Shown again, the list catches up at once.
    if (mainWindow && !mainWindow->activeSelf()) return;
    // The count alone would miss one signal ending as another is made; the flag covers changes
    // that leave the size the same.
    if (dirty || static_cast<int>(dataActiveSignals.size()) != activeSignalsLength) {
        RefreshWindow();
        dirty = false;
    }
}

// Adds up the vertical travel of all moving fingers, up or down alike, and returns true once per
// swipe. Three fingers moving 12 pixels a frame add 36, so the sums run 36, 72, 108 and the third
// frame passes the default 100; exactly 100 is not enough.
bool DebugZandoltSignal::isGestureDone() {
    const auto& touches = engine::Input::touches();
    if (static_cast<int>(touches.size()) == fingerCountTouch) {
        for (const engine::Touch& touch : touches) {
            if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
                gestureLength = 0;
                gestureAlreadyDone = false;  // a finger lifted with three down re-arms the swipe
            } else if (touch.phase == engine::TouchPhase::Moved) {
                gestureLength += std::abs(touch.deltaPosition.y);
            }
        }
    } else {
        // Another number of fingers drops the distance gathered so far but leaves
        // gestureAlreadyDone as it is.
        gestureLength = 0;
    }
    if (!gestureAlreadyDone && gestureLength > gestureDistance) {
        // Without this flag the window would flip again on each further frame while the fingers
        // stay down.
        gestureAlreadyDone = true;
        return true;
    }
    return false;
}

void DebugZandoltSignal::RefreshWindow() {
    DestroyAllWindows();
    CreateWindows();
    // Remembering the count drawn keeps Update from rebuilding again on the next frame.
    activeSignalsLength = static_cast<int>(dataActiveSignals.size());
}

void DebugZandoltSignal::DestroyAllWindows() {
    for (const auto& row : signalWindows) {
        if (row) engine::Destroy(row.get());
    }
    signalWindows.clear();
}

void DebugZandoltSignal::CreateWindows() {
    engine::Vector2 size{0, 0};
    signalWindows.clear();
    signalWindows.reserve(dataActiveSignals.size());
    for (const ZandoltSignalDebugData& record : dataActiveSignals) {
        engine::GameObject& row = signalWindowPrefab(content->gameObject());
        signalWindows.emplace_back(&row);
        engine::RectTransform::Of(row).SetAnchoredPosition({0, -size.y});
        auto* window = row.GetComponent<DebugWindowSignal>();
        // Must come before the reads below: this call fills in the text that is measured and the
        // offsetY that is added to the height.
        window->SetSignalData(record);
        if (window->mainText) {
            // The width is an estimate, the advance of one 'D' times the text's length, and only
            // the signal's own line is measured, not its callback lines.
            const float glyph = window->mainText->GlyphAdvance('D');
            size.x = std::max(size.x, glyph * static_cast<float>(window->mainText->text().size()));
        }
        size.y += Height(row) + window->offsetY;
    }
    content->SetSizeDelta(size);
}

// The parser's result is not passed on: when it fails, both arguments keep the values the caller
// gave them.
void DebugUtils::GetParentClassAndLine(std::string& className, int& classLine) {
    ParseClassAndLine(engine::Log::StackTrace(), className, classLine);
}

// Takes the name between the last backslash and the last dot, and the number between the last
// colon and the last closing bracket. A last line of "(C:\src\Hud.cpp:57)" gives "Hud" and 57. The
// outputs are written only after every check has passed.
bool DebugUtils::ParseClassAndLine(const std::string& stackTrace, std::string& className, int& classLine) {
    // The text ends with a line feed: the second piece from the end is the last line.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t nl; (nl = stackTrace.find('\n', start)) != std::string::npos; start = nl + 1) {
        pieces.push_back(stackTrace.substr(start, nl - start));
    }
    pieces.push_back(stackTrace.substr(start));
    if (pieces.size() < 2) return false;
    const std::string& line = pieces[pieces.size() - 2];
    const std::size_t slash = line.rfind('\\');
    const std::size_t dot = line.rfind('.');
    const std::size_t colon = line.rfind(':');
    const std::size_t paren = line.rfind(')');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash || colon == std::string::npos ||
        paren == std::string::npos || paren < colon) {
        return false;
    }
    int value = 0;
    const char* first = line.data() + colon + 1;
    const char* last = line.data() + paren;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The number must fill the whole space up to the bracket: "57x" is refused, and so is an empty
    // space.
    if (ec != std::errc() || ptr != last) return false;
    className = line.substr(slash + 1, dot - slash - 1);
    classLine = value;
    return true;
}

}  // namespace game
