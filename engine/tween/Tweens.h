#pragma once
// Making and controlling tweens. Every factory returns a playing tween (see Tween for the options and
// the defaults: out-quad ease, one loop, game time, killed on completion). Tweens made on a transform
// have that transform as their target; getter-setter tweens have none unless given one (SetTarget),
// and then nothing but their own handle and Tweens::KillAll stops them.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Transform;

// How a rotation tween turns towards its end angles (Euler degrees).
enum class RotateMode {
    Fast,           // the shortest way to the end angles; never a whole turn
    FastBeyond360,  // from the start angles to the end angles as given: 720 on z is two turns
    LocalAxisAdd,   // turns by the end angles about the object's own axes (relative by nature)
    WorldAxisAdd,   // turns by the end angles about the parent's (for a world rotation, the world's) axes
};

namespace Tweens {

// A getter and a setter of the value a tween moves (closures of a few handles are kept inline).
template <class T>
using Getter = InlineFunction<T()>;
template <class T>
using Setter = InlineFunction<void(T)>;

// A value through a getter and a setter.
std::shared_ptr<Tween> To(Getter<float> get, Setter<float> set, float end,
                          float duration);
std::shared_ptr<Tween> To(Getter<Vector2> get, Setter<Vector2> set, Vector2 end,
                          float duration);
std::shared_ptr<Tween> To(Getter<Vector3> get, Setter<Vector3> set, Vector3 end,
                          float duration);
std::shared_ptr<Tween> To(Getter<Color> get, Setter<Color> set, Color end,
                          float duration);
// Along the shorter arc between the two rotations; relative: the end is applied after the start.
std::shared_ptr<Tween> To(Getter<Quaternion> get, Setter<Quaternion> set,
                          Quaternion end, float duration);

// The colour, or only its alpha, of anything with a colour (an image, a text, a sprite).
std::shared_ptr<Tween> ColorTo(Getter<Color> get, Setter<Color> set, Color end,
                               float duration, Ref<Object> target = {});
std::shared_ptr<Tween> Fade(Getter<Color> get, Setter<Color> set, float alpha,
                            float duration, Ref<Object> target = {});

// Transforms. The one-axis moves leave the other axes to whoever else moves them.
std::shared_ptr<Tween> Move(Transform& transform, Vector3 end, float duration);
std::shared_ptr<Tween> MoveX(Transform& transform, float end, float duration);
std::shared_ptr<Tween> MoveY(Transform& transform, float end, float duration);
std::shared_ptr<Tween> MoveZ(Transform& transform, float end, float duration);
std::shared_ptr<Tween> LocalMove(Transform& transform, Vector3 end, float duration);
std::shared_ptr<Tween> LocalMoveX(Transform& transform, float end, float duration);
std::shared_ptr<Tween> LocalMoveY(Transform& transform, float end, float duration);
std::shared_ptr<Tween> LocalMoveZ(Transform& transform, float end, float duration);
std::shared_ptr<Tween> Rotate(Transform& transform, Vector3 endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
std::shared_ptr<Tween> LocalRotate(Transform& transform, Vector3 endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);
// The local scale.
std::shared_ptr<Tween> Scale(Transform& transform, Vector3 end, float duration);
std::shared_ptr<Tween> Scale(Transform& transform, float end, float duration);
// Along a path from the current position (see TweenPath for the points of each type); relative:
// the points are offsets from the start.
std::shared_ptr<Tween> Path(Transform& transform, std::vector<Vector3> points, float duration,
                            PathType type = PathType::CatmullRom);
std::shared_ptr<Tween> LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                                 PathType type = PathType::CatmullRom);

// Calls `fn` after `delay` seconds of game time (or of real time). With an owner, the call is
// dropped once the owner is destroyed, and Kill(owner) cancels it.
std::shared_ptr<Tween> DelayedCall(float delay, Tween::Handler fn, bool ignoreTimeScale = false,
                                   Ref<Object> owner = {});
std::shared_ptr<Sequence> CreateSequence();

// Control by target (the object's identity, also after it was destroyed). They return how many
// tweens they found; tweens nested in sequences are skipped.
int Kill(const Ref<Object>& target, bool complete = false);
int Pause(const Ref<Object>& target);
int Play(const Ref<Object>& target);
int KillAll(bool complete = false);
size_t ActiveCount();

}  // namespace Tweens
}  // namespace engine
