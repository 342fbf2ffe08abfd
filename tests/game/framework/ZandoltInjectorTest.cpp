/*
 * Exercises a registry that hands out objects by exact class or by string key and tells waiting
 * callbacks when one is registered. A one-shot callback runs at once if an entry exists and
 * otherwise waits for the next registration; a standing one runs at each later registration. The
 * fixture's callbacks write a letter and an object name to a shared log, and Take() empties it, so
 * an expectation covers the calls since the previous Take(). The injector is a singleton, so the
 * fixture resets the static state around each test, and loops that need a fresh registry reset it
 * each round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/app/StaticState.h"
#include "game/framework/GlobalController.h"
#include "game/framework/SetDataAssets.h"
#include "game/framework/SetDataAssetsByKey.h"
#include "game/framework/ZandoltInjector.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Ref;
using game::DelegatedCallback;
using game::InjectedObject;
using game::ZandoltInjector;

namespace {

class Thing : public engine::Behaviour {};
// Derives from Thing so that a lookup by exact class can be told from one by base class.
class SpecialThing : public Thing {};
class Other : public engine::Behaviour {};

// Removes its class's entry when destroyed, as the game's registered objects do.
class SelfRegistering : public engine::Behaviour {
  public:
    void Awake() override { ZandoltInjector::the().SetObject<SelfRegistering>(this); }
    // The removal names the class and not this object, so it also drops an entry that a later
    // instance has put there. The false leaves waiting callbacks alone.
    void OnDestroy() override { ZandoltInjector::the().RemoveObject<SelfRegistering>(false); }
};

// Two asset classes with only the base in common, so that asking for one while the other is
// registered is a true mismatch.
struct AssetA : engine::Asset {
    int value = 1;
};
struct AssetB : engine::Asset {};

ZandoltInjector& Injector() {
    return ZandoltInjector::the();
}

// A reference to a destroyed object tests false just like an empty one, so "none" covers both, and
// the name is read only from a live object.
std::string NameOf(const Ref<Thing>& t) {
    return t ? t->gameObject().name() : "none";
}

// Callbacks with identity: each method records its letter and the object it was given.
struct Waiter {
    std::vector<std::string>* log;
    std::function<void(const std::string&)> during;
    // Logs before running the hook, so a callback whose hook throws still leaves its entry in the
    // log.
    void Record(const std::string& letter, const Ref<Thing>& t) {
        log->push_back(letter + ":" + NameOf(t));
        if (during) during(letter);
    }
    void A(Ref<Thing> t) { Record("A", t); }
    void B(Ref<Thing> t) { Record("B", t); }
    void C(Ref<Thing> t) { Record("C", t); }
    void S(Ref<Thing> t) { Record("S", t); }
    // Records only whether an object came, since NameOf takes a Thing, and does not run the hook.
    void O(Ref<Other> o) { log->push_back(std::string("O:") + (o ? "obj" : "none")); }
};

using Calls = std::vector<std::string>;
using ThingCallback = DelegatedCallback<Thing>;

class Injector_ : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Queued callbacks hold plain pointers to this fixture's waiter, so the queues are emptied
        // here and again in TearDown; none may outlast the fixture.
        game::ResetAllStatics();
    }
    void TearDown() override {
        game::ResetAllStatics();
        EngineTest::TearDown();
    }
    Thing* MakeThing(const std::string& name) { return GameObject::Create(name)->AddComponent<Thing>(); }
    Calls Take() {
        Calls c = std::move(log);
        // A moved-from vector has no specified content, so it is cleared before the next calls are
        // logged.
        log.clear();
        return c;
    }

    std::vector<std::string> log;
    // The callbacks below share this one waiter, so a hook set in w.during sees the calls of A, B,
    // C and S and has to pick by letter.
    Waiter w{&log, {}};
    ThingCallback A = ThingCallback::BindPlain(&w, &Waiter::A);
    ThingCallback B = ThingCallback::BindPlain(&w, &Waiter::B);
    ThingCallback C = ThingCallback::BindPlain(&w, &Waiter::C);
    ThingCallback S = ThingCallback::BindPlain(&w, &Waiter::S);
};

// The class registry and the key registry offer the same operations; the scenarios below run on
// both through this table.
struct Registry {
    const char* name;
    std::function<void(Thing*)> set;
    std::function<Ref<Thing>()> get;
    // True as soon as an entry exists, even if get() then yields a reference that tests false.
    std::function<bool()> has;
    // Runs the callback at once if there is an entry, otherwise queues it for one registration.
    std::function<void(const ThingCallback&)> tryOrDelegate;
    // Queues the callback for later registrations and does not call it for an entry already there.
    std::function<void(const ThingCallback&)> live;
    // Both removals drop every queued callback equal to the given one, not just the first.
    std::function<void(const ThingCallback&)> removeOneShot;
    std::function<void(const ThingCallback&)> removeLive;
};

std::vector<Registry> Registries() {
    // The lambdas copy the key because the returned table outlives this local.
    const std::string key = "thing";
    return {
        {"by class", [](Thing* t) { Injector().SetObject<Thing>(t); },
         [] { return Injector().InjectInstance<Thing>(); }, [] { return Injector().HasInstance<Thing>(); },
         [](const ThingCallback& f) { Injector().TryOrDelegateInjection<Thing>(f); },
         [](const ThingCallback& f) { Injector().LiveReferenceDelegation<Thing>(f); },
         [](const ThingCallback& f) { Injector().RemoveDelegatedInjection<Thing>(f); },
         [](const ThingCallback& f) { Injector().RemoveLiveDelegation<Thing>(f); }},
        {"by key", [key](Thing* t) { Injector().SetObject(key, t); },
         [key] { return Injector().InjectInstance<Thing>(key); },
         [key] { return Injector().HasInstance(key); },
         [key](const ThingCallback& f) { Injector().TryOrDelegateInjection<Thing>(key, f); },
         [key](const ThingCallback& f) { Injector().LiveReferenceDelegation<Thing>(key, f); },
         [key](const ThingCallback& f) { Injector().RemoveDelegatedInjection<Thing>(key, f); },
         [key](const ThingCallback& f) { Injector().RemoveLiveDelegation<Thing>(key, f); }},
    };
}

TEST_F(Injector_, LookupsAreByExactClassAndClassAndKeyNeverMeet) {
    struct Case {
        const char* registeredAs;
        std::function<void(SpecialThing*)> set;
        // Which lookups should find the object. Registered as its base class, a SpecialThing is
        // found as Thing but not as SpecialThing: the class given at registration counts, not what
        // the object is.
        bool bySpecial, byBase, byKey;
    };
    const Case cases[] = {
        {"own class", [](SpecialThing* t) { Injector().SetObject<SpecialThing>(t); }, true, false, false},
        {"base class", [](SpecialThing* t) { Injector().SetObject<Thing>(t); }, false, true, false},
        {"class object",
         [](SpecialThing* t) { Injector().SetObject(std::type_index(typeid(SpecialThing)), t); }, true, false,
         false},
        {"key", [](SpecialThing* t) { Injector().SetObject("special", t); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registeredAs);
        // Without the reset, the entry of an earlier row would still answer lookups that this row
        // expects to fail.
        game::ResetAllStatics();
        auto* t = GameObject::Create("t")->AddComponent<SpecialThing>();
        c.set(t);
        EXPECT_EQ(static_cast<bool>(Injector().InjectInstance<SpecialThing>()), c.bySpecial);
        EXPECT_EQ(Injector().HasInstance<SpecialThing>(), c.bySpecial);
        EXPECT_EQ(static_cast<bool>(Injector().InjectInstance<Thing>()), c.byBase);
        EXPECT_EQ(Injector().HasInstance<Thing>(), c.byBase);
        EXPECT_EQ(Injector().HasInstance("special"), c.byKey);
        // By key the object comes out as any class it is.
        EXPECT_EQ(Injector().InjectInstance<Thing>("special").get(), c.byKey ? t : nullptr);
        EXPECT_EQ(Injector().InjectInstance<SpecialThing>("special").get(), c.byKey ? t : nullptr);
    }
}

TEST_F(Injector_, SecondRegistrationReplacesAndRunsOnlyStandingCallbacks) {
    for (const Registry& r : Registries()) {
        SCOPED_TRACE(r.name);
        game::ResetAllStatics();
        r.tryOrDelegate(A);
        r.live(S);
        EXPECT_TRUE(Take().empty());
        // One registration serves both queues, one-shot callbacks first. It uses up A, while S
        // stays for the registrations that follow.
        r.set(MakeThing("first"));
        EXPECT_EQ(Take(), (Calls{"A:first", "S:first"}));
        r.set(MakeThing("second"));
        EXPECT_EQ(Take(), (Calls{"S:second"}));
        EXPECT_EQ(NameOf(r.get()), "second");

        // With an entry there, a one-shot callback runs at once and is not queued; a standing one
        // waits for the next registration.
        r.tryOrDelegate(B);
        r.live(C);
        EXPECT_EQ(Take(), (Calls{"B:second"}));
        // B ran on arrival and is gone. S and C both stand and run in the order they were added.
        r.set(MakeThing("third"));
        EXPECT_EQ(Take(), (Calls{"S:third", "C:third"}));
    }
}

TEST_F(Injector_, EntryHoldingNothingStillCounts) {
    for (const Registry& r : Registries()) {
        SCOPED_TRACE(r.name);
        game::ResetAllStatics();
        // A null object still makes an entry, so has() is true while get() gives an empty
        // reference.
        r.set(nullptr);
        EXPECT_TRUE(r.has());
        EXPECT_FALSE(r.get());
        // The entry decides, not the object in it: A runs at once with nothing instead of waiting.
        r.tryOrDelegate(A);
        EXPECT_EQ(Take(), (Calls{"A:none"}));
    }
    // The last round reset the class registry and left a null entry under "thing". The class entry
    // is therefore made again here, and the key lookups below use the one left over.
    Injector().SetObject<Thing>(nullptr);
    // Starts out holding a live object to show that a successful lookup overwrites it, here with
    // nothing.
    Ref<Thing> out = MakeThing("stale");
    EXPECT_TRUE(Injector().TryInjectInstance<Thing>(out));
    EXPECT_FALSE(out);
    Ref<Other> missing;
    EXPECT_FALSE(Injector().TryInjectInstance<Other>(missing));
    Ref<Thing> byKey;
    EXPECT_TRUE(Injector().TryInjectInstance<Thing>("thing", byKey));
    EXPECT_FALSE(Injector().TryInjectInstance<Thing>("no such key", byKey));
}

TEST_F(Injector_, RemovingACallbackKeepsTheOthersInOrder) {
    for (const Registry& r : Registries()) {
        for (bool standing : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (standing ? " standing" : " one-shot"));
            game::ResetAllStatics();
            auto queue = standing ? r.live : r.tryOrDelegate;
            auto remove = standing ? r.removeLive : r.removeOneShot;
            remove(A);  // no queue yet: nothing happens
            // A is queued twice around B, so the queue reads A, B, A, C; one removal must take out
            // both copies and leave B, C.
            for (const ThingCallback* f : {&A, &B, &A, &C}) queue(*f);
            // Built afresh on purpose: callbacks compare by target and method, so a caller need
            // not keep the one it queued.
            remove(ThingCallback::BindPlain(&w, &Waiter::A));
            r.set(MakeThing("t"));
            EXPECT_EQ(Take(), (Calls{"B:t", "C:t"}));
        }
    }
}

TEST_F(Injector_, RemoveObjectFormsRunAndClearDelegationsAsTheyShould) {
    auto otherWaiter = DelegatedCallback<Other>::BindPlain(&w, &Waiter::O);
    struct Case {
        const char* form;
        std::function<void()> remove;
        // Log entries the removal itself should cause: callbacks that are told, with an empty
        // reference, that the object is gone.
        Calls calledByRemove;
        // What should still be waiting after the removal: standing callbacks of the class
        // registry, standing ones of the key registry, and the one-shot callback for Other.
        bool classStandingKept, keyStandingKept, otherOneShotKept;
    };
    // The form decides what the flag does. With a class object, true calls the waiters of that
    // class with nothing and then clears the standing callbacks of other classes as well, so S for
    // Thing is dropped without a call. With a key, the same happens among keys only. The template
    // form with true calls and clears nothing here.
    const Case cases[] = {
        {"of T with true", [] { Injector().RemoveObject<Other>(true); }, {}, true, true, true},
        {"by class object, false",
         [] { Injector().RemoveObject(std::type_index(typeid(Other)), false); },
         {},
         true,
         true,
         true},
        {"by class object, true",
         [] { Injector().RemoveObject(std::type_index(typeid(Other)), true); },
         {"O:none", "O:none"},
         false,
         true,
         false},
        {"by key, true", [] { Injector().RemoveObject("thing", true); }, {"S:none"}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        game::ResetAllStatics();
        Injector().SetObject<Other>(GameObject::Create("o")->AddComponent<Other>());
        Injector().SetObject("thing", MakeThing("keyed"));
        Injector().RemoveObject<Other>(false);                   // entry gone, so the next one waits
        Injector().TryOrDelegateInjection<Other>(otherWaiter);   // one-shot, class Other
        Injector().LiveReferenceDelegation<Other>(otherWaiter);  // standing, class Other
        // S waits in both registries, so the registrations after the removal can show which of the
        // two was cleared.
        Injector().LiveReferenceDelegation<Thing>(S);            // standing, another class
        Injector().LiveReferenceDelegation<Thing>("thing", S);   // standing, by key
        // Starts the log afresh so that the next Take() holds only what the removal caused.
        Take();
        c.remove();
        EXPECT_EQ(Take(), c.calledByRemove);
        EXPECT_FALSE(Injector().HasInstance<Other>());

        // Queues are not inspected directly; registering an object and reading the log shows which
        // callbacks were still waiting.
        Injector().SetObject<Thing>(MakeThing("class"));
        EXPECT_EQ(Take(), c.classStandingKept ? Calls{"S:class"} : Calls{});
        Injector().SetObject("thing", MakeThing("key"));
        EXPECT_EQ(Take(), c.keyStandingKept ? Calls{"S:key"} : Calls{});
        Injector().SetObject<Other>(GameObject::Create("o2")->AddComponent<Other>());
        Calls otherCalls = Take();
        // The waiter sits in Other's one-shot and standing queues, so two calls are expected if
        // both survived and none after the class-object form with true. The standing one shares
        // the fate of the whole class registry, hence the reuse of that flag.
        EXPECT_EQ(otherCalls.size(), (c.otherOneShotKept ? 1u : 0u) + (c.classStandingKept ? 1u : 0u));
    }
}

TEST_F(Injector_, DestroyedObjectRemovesWhateverIsRegisteredUnderItsClass) {
    auto* first = GameObject::Create("first")->AddComponent<SelfRegistering>();
    auto* second = GameObject::Create("second")->AddComponent<SelfRegistering>();
    // Both registered in Awake under the same class, so the later one replaced the earlier.
    EXPECT_EQ(Injector().InjectInstance<SelfRegistering>().get(), second);
    engine::Destroy(&first->gameObject());
    Step();
    // The entry pointed to second, yet destroying first removed it: second is still alive but can
    // no longer be found by class.
    EXPECT_FALSE(Injector().HasInstance<SelfRegistering>());
}

TEST_F(Injector_, FailingOneShotCallbackLeavesTheWholeQueueForTheNextRegistration) {
    for (const Registry& r : Registries()) {
        SCOPED_TRACE(r.name);
        game::ResetAllStatics();
        bool fail = true;
        // Throws from inside B, after A has run and before C is reached.
        w.during = [&](const std::string& letter) {
            if (letter == "B" && fail) throw std::runtime_error("waiter failed");
        };
        r.tryOrDelegate(A);
        r.tryOrDelegate(B);
        r.tryOrDelegate(C);
        r.live(S);
        // The exception leaves through the registering call, so whoever registers an object can
        // receive a waiter's failure.
        EXPECT_THROW(r.set(MakeThing("first")), std::runtime_error);
        EXPECT_EQ(Take(), (Calls{"A:first", "B:first"}));
        EXPECT_EQ(NameOf(r.get()), "first");  // the entry was made before the callbacks ran

        fail = false;
        // The queue is cleared only after a complete run, so A runs a second time although it had
        // succeeded before. A one-shot callback must therefore bear being called again after a
        // neighbour fails. S had not run for "first", because standing callbacks come after the
        // one-shot ones.
        r.set(MakeThing("second"));
        EXPECT_EQ(Take(), (Calls{"A:second", "B:second", "C:second", "S:second"}));
        r.set(MakeThing("third"));
        EXPECT_EQ(Take(), (Calls{"S:third"}));
        // The hook refers to fail, which ends with this round, so it must be taken off first.
        w.during = nullptr;
    }
}

TEST_F(Injector_, CallbackQueuedDuringARunWaitsForTheNextRegistration) {
    w.during = [&](const std::string& letter) {
        if (letter == "A") {
            // With the entry still there B would run at once; removing it makes B go into the
            // queue that is being run.
            Injector().RemoveObject<Thing>(false);
            Injector().TryOrDelegateInjection<Thing>(B);
        }
    };
    Injector().TryOrDelegateInjection<Thing>(A);
    Injector().TryOrDelegateInjection<Thing>(C);
    Injector().SetObject<Thing>(MakeThing("first"));
    // C still receives "first" although A removed the entry, because the run passes on the object
    // it was started with. B is not part of this run.
    EXPECT_EQ(Take(), (Calls{"A:first", "C:first"}));
    w.during = nullptr;
    Injector().SetObject<Thing>(MakeThing("second"));
    // B survived the clearing of the queue it was added to, and neither A nor C came back.
    EXPECT_EQ(Take(), (Calls{"B:second"}));
}

TEST_F(Injector_, ObjectOfAnotherClassUnderAnEntryFailsTheLookup) {
    auto* other = GameObject::Create("o")->AddComponent<Other>();
    Injector().TryOrDelegateInjection<Thing>(A);
    // A waits for a Thing and the object is an Other, so the registration throws while handing it
    // over, before A is called.
    EXPECT_THROW(Injector().SetObject(std::type_index(typeid(Thing)), other), engine::Exception);
    // The entry was made all the same. A wrong class is reported as an exception and not as an
    // empty reference, which would look like an entry holding nothing.
    EXPECT_THROW(Injector().InjectInstance<Thing>(), engine::Exception);
    Injector().SetObject("asset", std::make_shared<AssetA>());
    // Under a key the class is checked at lookup: a behaviour class and an unrelated asset class
    // both throw, and the real class works.
    EXPECT_THROW(Injector().InjectInstance<Thing>("asset"), engine::Exception);
    EXPECT_THROW(Injector().InjectInstance<AssetB>("asset"), engine::Exception);
    EXPECT_EQ(Injector().InjectInstance<AssetA>("asset")->value, 1);
    // The queue that failed on the mismatch is still there for a proper registration.
    Injector().SetObject<Thing>(MakeThing("proper"));
    EXPECT_EQ(Take(), (Calls{"A:proper"}));
}

// A target the engine can destroy, unlike the plain Waiter, so that a callback bound to it can
// find its target gone.
class WaitingBehaviour : public engine::Behaviour {
  public:
    int calls = 0;
    void Found(Ref<Thing>) { ++calls; }
};

TEST_F(Injector_, DestroyedObjectsAreNeverReached) {
    Thing* t = MakeThing("doomed");
    Injector().SetObject<Thing>(t);
    Injector().SetObject("doomed", t);
    auto* waiter = GameObject::Create("waiter")->AddComponent<WaitingBehaviour>();
    // The second argument ties the lambda to waiter, so it counts as gone with it although it
    // captures nothing.
    Injector().TryOrDelegateInjection<Other>(DelegatedCallback<Other>::Lambda([](Ref<Other>) {}, waiter));
    Injector().LiveReferenceDelegation<Thing>(ThingCallback::Bind(waiter, &WaitingBehaviour::Found));
    engine::Destroy(&t->gameObject());
    engine::Destroy(&waiter->gameObject());
    // The destroyed objects are checked only after a step, which lets the destruction take effect.
    Step();

    // The entries stay, referring to a destroyed object: the lookup tests false.
    EXPECT_TRUE(Injector().HasInstance<Thing>());
    // The reference tests false, and using it anyway throws instead of reaching freed memory, so
    // callers have to test what a lookup returns even when HasInstance is true.
    Ref<Thing> stale = Injector().InjectInstance<Thing>();
    EXPECT_FALSE(stale);
    EXPECT_THROW(stale->gameObject(), engine::Exception);
    EXPECT_FALSE(Injector().InjectInstance<Thing>("doomed"));
    Ref<Thing> out;
    EXPECT_TRUE(Injector().TryInjectInstance<Thing>(out));
    EXPECT_FALSE(out);
    // Callbacks whose target is gone are skipped.
    Injector().SetObject<Thing>(MakeThing("new"));
    Injector().SetObject<Other>(GameObject::Create("o")->AddComponent<Other>());
    Injector().TryOrDelegateInjection<Thing>(A);
    EXPECT_EQ(Take(), (Calls{"A:new"}));
}

TEST_F(Injector_, ComponentOfASceneObjectIsRegisteredUnderItsClass) {
    GameObject* holder = GameObject::Create("holder");
    Thing* t = holder->AddComponent<Thing>();
    // Finds the component on the given object, registers it under its class and returns it; the
    // form with a second argument does so under a key.
    EXPECT_EQ(ZandoltInjector::GetAndSetObjectComponent<Thing>(*holder).get(), t);
    EXPECT_EQ(Injector().InjectInstance<Thing>().get(), t);
    EXPECT_EQ(ZandoltInjector::GetAndSetObjectComponent<Thing>(*holder, "t").get(), t);
    EXPECT_EQ(Injector().InjectInstance<Thing>("t").get(), t);
    // The holder has no Other, and the call still makes an entry for that class, one that holds
    // nothing. HasInstance alone therefore does not show that the component was found.
    EXPECT_FALSE(ZandoltInjector::GetAndSetObjectComponent<Other>(*holder));
    EXPECT_TRUE(Injector().HasInstance<Other>());
    EXPECT_FALSE(Injector().InjectInstance<Other>());
}

TEST_F(Injector_, ClearAllDelegationsEmptiesEveryQueue) {
    for (const Registry& r : Registries()) {
        r.tryOrDelegate(A);
        r.live(S);
    }
    // One call covers both registries and both kinds of callbacks; the registrations after it must
    // reach nobody.
    Injector().ClearAllDelegations();
    for (const Registry& r : Registries()) r.set(MakeThing("t"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(Injector_, WholeQueuesCanBeDropped) {
    for (const Registry& r : Registries()) {
        r.tryOrDelegate(A);
        r.live(S);
    }
    // Drops a different kind in each registry, so what is left is S by class and A by key, and a
    // mix-up of the two would show in the log.
    Injector().RemoveAllDelegatedInjection<Thing>();
    Injector().RemoveAllLiveDelegation("thing");
    Injector().SetObject<Thing>(MakeThing("class"));
    Injector().SetObject("thing", MakeThing("key"));
    EXPECT_EQ(Take(), (Calls{"S:class", "A:key"}));
    // A was used up by the key registration above, so the final check rests on S being gone from
    // the class queue.
    Injector().RemoveAllLiveDelegation<Thing>();
    Injector().RemoveAllDelegatedInjection("thing");
    Injector().SetObject<Thing>(MakeThing("class"));
    EXPECT_TRUE(Take().empty());
}

// Reuses the log and callbacks of the injector fixture for components that register objects on
// their own.
class DataAssets : public Injector_ {};

TEST_F(DataAssets, SetDataAssetsRegistersByRunTimeClassAndRemovesOnDestroy) {
    for (bool removeOnDestroy : {true, false}) {
        SCOPED_TRACE(removeOnDestroy);
        game::ResetAllStatics();
        auto a = std::make_shared<AssetA>();
        auto b = std::make_shared<AssetB>();
        // The fields are filled inside the batch so that the component has them when it registers;
        // the entries are there right after EndBatch, without a step.
        engine::Engine::Get().BeginBatch();
        GameObject* holder = GameObject::Create("assets");
        auto* setter = holder->AddComponent<game::SetDataAssets>();
        // The null in the middle has no run-time class to register under and must not keep b from
        // being registered.
        setter->objectsToSet = {a, nullptr, b};
        setter->removeOnDestroy = removeOnDestroy;
        engine::Engine::Get().EndBatch();

        EXPECT_EQ(Injector().InjectInstance<AssetA>(), a);
        EXPECT_EQ(Injector().InjectInstance<AssetB>(), b);
        // The list holds pointers to the base class, yet no entry appears under it: each asset
        // goes under the class it really is.
        EXPECT_FALSE(Injector().HasInstance<engine::Asset>());
        Injector().LiveReferenceDelegation<Thing>(S);

        // The component's own destruction is what takes the entries out again, and only if
        // removeOnDestroy was set.
        engine::Destroy(holder);
        Step();
        EXPECT_EQ(Injector().HasInstance<AssetA>(), !removeOnDestroy);
        EXPECT_EQ(Injector().HasInstance<AssetB>(), !removeOnDestroy);
        // Removing with the flag drops the standing callbacks of every class.
        Injector().SetObject<Thing>(MakeThing("t"));
        // S waits for Thing, which has nothing to do with the assets, and is lost all the same.
        // Anyone destroying such a component with the flag set has to add standing class callbacks
        // again.
        EXPECT_EQ(Take(), removeOnDestroy ? Calls{} : Calls{"S:t"});
        // The assets stay alive as long as something holds them.
        EXPECT_EQ(a->value, 1);
    }
}

TEST_F(DataAssets, SetDataAssetsByKeyRegistersUnderKeys) {
    auto a = std::make_shared<AssetA>();
    engine::Engine::Get().BeginBatch();
    GameObject* holder = GameObject::Create("assets");
    auto* setter = holder->AddComponent<game::SetDataAssetsByKey>();
    // Under a key a null asset does get an entry, unlike in the list by class, since the key alone
    // says where it belongs.
    setter->objectsToSet = {{"first", a}, {"empty", nullptr}};
    engine::Engine::Get().EndBatch();

    EXPECT_EQ(Injector().InjectInstance<AssetA>("first"), a);
    EXPECT_TRUE(Injector().HasInstance("empty"));
    EXPECT_FALSE(Injector().InjectInstance<AssetA>("empty"));
    EXPECT_FALSE(Injector().HasInstance<AssetA>());
    // The key "thing" is not one of the setter's. Destroying the setter clears it anyway, because
    // its removal drops the standing callbacks of every key.
    Injector().LiveReferenceDelegation<Thing>("thing", S);

    engine::Destroy(holder);
    Step();
    EXPECT_FALSE(Injector().HasInstance("first"));
    EXPECT_FALSE(Injector().HasInstance("empty"));
    Injector().SetObject("thing", MakeThing("t"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(DataAssets, GlobalControllerRegistersAndSurvivesSceneChanges) {
    LoadScene("first", [] { GameObject::Create("global")->AddComponent<game::GlobalController>(); });
    Ref<game::GlobalController> global = Injector().InjectInstance<game::GlobalController>();
    ASSERT_TRUE(global);
    // The second scene creates no controller, so the reference can test true only if the first one
    // was carried across the change.
    LoadScene("second", [] { GameObject::Create("other"); });
    EXPECT_TRUE(global);
    EXPECT_EQ(Injector().InjectInstance<game::GlobalController>(), global);
}

}  // namespace
