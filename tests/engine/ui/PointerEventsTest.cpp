#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSurface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Logs the events it gets.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
  public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void OnPointerEnter(const PointerEventData&) override { g_log.push_back(id_ + ".enter"); }
    void OnPointerExit(const PointerEventData&) override { g_log.push_back(id_ + ".exit"); }
    void OnPointerDown(const PointerEventData&) override { g_log.push_back(id_ + ".down"); }
    void OnPointerUp(const PointerEventData&) override { g_log.push_back(id_ + ".up"); }
    void OnPointerClick(const PointerEventData&) override { g_log.push_back(id_ + ".click"); }

  private:
    std::string id_;
};

class Draggable : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    void OnBeginDrag(const PointerEventData&) override { g_log.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { ++drags; }
    void OnEndDrag(const PointerEventData&) override { g_log.push_back("end"); }
    int drags = 0;
};

class DropTarget : public Behaviour, public IDropHandler {
  public:
    void OnDrop(const PointerEventData& e) override {
        g_log.push_back("drop on " + gameObject().name());
        dropped = e.pointerDrag.get();
    }
    GameObject* dropped = nullptr;
};

// A list entry that takes drags itself and passes them on to the list while not holding.
class Card : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    Ref<ScrollRect> list;
    void OnBeginDrag(const PointerEventData& e) override { list->OnBeginDrag(e); }
    void OnDrag(const PointerEventData& e) override { list->OnDrag(e); }
    void OnEndDrag(const PointerEventData& e) override { list->OnEndDrag(e); }
};

class PointerEvents : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        g_log.clear();
        canvas = &UiFactory::CreateCanvas("Canvas");
        root = &canvas->gameObject();
    }
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
};

// A vertical list of ten 100-high buttons in a 400 x 300 view at the centre of the screen.
struct ListFixture {
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<Button*> buttons;
    std::vector<int> clicks = std::vector<int>(10, 0);

    explicit ListFixture(GameObject& parent) {
        scroll = &UiFactory::CreateScrollView(parent, "List");
        RectTransform::Of(scroll->gameObject()).SetSizeDelta({400, 300});
        content = scroll->content();
        content->SetSizeDelta({0, 1000});
        for (int i = 0; i < 10; ++i) {
            Button& b = UiFactory::CreateButton(content->gameObject(), "Row" + std::to_string(i), "Row");
            RectTransform& r = RectTransform::Of(b.gameObject());
            r.SetAnchors({0, 1}, {1, 1});
            r.SetPivot({0.5f, 1});
            r.SetSizeDelta({0, 100});
            r.SetAnchoredPosition({0, -100.0f * i});
            b.onClick.AddListener([this, i] { ++clicks[i]; });
            buttons.push_back(&b);
        }
    }
};

TEST_F(PointerEvents, TapClicksAndReleaseElsewhereDoesNot) {
    Button& b = UiFactory::CreateButton(*root, "B", "OK");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    Vector2 c = Center(RectTransform::Of(b.gameObject()));
    Tap(c);
    EXPECT_EQ(clicks, 1);
    // Press on it, slide off and release outside: no click.
    DragPath(c, c + Vector2{0, 200}, 4);
    EXPECT_EQ(clicks, 1);
    // Via InjectTap as the backend's click injection does.
    Input::InjectTap(c);
    Step(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, NotInteractableButtonsDoNotClickButStillBlockTheWorld) {
    Button& b = UiFactory::CreateButton(*root, "B");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    Vector2 c = Center(RectTransform::Of(b.gameObject()));
    b.SetInteractable(false);
    Press(c);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Disabled);
    Release(c);
    EXPECT_EQ(clicks, 0);

    // A canvas group that is not interactable does the same for everything below it.
    b.SetInteractable(true);
    root->AddComponent<CanvasGroup>()->interactable = false;
    Tap(c);
    EXPECT_EQ(clicks, 0);
    root->GetComponent<CanvasGroup>()->interactable = true;
    Tap(c);
    EXPECT_EQ(clicks, 1);
}

// The groups above a button are found however they come and go: added to an ancestor after the
// button, several on one object, one of them destroyed, and an ignoring group that ends the walk.
TEST_F(PointerEvents, InteractabilityFollowsGroupsAddedAndDestroyedAbove) {
    GameObject& middle = *GameObject::Create("Middle", &root->transform());
    RectTransform::Of(middle);
    Button& b = UiFactory::CreateButton(middle, "B");
    auto disabled = [&] { return b.currentSelectionState() == Selectable::SelectionState::Disabled; };
    Step();
    EXPECT_FALSE(disabled());

    auto* blocking = root->AddComponent<CanvasGroup>();
    blocking->interactable = false;
    Step();
    EXPECT_TRUE(disabled()) << "a group added to an ancestor after the button";

    auto* open = middle.AddComponent<CanvasGroup>();
    open->ignoreParentGroups = true;
    Step();
    EXPECT_FALSE(disabled()) << "a group that ignores its parents ends the walk below the blocking one";

    Destroy(open);
    Step();
    EXPECT_TRUE(disabled()) << "the ignoring group destroyed: the blocking one rules again";

    auto* second = root->AddComponent<CanvasGroup>();
    Destroy(blocking);
    Step();
    EXPECT_FALSE(disabled()) << "the blocking group destroyed, another (interactable) one on its object";
    second->interactable = false;
    Step();
    EXPECT_TRUE(disabled()) << "the remaining group on the object is still found";
}

