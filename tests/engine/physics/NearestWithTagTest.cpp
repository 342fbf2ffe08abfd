// The nearest-with-tag search answers from a grid of each searched tag, ring by ring outward: over random
// fields of soldiers it must name the very object a plain scan of the tag list names, in creation order
// with the first found winning a tie, with the same filters, as the soldiers move, change tags, leave and
// come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class NearestWithTag : public PhysicsTest {
  protected:
    using Accept = std::function<bool(const GameObject&)>;

    // The search as a plain scan of the tag list would make it, from what the game can see.
    static GameObject* Scan(Vector3 point, float radius, const std::string& tag, int mask, const Accept& accept) {
        const float r2 = radius * radius;
        struct Found {
            float d2;
            GameObject* object;
        };
        std::vector<Found> found;
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {  // in creation order
            if ((static_cast<uint32_t>(mask) & (1u << g->layer())) == 0) continue;
            bool reaches = false;
            for (Collider* c : g->GetComponents<Collider>())
                if (c->enabled() && c->bounds().SqrDistance(point) <= r2) reaches = true;
            if (!reaches) continue;
            const float d2 = (g->transform().position() - point).sqrMagnitude();
            if (d2 <= r2) found.push_back({d2, g});
        }
        std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.d2 < b.d2; });
        for (const Found& f : found)
            if (!accept || accept(*f.object)) return f.object;
        return nullptr;
    }

    static std::string NameOf(const GameObject* g) { return g ? g->name() : "none"; }
    // A soldier of the attackers, as the field makes them: a capsule on an object with the tag.
    GameObject* Attacker(const std::string& name, Vector3 p) {
        auto* g = Make(name, p, false);
        g->SetTag("CohortAttack");
        AddCapsule(g, 0.25f, 1.6f);
        return g;
    }
};

TEST_F(NearestWithTag, AnswersAsAPlainScanOverRandomFields) {
    std::mt19937 rng(61);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    // Half the soldiers stand on whole metres, so that many are exactly as far from a point as others.
    auto place = [&](float spread) {
        if (chance(0.5f))
            return Vector3(std::round(uniform(-spread, spread)), 0.0f, std::round(uniform(-6.0f, 6.0f)));
        return Vector3(uniform(-spread, spread), uniform(0.0f, 1.0f), uniform(-6.0f, 6.0f));
    };
    const char* tags[] = {"CohortAttack", "CohortDefence", "Untagged"};
    std::vector<GameObject*> soldiers;
    std::vector<GameObject*> squads;  // parents carrying soldiers as children
    for (int s = 0; s < 6; ++s) squads.push_back(Make("squad" + std::to_string(s), place(20.0f), false));
    for (int i = 0; i < 260; ++i) {
        auto* g = Make("s" + std::to_string(i), place(20.0f), false);
        g->SetTag(tags[i % 3]);
        if (i % 7 == 0) {
            g->transform().SetParent(&squads[i % squads.size()]->transform(), true);
            g->transform().SetLocalPosition({uniform(-2, 2), 0, uniform(-2, 2)});
        }
        switch (i % 5) {
            case 0: AddBox(g, {uniform(0.3f, 3.0f), 1.8f, uniform(0.3f, 3.0f)}); break;
            case 1: AddSphere(g, uniform(0.2f, 1.0f), true); break;  // triggers count too
            case 2: AddCapsule(g, 0.3f, 1.8f)->SetCenter({0, 0, 1.5f}); break;  // its volume ahead of it
            default: AddCapsule(g, 0.25f, 1.6f); break;
        }
        if (i % 11 == 0) AddSphere(g, 0.4f);  // a second collider on the same soldier
        if (i % 13 == 0) g->SetLayer(LayerMask::kIgnoreRaycast);
        soldiers.push_back(g);
    }
    // One far out of any grid, one not at a finite place.
    Make("far", {3.0e7f, 0, 0}, false)->SetTag("CohortAttack");
    AddSphere(GameObject::Find("far"), 0.5f);
    FixedSteps();

    const std::vector<std::pair<std::string, Accept>> filters = {
        {"no filter", {}},
        {"odd names only",
         [](const GameObject& g) { return !g.name().empty() && (g.name().back() - '0') % 2 == 1; }},
        {"never", [](const GameObject&) { return false; }},
    };
    int searches = 0, found = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int q = 0; q < 40; ++q) {
            const bool onLattice = chance(0.5f);
            const Vector3 point = onLattice ? Vector3(std::round(uniform(-25, 25)), 0, std::round(uniform(-7, 7)))
                                            : Vector3(uniform(-25, 25), uniform(-1, 2), uniform(-7, 7));
            const float radius = chance(0.1f) ? uniform(30.0f, 2000.0f) : chance(0.1f) ? 0.0f : uniform(0.5f, 12.0f);
            const std::string tag = tags[q % 3];
            const int mask = chance(0.5f) ? Physics::kAllLayers : Physics::kDefaultRaycastLayers;
            const auto& [filterName, accept] = filters[q % filters.size()];
            GameObject* expected = Scan(point, radius, tag, mask, accept);
            GameObject* got = Physics::FindNearestWithTag(point, radius, tag, mask, accept);
            ++searches;
            if (expected) ++found;
            ASSERT_EQ(NameOf(got), NameOf(expected))
                << tag << " from (" << point.x << ", " << point.y << ", " << point.z << ") within " << radius
                << ", " << filterName;
        }
        // The field changes between rounds by every means the battle uses.
        for (int m = 0; m < 30; ++m) {
            GameObject* g = soldiers[rng() % soldiers.size()];
            switch (rng() % 8) {
                case 0: g->transform().SetPosition(place(20.0f + round)); break;  // the field widens
                case 1: squads[rng() % squads.size()]->transform().SetPosition(place(20.0f)); break;
                case 2: g->SetTag(tags[rng() % 3]); break;
                case 3: g->SetActive(!g->activeSelf()); break;
                case 4: g->GetComponent<Collider>()->SetEnabled(!g->GetComponent<Collider>()->enabled()); break;
                case 5: g->transform().Translate({uniform(-1, 1), 0, uniform(-1, 1)}, true); break;
                case 6: g->SetLayer(chance(0.5f) ? 0 : LayerMask::kIgnoreRaycast); break;
                default:
                    g->transform().SetParent(chance(0.5f) ? nullptr : &squads[rng() % squads.size()]->transform(),
                                             chance(0.5f));
                    break;
            }
        }
        if (round % 4 == 0) FixedSteps();
    }
    EXPECT_GT(found, searches / 3) << "the fields must give the searches something to find";
}

