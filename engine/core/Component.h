#pragma once
// Components live on game objects; behaviours are the components the engine calls every frame.
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Behaviour;
class Transform;
class Collider;
struct Collision;
struct RoutineHandle;
class Routine;

class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // Shorthands for the owner's queries.
    template <class T>
    T* GetComponent() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    // This component as a behaviour, or null. The engine asks it of every component it wakes, enables
    // or destroys: a mark set by the behaviour's constructor answers without a cast.
    Behaviour* AsBehaviour();

  protected:
    Component() { kind_ = Kind::Component; }
    // Told by the engine as it happens, so that a system keeping its own list of components need not
    // look over all of them: this component (or its object) was just asked to be destroyed (the
    // deferred destroy is still to come), or its object's layer changed. No game code may run in here.
    virtual void OnDestroyRequested() {}
    virtual void OnLayerChanged() {}
    // A behaviour of this component's object changed whether it wants trigger-stay calls.
    virtual void OnTriggerStayWishChanged() {}
    // Set by the constructor of a component that rules the branch below its object (a canvas group):
    // its owner counts them, so a walk up the hierarchy can pass objects that hold none untouched.
    bool rulesBranch_ = false;

  private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* owner_ = nullptr;  // the owner outlives its components
    bool isBehaviour_ = false;
};

class Behaviour : public Component {
  public:
    Behaviour() { isBehaviour_ = true; }
    // The behaviours the engine itself tells apart, set by their constructors: the physics asks it of
    // every component of an object whose contact calls it sorts out (a type lookup would walk the class
    // tree for each).
    enum class Role : uint8_t { Game, Collider, Body };
    Role role() const { return role_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Life cycle, in call order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // Contacts; `other` is valid for the duration of the call only.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    // Whether this behaviour wants OnTriggerStay calls now; on unless it says otherwise. A behaviour
    // whose stay calls act only in some of its states turns them off while they would do nothing: the
    // physics makes no stay call for a contact where no behaviour of either side wants one. The physics
    // reads it when it makes a step's calls, so a change during those calls counts from the next step.
    bool wantsTriggerStay() const { return wantsTriggerStay_; }
    void SetWantsTriggerStay(bool wants);
    // A message sent to this object by name (the phone's bridge answers this way). Return true when
    // the method is one of this behaviour's.
    virtual bool OnMessage(const std::string& method, const std::string& argument) { return false; }

    // Delayed calls by name on game time, dropped with their owner.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Routines: work that spans frames, owned by this behaviour.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

  private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;           // OnEnable ran and OnDisable has not
    int runIndex_[4] = {-1, -1, -1, -1};  // slots in the engine's lists (all, update, late, fixed)
    bool inList_[4] = {true, true, true, true};
    bool overridesKnown_ = false;
    bool wantsTriggerStay_ = true;

  protected:
    Role role_ = Role::Game;
};

inline Behaviour* Component::AsBehaviour() {
    return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

}  // namespace engine