TEST_F(PointerEvents, PressedLookTintsTheTargetWhileHeldInside) {
    Button& b = UiFactory::CreateButton(*root, "B");
    auto* img = b.gameObject().GetComponent<Image>();
    Vector2 c = Center(RectTransform::Of(b.gameObject()));
    Press(c);
    EXPECT_EQ(img->tint(), b.colors().pressedColor);
    Move(c + Vector2{0, 100});  // slid off: no longer pressed-looking
    EXPECT_EQ(img->tint(), b.colors().normalColor);
    Release(c + Vector2{0, 100});
    b.SetInteractable(false);
    EXPECT_EQ(img->tint(), b.colors().disabledColor);
}

TEST_F(PointerEvents, EnterAndExitFollowTheFingerAndTheMouse) {
    Image& a = UiFactory::CreateImage(*root, "A");
    a.gameObject().AddComponent<Recorder>("A");
    RectTransform::Of(a.gameObject()).Place({0.5f, 0.5f}, {-200, 0}, {100, 100});
    Image& child = UiFactory::CreateImage(a.gameObject(), "Child");
    child.gameObject().AddComponent<Recorder>("C");
    RectTransform::Of(child.gameObject()).SetSizeDelta({50, 50});
    Vector2 pa = Center(RectTransform::Of(a.gameObject()));

    // Finger: enters at the press (the child and its parent), leaves at the release.
    Press(pa);
    Move(pa + Vector2{40, 0});  // off the child, still on A
    Release(pa + Vector2{40, 0});
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.enter", "A.enter", "C.down", "C.exit", "C.up", "A.exit"}));

    // Mouse hover without a press.
    g_log.clear();
    Input::PushMouseMove(pa + Vector2{30, 10});
    Step();
    Input::PushMouseMove({10, 10});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.enter", "A.exit"}));
}

