#pragma once
// What a state of an animator plays: a clip of a given length, looping or not, that shows sprite
// frames, poses the object's transforms, and raises events at given times.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

// At `time` seconds into the clip the animator sends `method` with `argument` to its own object
// (GameObject::SendMessage): once per pass of the clip, also when a frame jumps past the time.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    std::string argument;
};

// An offset from a transform's rest pose (its local pose when the animator first moved it) at a time
// of the clip; `path` names a child ("" for the animator's own transform, "a/b" for a grandchild).
// Between two keys of a path the offsets are interpolated linearly; before the first and after the
// last they hold.
struct PoseKey {
    float time = 0.0f;
    std::string path;
    Vector3 position;                // added to the rest position
    Vector3 euler;                   // degrees, turned after the rest rotation
    Vector3 scale = Vector3::one();  // multiplies the rest scale
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    // Sprite frames, shown at frameRate from the clip's start (a looping clip repeats them, another
    // holds the last).
    std::vector<std::shared_ptr<Texture>> frames;
    float frameRate = 12.0f;
    std::vector<PoseKey> pose;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
