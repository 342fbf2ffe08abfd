/*
 * Builds the ready-made tweens (values behind a getter and a setter, a transform's position,
 * rotation and scale, paths, delayed calls) and passes kills, pauses and plays by target on to the
 * tween system. A factory makes the tween, adds it to the system and returns it before it has
 * played, so the caller can still chain options. Start values are read in the startup step, when
 * the tween first plays, not when it is made: what moved the object in between, or a later
 * SetRelative, still counts. Transforms are held through weak handles and looked up again at each
 * use.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweener.h"

namespace engine::Tweens {

namespace {

// The Add, Sub and Mul overloads let one ValueTweener serve floats, vectors and colours. Colours
// are worked channel by channel, alpha included, and nothing is clamped here: an ease that
// overshoots can ask for a channel above 1 or below 0.
float Add(float a, float b) {
    return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
float Sub(float a, float b) {
    return a - b;
}
Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <class T>
T Mul(T v, float s) {
    return v * s;
}
// Scales alpha along with the other channels, since a colour's change is a difference of all four.
template <>
Color Mul(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}

// start + change × (increments + eased); the change is the end, or the end minus the start.
template <class T>
class ValueTweener final : public Tween {
  public:
    ValueTweener(Getter<T> get, Setter<T> set, T end, float duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {
        // A negative duration counts as 0, an instant tween.
        duration_ = std::max(0.0f, duration);
    }

  protected:
    void Startup() override {
        if (!get_) return;
        start_ = get_();
        // From a start of 2 with an end of 10 the change is 8; if relative, the change is 10 and
        // the tween ends at 12.
        change_ = relative_ ? end_ : Sub(end_, start_);
    }
    bool Render(int64_t pass, double local, Mode) override {
        const float eased = EasedFraction(pass, local);
        const int64_t increments = loopType_ == LoopType::Incremental ? pass : 0;
        // Each step is worked out from the start value rather than from the last one shown, so
        // rounding does not pile up and steps may be skipped. Incremental, start 2, change 8,
        // halfway through pass 2: 2 + 8 × 2.5 = 22.
        if (set_) set_(Add(start_, Mul(change_, static_cast<float>(increments) + eased)));
        return true;
    }
    // Dropping the closures frees what they captured. A closure that holds its own tween's handle
    // would otherwise keep both alive for good.
    void Release() override {
        Tween::Release();
        get_ = nullptr;
        set_ = nullptr;
    }

  private:
    Getter<T> get_;
    Setter<T> set_;
    T end_, start_{}, change_{};
};

template <class T>
std::shared_ptr<Tween> ValueTween(Getter<T> get, Setter<T> set, T end, float duration, Ref<Object> target) {
    // Both functions are required here, and a refusal returns a killed tween rather than null, so
    // the caller has an object to call.
    if (!get || !set) {
        Log::Error("Tweens: a value tween needs a getter and a setter");
        return Tweener::MakeInert();
    }
    // From the pool: the battle makes and drops these by the dozen every second.
    std::shared_ptr<Tween> t = std::allocate_shared<ValueTweener<T>>(pool::Allocator<ValueTweener<T>>{},
                                                                     std::move(get), std::move(set), end, duration);
    // Adding only puts the tween on the list; it first plays in a later walk of the system, after
    // the target below is set.
    TweenSystem::Get().Add(t);
    // Without a target the tween is tied to no object's life, and kills by target pass it by,
    // unless the caller sets one.
    if (target) t->SetTarget(std::move(target));
    return t;
}

// A value of a transform; the transform is the target and is reached through a weak handle.
template <class T, class Get, class Set>
std::shared_ptr<Tween> TransformTween(Transform& transform, Get get, Set set, T end, float duration) {
    // The transform may be destroyed while the tween still holds its closures, so they capture
    // this handle, not the reference, and check it on every call. A dead transform reads as T{}
    // and is not written.
    Ref<Transform> ref(transform);
    return ValueTween<T>(
        [ref, get]() -> T {
            Transform* t = ref.get();
            return t ? get(*t) : T{};
        },
        [ref, set](T v) {
            if (Transform* t = ref.get()) set(*t, v);
        },
        end, duration, Ref<Object>(ref));
}

// Moves one coordinate (axis 0 is x, 1 is y, anything else z). Each write reads the whole position
// afresh and replaces just that component, so a MoveX and a MoveY can run on the same transform
// together, and other code can move the remaining axes meanwhile.
std::shared_ptr<Tween> AxisMove(Transform& transform, int axis, bool local, float end, float duration) {
    auto read = [local](const Transform& t) { return local ? t.localPosition() : t.position(); };
    auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    return TransformTween<float>(
        transform,
        [read, component](Transform& t) {
            Vector3 p = read(t);
            return component(p);
        },
        [read, component, local](Transform& t, float v) {
            Vector3 p = read(t);
            component(p) = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        },
        end, duration);
}

// Turns a transform by Euler angles. The start is kept both as a quaternion and as angles: the
// axis-add modes compose rotations, the others add angles and convert the sum. Each step is built
// from that stored start, so the tween overrides turns made by others while it plays.
class RotateTweener final : public Tween {
  public:
    RotateTweener(Transform& transform, Vector3 end, float duration, RotateMode mode, bool local)
        : ref_(transform), end_(end), mode_(mode), local_(local) {
        duration_ = std::max(0.0f, duration);
    }

  protected:
    void Startup() override {
        Transform* t = ref_.get();
        if (!t) return;
        startRotation_ = local_ ? t->localRotation() : t->rotation();
        start_ = startRotation_.eulerAngles();
        // Fast takes the short way round on each axis: from 350 to 10 degrees it turns by 20, not
        // by -340.
        if (mode_ == RotateMode::Fast && !relative_) {
            change_ = {Mathf::DeltaAngle(start_.x, end_.x), Mathf::DeltaAngle(start_.y, end_.y),
                       Mathf::DeltaAngle(start_.z, end_.z)};
        } else if (mode_ == RotateMode::FastBeyond360 && !relative_) {
            // The plain difference keeps whole turns: from 0 to 720 degrees it spins twice, where
            // Fast would not move.
            change_ = end_ - start_;
        } else {
            // Relative tweens and the axis-add modes take the given angles as the turn itself.
            change_ = end_;
        }
    }
    bool Render(int64_t pass, double local, Mode) override {
        const float eased = EasedFraction(pass, local);
        const int64_t increments = loopType_ == LoopType::Incremental ? pass : 0;
        Transform* t = ref_.get();
        if (!t) return true;
        // Whole turns of earlier incremental loops come first: a change of 90 degrees, halfway
        // through pass 2, gives 225.
        Vector3 turn = change_ * (static_cast<float>(increments) + eased);
        Quaternion q;
        // The order of the product picks the axes: a turn on the right is about the object's own
        // starting axes, a turn on the left about the axes of the space the rotation is measured
        // in (the parent's when local_ is set). Swapping the operands swaps the two modes.
        if (mode_ == RotateMode::LocalAxisAdd)
            q = startRotation_ * Quaternion::Euler(turn);
        else if (mode_ == RotateMode::WorldAxisAdd)
            q = Quaternion::Euler(turn) * startRotation_;
        else
            q = Quaternion::Euler(start_ + turn);
        local_ ? t->SetLocalRotation(q) : t->SetRotation(q);
        return true;
    }

  private:
    Ref<Transform> ref_;
    Vector3 end_;
    RotateMode mode_;
    bool local_;
    Quaternion startRotation_{};
    Vector3 start_{}, change_{};
};

std::shared_ptr<Tween> RotateTween(Transform& transform, Vector3 end, float duration, RotateMode mode,
                                   bool local) {
    std::shared_ptr<Tween> t = std::allocate_shared<RotateTweener>(pool::Allocator<RotateTweener>{}, transform,
                                                                   end, duration, mode, local);
    TweenSystem::Get().Add(t);
    // As the target, the transform ends the tween when it is destroyed, and lets Kill, Pause and
    // Play find it.
    t->SetTarget(Ref<Object>(Ref<Transform>(transform)));
    return t;
}

std::shared_ptr<Tween> PathTween(Transform& transform, std::vector<Vector3> points, float duration,
                                 PathType type, bool local) {
    // Checked before anything is made: TweenPath would turn bad points into a path that stays at
    // its start. Four Bézier points are refused, six make two segments.
    if (!TweenPath::Valid(type, points.size())) {
        Log::Error("Tweens: a path needs at least one point, and Bézier points in threes (got " +
                   std::to_string(points.size()) + ")");
        return Tweener::MakeInert();
    }
    // Shared by the two closures: startup builds the path, and each later step reads it.
    struct State {
        std::vector<Vector3> points;
        TweenPath path;
    };
    auto st = std::make_shared<State>(State{std::move(points), {}});
    Ref<Transform> ref(transform);
    auto t = Tweener::Make(
        duration,
        [st, ref, type, local](bool relative) {
            Transform* t = ref.get();
            if (!t) return;
            Vector3 start = local ? t->localPosition() : t->position();
            std::vector<Vector3> pts = st->points;
            // Every point is an offset from the start, not from the point before it, and Bézier
            // control points shift too: from a start at x = 5, offsets 1 and 3 become 6 and 8.
            if (relative)
                for (auto& p : pts) p += start;
            st->path = TweenPath(type, start, pts);
        },
        [st, ref, local](float eased, int64_t) {
            Transform* t = ref.get();
            if (!t) return;
            // Evaluate clamps its fraction, so an ease that overshoots waits at the end of the
            // path instead of leaving it.
            Vector3 p = st->path.Evaluate(eased);
            local ? t->SetLocalPosition(p) : t->SetPosition(p);
        });
    t->SetTarget(Ref<Object>(ref));
    return t;
}

}  // namespace

std::shared_ptr<Tween> To(Getter<float> get, Setter<float> set, float end,
                          float duration) {
    return ValueTween<float>(std::move(get), std::move(set), end, duration, {});
}

std::shared_ptr<Tween> To(Getter<Vector2> get, Setter<Vector2> set, Vector2 end,
                          float duration) {
    return ValueTween<Vector2>(std::move(get), std::move(set), end, duration, {});
}

std::shared_ptr<Tween> To(Getter<Vector3> get, Setter<Vector3> set, Vector3 end,
                          float duration) {
    return ValueTween<Vector3>(std::move(get), std::move(set), end, duration, {});
}

std::shared_ptr<Tween> To(Getter<Color> get, Setter<Color> set, Color end,
                          float duration) {
    return ValueTween<Color>(std::move(get), std::move(set), end, duration, {});
}

std::shared_ptr<Tween> To(Getter<Quaternion> get, Setter<Quaternion> set,
                          Quaternion end, float duration) {
    // Tested here because the closures below call get and set without looking.
    if (!get || !set) {
        Log::Error("Tweens: a value tween needs a getter and a setter");
        return Tweener::MakeInert();
    }
    // Rotations are blended by Slerp rather than as start plus change × fraction, so they have
    // their own state instead of a ValueTweener. Both closures share it, as the end is known only
    // once the start has been read.
    struct State {
        Getter<Quaternion> get;
        Setter<Quaternion> set;
        Quaternion start, end;
    };
    auto st = std::make_shared<State>(State{std::move(get), std::move(set), {}, end});
    const Quaternion given = end;
    return Tweener::Make(
        duration,
        [st, given](bool relative) {
            st->start = st->get();
            // The relative turn goes on the right, so it is about the start rotation's own axes.
            st->end = relative ? st->start * given : given;
        },
        [st](float eased, int64_t) { st->set(Quaternion::Slerp(st->start, st->end, eased)); });
}

std::shared_ptr<Tween> ColorTo(Getter<Color> get, Setter<Color> set, Color end,
                               float duration, Ref<Object> target) {
    return ValueTween<Color>(std::move(get), std::move(set), end, duration, std::move(target));
}

std::shared_ptr<Tween> Fade(Getter<Color> get, Setter<Color> set, float alpha,
                            float duration, Ref<Object> target) {
    // ValueTween's own check would not catch this: the wrappers made below are never empty, even
    // around an empty function.
    if (!get || !set) {
        Log::Error("Tweens: a fade needs a getter and a setter");
        return Tweener::MakeInert();
    }
    Getter<float> getAlpha = [get] { return get().a; };
    // Reads the colour again at each step and replaces its alpha alone, so red, green and blue may
    // be changed by others during the fade.
    Setter<float> setAlpha = [get, set](float a) { set(get().WithAlpha(a)); };
    return ValueTween<float>(std::move(getAlpha), std::move(setAlpha), alpha, duration, std::move(target));
}

std::shared_ptr<Tween> Move(Transform& transform, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        transform, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); }, end, duration);
}

std::shared_ptr<Tween> MoveX(Transform& transform, float end, float duration) {
    return AxisMove(transform, 0, false, end, duration);
}
std::shared_ptr<Tween> MoveY(Transform& transform, float end, float duration) {
    return AxisMove(transform, 1, false, end, duration);
}
std::shared_ptr<Tween> MoveZ(Transform& transform, float end, float duration) {
    return AxisMove(transform, 2, false, end, duration);
}

std::shared_ptr<Tween> LocalMove(Transform& transform, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, end, duration);
}

std::shared_ptr<Tween> LocalMoveX(Transform& transform, float end, float duration) {
    return AxisMove(transform, 0, true, end, duration);
}
std::shared_ptr<Tween> LocalMoveY(Transform& transform, float end, float duration) {
    return AxisMove(transform, 1, true, end, duration);
}
std::shared_ptr<Tween> LocalMoveZ(Transform& transform, float end, float duration) {
    return AxisMove(transform, 2, true, end, duration);
}

std::shared_ptr<Tween> Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    return RotateTween(transform, endEuler, duration, mode, false);
}

std::shared_ptr<Tween> LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
    return RotateTween(transform, endEuler, duration, mode, true);
}

std::shared_ptr<Tween> Scale(Transform& transform, Vector3 end, float duration) {
    return TransformTween<Vector3>(
        transform, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, end, duration);
}

std::shared_ptr<Tween> Scale(Transform& transform, float end, float duration) {
    // One factor for all three axes: a scale that was uneven at the start becomes even at the end.
    return Scale(transform, Vector3{end, end, end}, duration);
}

std::shared_ptr<Tween> Path(Transform& transform, std::vector<Vector3> points, float duration,
                            PathType type) {
    return PathTween(transform, std::move(points), duration, type, false);
}

std::shared_ptr<Tween> LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                                 PathType type) {
    return PathTween(transform, std::move(points), duration, type, true);
}

// A timer made of a tween that animates nothing: the delay is its duration, and the call is its
// completion callback. A delay of 0 or less fires at the tween's first step, not inside this
// function.
std::shared_ptr<Tween> DelayedCall(float delay, Tween::Handler fn, bool ignoreTimeScale,
                                   Ref<Object> owner) {
    auto t = Tweener::Make(delay, nullptr, nullptr);
    t->SetEase(Ease::Linear)->SetUpdate(ignoreTimeScale)->OnComplete(std::move(fn));
    // The owner as target cancels the call if it is destroyed first, and Kill(owner) cancels it by
    // hand.
    if (owner) t->SetTarget(std::move(owner));
    return t;
}

std::shared_ptr<Sequence> CreateSequence() {
    return Sequence::Make();
}

// Matches by the handle's identity block rather than by the live object; a null block finds
// nothing and returns 0. Tweens nested in a sequence are not counted or killed by their own
// target.
int Kill(const Ref<Object>& target, bool complete) {
    return TweenSystem::Get().Kill(target.block(), complete);
}

int Pause(const Ref<Object>& target) {
    return TweenSystem::Get().Pause(target.block());
}

int Play(const Ref<Object>& target) {
    return TweenSystem::Get().Play(target.block());
}

// Works on a copy of the list, so a tween started by a completion callback during the call is not
// killed by it.
int KillAll(bool complete) {
    return TweenSystem::Get().KillAll(complete);
}

size_t ActiveCount() {
    return TweenSystem::Get().activeCount();
}

}  // namespace engine::Tweens