TEST_F(PointerEvents, DragBeginsPastTheThresholdAndDropsOnTheTargetUnderThePointer) {
    Image& item = UiFactory::CreateImage(*root, "Item");
    RectTransform::Of(item.gameObject()).Place({0.5f, 0.5f}, {-300, 0}, {100, 100});
    auto* drag = item.gameObject().AddComponent<Draggable>();
    Image& slot = UiFactory::CreateImage(*root, "Slot");
    RectTransform::Of(slot.gameObject()).Place({0.5f, 0.5f}, {300, 0}, {100, 100});
    auto* target = slot.gameObject().AddComponent<DropTarget>();
    Vector2 from = Center(RectTransform::Of(item.gameObject()));
    Vector2 to = Center(RectTransform::Of(slot.gameObject()));

    Press(from);
    Move(from + Vector2{5, 0});  // within the threshold: no drag yet
    EXPECT_TRUE(g_log.empty());
    Move(from + Vector2{20, 0});
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin"}));
    Move(to);
    Release(to);
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin", "drop on Slot", "end"}));
    EXPECT_EQ(drag->drags, 2);
    EXPECT_EQ(target->dropped, &item.gameObject());

    // Released over nothing: no drop, the drag still ends.
    g_log.clear();
    DragPath(from, {20, 20}, 3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PointerEvents, ScrollViewDragsOverButtonsAndTapsClickThem) {
    ListFixture list(*root);
    Vector2 row0 = Center(RectTransform::Of(list.buttons[0]->gameObject()));
    Vector2 row1 = Center(RectTransform::Of(list.buttons[1]->gameObject()));
    Tap(row1);
    EXPECT_EQ(list.clicks, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A swipe up starting on row 0 scrolls the list (from where the drag began) and clicks nothing.
    std::vector<Vector2> values;
    list.scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
    Press(row0);
    for (int i = 1; i <= 3; ++i) Move(row0 + Vector2{0, 20.0f * i});
    EXPECT_TRUE(list.scroll->isDragging());
    EXPECT_NEAR(list.content->anchoredPosition().y, 40, 1e-3f);
    Release(row0 + Vector2{0, 60});
    EXPECT_EQ(list.clicks[0], 0);
    EXPECT_FALSE(values.empty());
    EXPECT_LT(values.back().y, 1.0f);

    // Inertia carries it on after the release, slowing down until it stops.
    float atRelease = list.content->anchoredPosition().y;
    Step();
    EXPECT_GT(list.content->anchoredPosition().y, atRelease);
    Step(120);
    EXPECT_EQ(list.scroll->velocity(), (Vector2{0, 0}));
    float rest = list.content->anchoredPosition().y;
    Step(5);
    EXPECT_EQ(list.content->anchoredPosition().y, rest);

    // The row now under the finger is the one that clicks.
    Vector2 center = Center(RectTransform::Of(list.scroll->gameObject()));
    RaycastResult hit = EventSystem::RaycastAll(center).front();
    Tap(center);
    int clicked = -1;
    for (int i = 0; i < 10; ++i)
        if (list.clicks[i] && i != 1) clicked = i;
    ASSERT_GE(clicked, 0);
    EXPECT_EQ(hit.gameObject->transform().parent()->gameObject().name(), "Row" + std::to_string(clicked));
}

TEST_F(PointerEvents, ScrollViewSpringsBackAndRowsOutsideTheViewTakeNoTaps) {
    ListFixture list(*root);
    RectTransform& view = RectTransform::Of(list.scroll->gameObject());
    Vector2 top = QuadOf(view).FromUnit({0.5f, 0.95f});
    // Pull down past the top: rubber band while dragging, spring back after.
    DragPath(top - Vector2{0, 100}, top - Vector2{0, 0} - Vector2{0, 400}, 6);
    EXPECT_LT(list.content->anchoredPosition().y, 0);
    Step(60);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 0.5f);
    // Row 5 lies below the viewport: the pointer does not reach it there.
    Vector2 row5 = Center(RectTransform::Of(list.buttons[5]->gameObject()));
    EXPECT_LT(row5.y, QuadOf(view).p[0].y);
    Tap(row5);
    EXPECT_EQ(list.clicks[5], 0);
}

TEST_F(PointerEvents, ClampedListsStopAtTheirEnds) {
    ListFixture list(*root);
    list.scroll->movementType = ScrollRect::MovementType::Clamped;
    Vector2 start = Center(RectTransform::Of(list.scroll->gameObject()));
    DragPath(start, start - Vector2{0, 120}, 4);  // pulling down at the top
    EXPECT_EQ(list.content->anchoredPosition().y, 0);
    // A hard swipe up: inertia carries it to the far end and no further.
    Press(start - Vector2{0, 100});
    Move(start);
    Move(start + Vector2{0, 140});
    Release(start + Vector2{0, 140});
    Step(90);
    EXPECT_NEAR(list.content->anchoredPosition().y, 700, 1e-3f);
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(PointerEvents, NormalisedPositionAndWheel) {
    ListFixture list(*root);
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1.0f);
    list.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(list.content->anchoredPosition().y, 700, 1e-3f);
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 350, 1e-3f);
    // Content size set from code: the range follows.
    list.content->SetSizeDelta({0, 600});
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1 - 350.0f / 300.0f, 1e-4f);
    list.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 1e-3f);

    // The wheel over the list (over a row, which passes it up): one step down moves the content up.
    Input::PushMouseMove(Center(RectTransform::Of(list.buttons[0]->gameObject())));
    Input::PushScroll({0, -1});
    Step();
    EXPECT_NEAR(list.content->anchoredPosition().y, list.scroll->scrollSensitivity, 1e-3f);
}

TEST_F(PointerEvents, ADragHandlerMayPassItsDragToTheList) {
    ListFixture list(*root);
    // Row 1 takes drags itself, so the list would not get them without the hand-over.
    auto* card = list.buttons[1]->gameObject().AddComponent<Card>();
    card->list = list.scroll;
    Vector2 row1 = Center(RectTransform::Of(list.buttons[1]->gameObject()));
    Press(row1);
    for (int i = 1; i <= 4; ++i) Move(row1 + Vector2{0, 10.0f * i});
    EXPECT_NEAR(list.content->anchoredPosition().y, 30, 1e-3f);
    // The card kept the press through its own drag; released on it, the button sees a click (the
    // real card filters such clicks by its hold time).
    Release(row1 + Vector2{0, 40});
    EXPECT_EQ(list.clicks[1], 1);
}