// Equal distances go to the soldier made first, wherever the grid keeps the two: in one cell or in cells
// of different rings, and after the one made later has walked in from far away.
TEST_F(NearestWithTag, TiesGoToTheFirstMade) {
    Attacker("east", {3, 0, 0});
    auto* west = Attacker("west", {-3, 0, 0});       // a cell boundary lies between it and the point
    auto* walker = Attacker("walker", {200, 0, 0});  // made later, far off
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({0, 0, 0}, 50, "CohortAttack")), "east");
    walker->transform().SetPosition({0, 0, 3});  // as far as both, made last
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({0, 0, 0}, 50, "CohortAttack")), "east");
    auto notEast = [](const GameObject& g) { return g.name() != "east"; };
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({0, 0, 0}, 50, "CohortAttack", Physics::kAllLayers, notEast)),
              "west");
    west->SetActive(false);
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({0, 0, 0}, 50, "CohortAttack", Physics::kAllLayers, notEast)),
              "walker");
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({0, 0, 0}, 2.9f, "CohortAttack")), "none");
}

// A soldier in the point's own cell is not yet the nearest: one just across the cell's edge, in the
// next ring, can be nearer, and one beyond a ring's edge by less than the radius still counts.
TEST_F(NearestWithTag, LooksPastTheCellItStandsIn) {
    auto soldier = [&](const std::string& name, Vector3 p) {
        auto* g = Make(name, p, false);
        g->SetTag("CohortDefence");
        AddSphere(g, 0.1f);
        return g;
    };
    soldier("corner", {1.8f, 0, 1.8f});   // in the cell of the point (1, 0, 1), 1.13 away
    soldier("across", {-0.05f, 0, 1});    // in the next cell, 1.05 away
    soldier("farther", {5.9f, 0, 1});     // two rings out, 4.9 away
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({1, 0, 1}, 10, "CohortDefence")), "across");
    auto notAcross = [](const GameObject& g) { return g.name() != "across"; };
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({1, 0, 1}, 10, "CohortDefence", Physics::kAllLayers, notAcross)),
              "corner");
    auto farOnly = [](const GameObject& g) { return g.name() == "farther"; };
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({1, 0, 1}, 4.95f, "CohortDefence", Physics::kAllLayers, farOnly)),
              "farther");
    EXPECT_EQ(NameOf(Physics::FindNearestWithTag({1, 0, 1}, 4.85f, "CohortDefence", Physics::kAllLayers, farOnly)),
              "none");
}

// A search without bounds (an endless radius, or one whose square is past any finite number) finds the
// nearest of the tag, and the next one for a filter that refuses it, as a plain scan does.
TEST_F(NearestWithTag, EndlessRadiusFindsTheNearest) {
    Attacker("far", {40, 0, 0});
    Attacker("near", {-6, 0, 2});
    Attacker("farther", {-90, 0, 0});
    for (float radius : {Physics::kInfinity, 3e38f}) {
        SCOPED_TRACE(radius);
        EXPECT_EQ(NameOf(Physics::FindNearestWithTag({0, 0, 0}, radius, "CohortAttack")), "near");
        auto notNear = [](const GameObject& g) { return g.name() != "near"; };
        EXPECT_EQ(NameOf(Physics::FindNearestWithTag({0, 0, 0}, radius, "CohortAttack", Physics::kAllLayers,
                                                     notNear)),
                  "far");
    }
}

}  // namespace
