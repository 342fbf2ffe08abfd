#!/usr/bin/env python3
"""Writes assets/campaign/cities.json, the campaign map's 121 cities.

The table is ours and is made here, deterministically, so that a change to the layout or to the
difficulty curve is one edit and one run:  python3 tools/cities_table.py

Each people holds its own part of the map (a stylised Mediterranean); within a people the cities
are ordered by their cost index, the nearest to the way in coming first, so the campaign spreads out
from the capital and grows harder as it goes. The defences rise with the cost index, and each
colony's attacking armies rise with the stars already won.
"""
import json
import math
import os
import random

COST = [
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
    40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 64, 65, 66, 67, 68,
    69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 92, 93, 94,
    95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 55,
    56, 57, 58, 59, 60, 61, 62, 63, 86, 87, 88, 89, 90, 91, 114, 115, 116, 117, 118, 119]

CAPITAL = (9.0, 1.0)
ITALIAN, GALLIC, IBERIAN, CARTHAGINIAN = 1, 2, 3, 4
# Terrains: Beach 0, GreenRiver 1, PlainsGreen 2, MountainSnow 3, Mountain 4, Rocky 5, Cascade 6.
REGIONS = [
    # people, cities, area (x0, y0, x1, y1), way in, terrains
    (ITALIAN, list(range(1, 34)), (3.5, -5.0, 17.5, 8.0), CAPITAL, [2, 1, 4, 0, 2]),
    (GALLIC, list(range(34, 56)) + list(range(100, 109)), (-11.5, 2.5, 3.0, 9.8), (3.5, 7.0), [1, 2, 6, 3, 1]),
    (IBERIAN, list(range(56, 78)) + list(range(109, 115)), (-18.6, -6.0, -7.5, 2.0), (-9.0, 3.0), [5, 4, 0, 2, 5]),
    (CARTHAGINIAN, list(range(78, 100)) + list(range(115, 121)), (-12.0, -9.8, 18.6, -6.2), (-13.0, -6.5), [0, 5, 0, 4]),
]
MIN_GAP = 1.25
# A free city's tap area on the map: 1 unit wide and 1.5 tall (its box of 2 by 3 at the city's scale of
# 0.5). Two cities closer than that both ways would share taps.
TAP_WIDTH, TAP_HEIGHT = 1.0, 1.5


def place(rng, count, area, taken):
    x0, y0, x1, y1 = area
    points = []
    tries = 0
    while len(points) < count:
        tries += 1
        gap = MIN_GAP if tries < 20000 else MIN_GAP * 0.8
        p = (round(rng.uniform(x0, x1), 2), round(rng.uniform(y0, y1), 2))
        if all(math.dist(p, q) >= gap and (abs(p[0] - q[0]) >= TAP_WIDTH or abs(p[1] - q[1]) >= TAP_HEIGHT)
               for q in taken + points):
            points.append(p)
    return points


def lerp(a, b, t):
    return a + (b - a) * t


def defence(cost, rng):
    t = cost / 119.0
    towers = min(6, (cost + 10) // 20)
    catapults = 0 if cost < 40 else (1 if cost < 80 else 2)
    pre = min(9, 1 + cost // 14)
    soldiers = min(8, 2 + cost // 20)
    strength = 1 + cost
    armies = {}
    for star in range(3):
        slots = min(18, 4 + cost // 10 + 3 * star)
        types = [rng.randrange(4) for _ in range(slots)]
        armies[star] = {
            "strength": 1 + cost + 10 * star,
            "second": [cost >= 50 - 15 * star and i % 2 == 0 for i in range(slots)],
            "per": [min(8, 2 + cost // 20 + star) for _ in range(slots)],
            "types": types,
        }
    d = {
        "wallsLvl": 1 + round(t * 160),
        "wallSkinIndex": min(3, cost // 30),
        "towerLvl": 1 + cost // 4,
        "towerAmmo": [i % 2 for i in range(towers)],
        "catapultLvl": 1 + cost // 5,
        "catapultAmmo": [i % 2 for i in range(catapults)],
        "areArchersSecondLevel": cost >= 60,
        # The first city is the tutorial's, taken by one cohort of three: no archers on its wall.
        "archersAmount": 0 if cost == 0 else min(20, 2 + cost // 7),
        "archersLvl": 1 + cost // 3,
        "towerAmmoBigLvl": 1 + cost // 6,
        "towerAmmoSmallLvl": 1 + cost // 6,
        "catapultAmmoBigLvl": 1 + cost // 8,
        "catapultAmmoSmallLvl": 1 + cost // 8,
        "allSoldiersStrengthIndex": strength,
        "arePreSoldiersSecondLevel": [cost >= 45 and i % 3 == 0 for i in range(pre)],
        "preSoldiersPerCohort": [soldiers for _ in range(pre)],
        "preSoldiersPreSpawn": [rng.randrange(4) for _ in range(pre)],
        "areSoldiersSecondLevel": cost >= 70,
        "soldiersPerCohort": soldiers,
        "soldiersSpawnTime": round(lerp(1.0, 1.8, t), 2),
    }
    for star in range(3):
        a = armies[star]
        d["armySoldiersStrengthIndex_%d" % star] = a["strength"]
        d["areArmySoldiersSecondLevel_%d" % star] = a["second"]
        d["armySoldiersPerCohort_%d" % star] = a["per"]
        d["armySoldiers_%d" % star] = a["types"]
    return d


def main():
    rng = random.Random(1701)
    position = {0: CAPITAL}
    people = {0: 0}
    terrain = {0: 2}
    links = {i: set() for i in range(121)}
    for faction, cities, area, way_in, terrains in REGIONS:
        points = place(rng, len(cities), area, list(position.values()))
        points.sort(key=lambda p: math.dist(p, way_in))
        by_cost = sorted(cities, key=lambda c: COST[c - 1])
        placed_before = list(position.keys())
        for city, p in zip(by_cost, points):
            position[city] = p
            people[city] = faction
            terrain[city] = terrains[rng.randrange(len(terrains))]
            # The way on: the nearest city already on the map, so every city is reached from the capital.
            parent = min(placed_before, key=lambda c: math.dist(position[c], p))
            links[city].add(parent)
            links[parent].add(city)
            placed_before.append(city)
    # A few crossings between near cities of the same people make the map a web rather than a tree.
    for a in range(1, 121):
        for b in range(a + 1, 121):
            if people[a] == people[b] and math.dist(position[a], position[b]) < 1.7 and len(links[a]) < 4:
                links[a].add(b)
                links[b].add(a)
    cities = []
    for i in range(121):
        city = {
            "index": i,
            "position": list(position[i]),
            "cityTerrain": terrain[i],
            "cityFaction": people[i],
            "cityStrength": 0 if i == 0 else 40 + 15 * COST[i - 1],
            "citiesConnected": sorted(links[i]),
        }
        if i > 0:
            city["defence"] = defence(COST[i - 1], rng)
        cities.append(city)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "assets", "campaign", "cities.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write('{\n  "cities": [\n')
        f.write(",\n".join("    " + json.dumps(c, separators=(", ", ": ")) for c in cities))
        f.write("\n  ]\n}\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