TEST_F(PointerEvents, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    Button& b = UiFactory::CreateButton(*root, "B");
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    Image& cover = UiFactory::CreateImage(*root, "Cover", Color::clear());
    cover.rectTransform().Stretch();
    Vector2 c = Center(RectTransform::Of(b.gameObject()));
    Tap(c);
    EXPECT_EQ(clicks, 0) << "a transparent image still catches the pointer";
    auto* group = cover.gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(c);
    EXPECT_EQ(clicks, 1);
    cover.SetRaycastTarget(false);
    group->blocksRaycasts = true;
    Tap(c);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, RaycastAllListsEveryHitFrontFirstWithTags) {
    Image& panel = UiFactory::CreateImage(*root, "Panel");
    panel.rectTransform().SetSizeDelta({400, 400});
    panel.gameObject().SetTag("Panel");
    Image& slot = UiFactory::CreateImage(panel.gameObject(), "Slot");
    slot.gameObject().SetTag("InvasionArmyBox");
    Text& label = UiFactory::CreateText(slot.gameObject(), "Label", "x");
    label.SetRaycastTarget(false);
    // A second canvas sorted above the first.
    Canvas& top = UiFactory::CreateCanvas("Top", {1280, 720}, 0.5f, 5);
    Image& badge = UiFactory::CreateImage(top.gameObject(), "Badge");
    badge.gameObject().SetTag("Badge");
    // A later sibling draws in front; made first sibling, it goes behind.
    Image& back = UiFactory::CreateImage(*root, "Back");
    back.transform().SetAsFirstSibling();

    auto hits = EventSystem::RaycastAll({640, 360});
    std::vector<std::string> tags;
    for (auto& h : hits) tags.push_back(h.gameObject->tag());
    EXPECT_EQ(tags, (std::vector<std::string>{"Badge", "InvasionArmyBox", "Panel", "Untagged"}));
    EXPECT_EQ(hits.back().gameObject.get(), &back.gameObject());
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_TRUE(EventSystem::RaycastAll({1000, 100}).empty());
    // Hidden objects and disabled canvases are not hit.
    top.SetEnabled(false);
    slot.gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::RaycastAll({640, 360}).size(), 2u);
}

TEST_F(PointerEvents, PointerOverAnElementIsKnownToTheWorldThatFrame) {
    Image& img = UiFactory::CreateImage(*root, "I");
    Vector2 c = Center(img.rectTransform());
    struct World : Behaviour {
        std::vector<bool> seen;
        void Update() override {
            if (Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Stationary)
                seen.push_back(EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId));
        }
    };
    auto* world = GameObject::Create("World")->AddComponent<World>();
    Tap(c);
    Tap({5, 5});
    EXPECT_EQ(world->seen, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

    // Any pointer: a second finger on the element.
    Press({5, 5}, 0);
    Press(c, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerEvents, PointerSurfaceReportsPositions) {
    Image& img = UiFactory::CreateImage(*root, "Surface", Color::clear());
    img.rectTransform().Stretch();
    auto* surface = img.gameObject().AddComponent<PointerSurface>();
    std::vector<std::string> got;
    surface->onDown.AddListener([&](Vector2 p) { got.push_back("down " + std::to_string(int(p.x))); });
    surface->onUp.AddListener([&](Vector2 p) { got.push_back("up " + std::to_string(int(p.x))); });
    surface->onClick.AddListener([&](Vector2 p) { got.push_back("click " + std::to_string(int(p.x))); });
    Press({100, 100});
    EXPECT_TRUE(surface->isPressed());
    Move({103, 100});
    Release({103, 100});
    EXPECT_EQ(got, (std::vector<std::string>{"down 100", "up 103", "click 103"}));
}

TEST_F(PointerEvents, HandlersThatDestroyOrThrowDoNotBreakDispatch) {
    Button& b = UiFactory::CreateButton(*root, "B");
    Vector2 c = Center(RectTransform::Of(b.gameObject()));
    b.onClick.AddListener([] { throw std::runtime_error("boom"); });
    int later = 0;
    b.onClick.AddListener([&] { ++later; });
    Tap(c);
    EXPECT_EQ(later, 1);
    EXPECT_GE(Log::Count(LogType::Exception), 1);
    // A button that destroys its own window at once.
    b.onClick.AddListener([&] { DestroyImmediate(root); });
    Tap(c);
    Step(2);
    EXPECT_EQ(later, 2);
    EXPECT_TRUE(EventSystem::RaycastAll(c).empty());

    // Destroyed at once by its own press, with drag and click handlers looked up after it.
    struct SelfDestroying : Behaviour, IPointerDownHandler {
        void OnPointerDown(const PointerEventData&) override { DestroyImmediate(&gameObject()); }
    };
    Canvas& other = UiFactory::CreateCanvas("Other");
    Image& img = UiFactory::CreateImage(other.gameObject(), "Doomed");
    img.gameObject().AddComponent<SelfDestroying>();
    UiFactory::CreateImage(img.gameObject(), "Child");
    DragPath({640, 360}, {700, 360}, 3);
    EXPECT_TRUE(EventSystem::RaycastAll({640, 360}).empty());
}

}  // namespace
