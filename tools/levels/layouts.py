#!/usr/bin/env python3
"""Drafts and checks the level layouts (data/resources/Levels/lvN.tmj).

The .tmj files are the content: open them in Tiled to change a level. This tool writes a
first draft of a layout from the level's target and place in the game, and checks any
layout, drafted or hand-edited, for what makes a level playable:

    tools/levels/layouts.py check [LEVELS]         value, money a good player can bring up in
                                                   time, overlaps, reach (all layouts by default)
    tools/levels/layouts.py draft LEVELS [--force] write drafts (never over an existing file
                                                   unless --force)

LEVELS is a number or a range, "11-59". A draft is reproducible: the level number seeds it.
What a catch is worth and how fast it comes up are the game's own catch catalogue
(data/resources/catch-catalogue.json; --catalogue FILE reads another).
"""

import argparse
import json
import math
import pathlib
import random
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "data" / "resources" / "Levels"



def read_targets():
    """Cumulative money asked at the end of levels 1 to 81, as the game's configuration has it."""
    source = (ROOT / "config" / "GameConfig.cpp").read_text()
    table = re.search(r"listTarget\s*=\s*\{(.*?)\};", source, re.S).group(1)
    targets = [int(n) for n in re.findall(r"\d+", re.sub(r"//.*", "", table))]
    assert len(targets) == 81, "listTarget in config/GameConfig.cpp no longer reads as 81 numbers"
    return targets


TARGETS = read_targets()

# Levels the thief devil walks into; their layouts carry the angel's heart (from level 6 on,
# when there is an angel), and a heart is what brings thieves into the endless levels.
THIEF_LEVELS = {4, 5, 9, 14, 21, 27, 32, 37, 44, 40, 42, 45, 46, 50, 53, 55, 57, 58, 59, 60}

# Levels where the autoplayer's margin came out thin on some seeds: their drafts ask for more
# money within the hook's easy reach.
TIGHT = {15, 19, 25, 35, 40, 45, 56}

# The play field: the rope's pulley, where the hook hangs, how far it runs, how far it swings.
PIVOT = (0.0, 1.52)
HANG = 0.42 + 0.08          # pulley to the centre of the hook's collider
HOOK_RADIUS = 0.11
RUN = 3.7
SWING = math.degrees(2 * math.asin(0.55))
LEVEL_SECONDS = 60.0
AIM_SECONDS = 0.9           # waiting for the swing to point the right way, on average
OUT_SPEED = 3.0

# What the drafts and checks need of each kind: its size in the map (pixels) and its collider
# (radius, or box width and height). Values and reel speeds come from the catch catalogue.
GEOMETRY = {
    "small-gold": ((35, 30), 0.15),
    "normal-gold": ((58, 50), 0.24),
    "big-gold": ((75, 65), 0.31),
    "small-gold_DW": ((35, 30), 0.15),
    "small-stone": ((55, 50), 0.23),
    "big-stone": ((80, 65), (0.74, 0.56)),
    "gem2": ((42, 40), 0.18),
    "gem_love": ((42, 38), 0.17),
    "pink-gem": ((40, 36), 0.16),
    "green-gem": ((36, 34), 0.15),
    "mystery-bag": ((42, 44), 0.19),
    "bone": ((45, 22), (0.42, 0.16)),
    "skull-dinosaurs": ((80, 60), (0.72, 0.5)),
    "break": ((40, 48), (0.36, 0.44)),
    "bat": ((50, 30), (0.44, 0.22)),
    "bat_diamond": ((50, 50), (0.44, 0.42)),
    "boom": ((50, 56), (0.46, 0.52)),
    "bat_bom": ((50, 50), (0.44, 0.42)),
    "angelItem": ((40, 36), 0.17),
    "QuyBeo": ((70, 60), (0.5, 0.44)),
    "quy_nam_cham": ((70, 70), (0.5, 0.5)),
    "Dark_Wizard": ((70, 90), (0.5, 0.8)),
    "Dark_WizardLeft": ((70, 90), (0.5, 0.8)),
    "lightningBallBase": ((60, 60), None),
    "lightningBallBaseLeft": ((60, 60), None),
}
CLOUDS = ["clound1", "clound2", "clound3", "clound4"]
GEOMETRY.update({c: ((0, 0), None) for c in CLOUDS})
# The classes come from the game's catalogue of level objects, which the loader holds every layout to.
CATALOGUE = json.loads((LEVELS / "objects.json").read_text())["objects"]
assert set(CATALOGUE) == set(GEOMETRY), "objects.json and the kinds here name different objects"
ROAMING = {"bat", "bat_diamond", "QuyBeo", "quy_nam_cham"}


def use_catalogue(path):
    """Values, reel speeds, what counts and what blows up, from a catch catalogue file.

    A kind's value is what a catch of it is worth on average without power-ups: a bag pays its
    middle money one time in three, a jar the average of the gems it may hold."""
    global KINDS, NOT_COUNTED, EXPLOSIVE, WIZARDS, EMPTY_REEL, JARS
    catalogue = json.loads(pathlib.Path(path).read_text())
    catches, tags, contacts, JARS = (catalogue[k] for k in ("catches", "tags", "contacts", "jars"))
    EMPTY_REEL = catalogue["reel"]["empty"]
    speed_of_flag = {row["flag"]: row["speed"] for row in catalogue["reel"]["byFlag"]}
    bag = catalogue["bag"]["money"]

    def value(name):
        if name in JARS:
            return sum(value(gem) for gem in JARS[name]) // len(JARS[name])
        catch = catches.get(name, {})
        tag = tags.get(CATALOGUE[name])
        if tag is None:
            return catch.get("money", 0)
        if tag["money"] == "bag":
            return round((bag[0] + bag[1]) / 2 / 3)
        money = catch.get("nugget") if tag["money"] == "nugget" else catch.get("money", tag["money"])
        return money + catch.get("grabMoney", 0)

    def speed(name, collider):
        if collider is None:
            return 0
        return speed_of_flag.get(catches.get(name, {}).get("flag"), EMPTY_REEL)

    KINDS = {name: (CATALOGUE[name],) + kind + (value(name), speed(name, kind[1])) for name, kind in GEOMETRY.items()}
    NOT_COUNTED = {name for name, tag in CATALOGUE.items() if tag not in tags}
    EXPLOSIVE = {name for name, contact in contacts.items() if contact == "explodes"}
    WIZARDS = {name for name, contact in contacts.items() if contact in ("rightWizard", "leftWizard")}


use_catalogue(ROOT / "data" / "resources" / "catch-catalogue.json")


def increase(level):
    """Money a level asks for beyond the previous one's target (levels 1 to 81)."""
    i = level - 1
    return TARGETS[i] - (TARGETS[i - 1] if i > 0 else 0)


def reuses(layout):
    """Levels 60 to 81 that play this layout again (levels from 60 on cycle through 5 to 59)."""
    return [level for level in range(60, 82) if (level - 60) % 55 + 5 == layout]


def lowest_y(layout):
    # After an explosion levels 46 to 60 look at the field from 0.13 higher up (level 60 plays lv5).
    return -2.25 if 46 <= layout <= 59 or layout == 5 else -2.38


class Obj:
    def __init__(self, name, x, y, prefab=None):
        self.name, self.x, self.y, self.prefab = name, x, y, prefab

    @property
    def kind(self):
        return KINDS[self.name]

    def half(self):
        w, h = self.kind[1]
        return w / 200.0, h / 200.0

    def hit_radius(self):
        c = self.kind[2]
        if c is None:
            return None
        if isinstance(c, tuple):
            return 0.5 * (math.hypot(*c) / 2 + min(c) / 2)
        return c

    def value(self):
        return self.kind[3]


# --- geometry of a throw ---

def polar(x, y):
    dx, dy = x - PIVOT[0], y - PIVOT[1]
    return math.hypot(dx, dy), math.degrees(math.atan2(dx, -dy))


def first_hit(objects, angle):
    """The object a throw at this angle (degrees from straight down) touches first, and where."""
    ux, uy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    best, best_t = None, None
    for o in objects:
        r = o.hit_radius()
        if r is None:
            continue
        # Distance along the ray of the hook's centre when it first touches the collider.
        dx, dy = o.x - PIVOT[0], o.y - PIVOT[1]
        along = dx * ux + dy * uy
        off2 = dx * dx + dy * dy - along * along
        reach = r + HOOK_RADIUS
        if off2 > reach * reach or along <= 0:
            continue
        t = along - math.sqrt(reach * reach - off2) - HANG
        if t < 0 or t > RUN:
            continue
        if best_t is None or t < best_t:
            best, best_t = o, t
    return best, best_t


def throw_seconds(o, run):
    if o.name in JARS:
        # The jar sends the hook back empty and leaves a gem where it stood: two throws.
        gem = KINDS[JARS[o.name][0]]
        return 2 * AIM_SECONDS + run / OUT_SPEED + run / EMPTY_REEL + run / OUT_SPEED + run / gem[4]
    return AIM_SECONDS + run / OUT_SPEED + run / o.kind[4]


def aims_at(objects, o):
    """The first object met by the best throw toward `o` (itself when the way is free)."""
    d, a = polar(o.x, o.y)
    r = o.hit_radius() or 0
    spread = math.degrees(math.asin(min(1.0, r / max(d, 0.01))))
    best = None
    for k in (0, -0.6, 0.6, -0.3, 0.3):
        angle = a + k * spread
        if abs(angle) > SWING - 0.5:
            continue
        hit, t = first_hit(objects, angle)
        if hit is o:
            return o, t
        if hit is not None and best is None:
            best = (hit, t)
    return best if best else (None, None)


def seconds_to_play(objects):
    """The minute, less what the creatures cost: a magnet devil's hold, a fat devil's meal, a
    throw sent back by a wizard."""
    lost = 0.0
    for o in objects:
        lost += {"quy_nam_cham": 5.0, "QuyBeo": 1.5, "Dark_Wizard": 3.0, "Dark_WizardLeft": 3.0}.get(o.name, 0.0)
    return LEVEL_SECONDS - lost


def thefts(layout):
    """What thieves take in a minute when the angel isn't armed: 100 a visit, one visit in 15 s.
    From level 61 on both come wherever the layout holds a heart, and there is no angel."""
    if layout not in THIEF_LEVELS:
        return 0
    both = (layout >= 40 and layout != 44) or any(level > 60 for level in reuses(layout))
    return 800 if both else 400


def plan(objects):
    """Money a sharp player brings up in a minute: the best-paying throw each time, clearing a
    cheap blocker when that opens the way to something better."""
    field = [o for o in objects if o.hit_radius() is not None and o.name not in ROAMING]
    seconds = seconds_to_play(objects)
    clock, money, catches = 0.0, 0, 0
    while True:
        best = None
        for o in field:
            if o.value() <= 0 or o.name in EXPLOSIVE:
                continue
            hit, t = aims_at(field, o)
            if hit is None or hit.name in EXPLOSIVE or hit.name in WIZARDS:
                continue
            cost = throw_seconds(hit, t)
            gain = hit.value()
            if hit is not o:
                rest = [p for p in field if p is not hit]
                again, t2 = aims_at(rest, o)
                if again is not o:
                    continue
                cost += throw_seconds(o, t2)
                gain += o.value()
            rate = gain / cost
            if best is None or rate > best[0]:
                best = (rate, hit, t)
        if best is None:
            break
        _, hit, t = best
        spent = throw_seconds(hit, t)
        if clock + spent > seconds - 1:
            break
        clock += spent
        money += hit.value()
        catches += 1
        field.remove(hit)
    return money, catches


# --- checks ---

def overlaps(a, b, gap=0.02):
    ahx, ahy = a.half()
    bhx, bhy = b.half()
    return abs(a.x - b.x) < ahx + bhx + gap and abs(a.y - b.y) < ahy + bhy + gap


def circling(a, b):
    """The treasures that circle a lightning ball pass each other and the ball by design."""
    ring = {"lightningBallBase", "lightningBallBaseLeft"}
    if a.prefab and b.prefab and "DW" in a.prefab and "DW" in b.prefab:
        return True
    ball, other = (a, b) if a.name in ring else (b, a)
    return ball.name in ring and other.prefab is not None and math.hypot(a.x - b.x, a.y - b.y) > 0.47


def reachable(o, margin=0.0):
    # The hook's run has to take it to the object's centre, not just to its edge.
    d, a = polar(o.x, o.y)
    return abs(a) <= SWING - 2 - margin and d <= 0.42 + RUN - 0.05 - margin


def problems(layout, objects):
    found = []
    solid = [o for o in objects if o.name not in CLOUDS]
    for i, a in enumerate(solid):
        hx, hy = a.half()
        if abs(a.x) + hx > 3.95:
            found.append(f"{a.name} at ({a.x:.2f}, {a.y:.2f}) is off the side")
        if a.y - hy < lowest_y(layout):
            found.append(f"{a.name} at ({a.x:.2f}, {a.y:.2f}) is too low")
        if a.y + hy > 1.1 and a.name not in ("Dark_Wizard", "Dark_WizardLeft"):
            found.append(f"{a.name} at ({a.x:.2f}, {a.y:.2f}) is above the ground")
        if a.name not in ROAMING and a.name not in NOT_COUNTED and not reachable(a):
            found.append(f"{a.name} at ({a.x:.2f}, {a.y:.2f}) is out of the hook's reach")
        if a.name in ("Dark_Wizard", "Dark_WizardLeft"):
            # He bobs up to half a unit above where he is placed.
            for b in solid:
                if b is not a and b.name not in ROAMING and not b.prefab and \
                        abs(b.x - a.x) < 0.35 + b.half()[0] and -0.47 - b.half()[1] < b.y - a.y < 0.97 + b.half()[1]:
                    found.append(f"{b.name} at ({b.x:.2f}, {b.y:.2f}) is in the way of {a.name} bobbing")
        for b in solid[i + 1:]:
            if circling(a, b):
                continue
            if overlaps(a, b):
                found.append(f"{a.name} at ({a.x:.2f}, {a.y:.2f}) overlaps {b.name} at ({b.x:.2f}, {b.y:.2f})")
    return found


def summary(layout, objects):
    total = sum(o.value() for o in objects if o.name not in ("QuyBeo",))
    caught, catches = plan(objects)
    asks = increase(layout)
    again = [(lv, increase(lv)) for lv in reuses(layout)]
    return total, caught, catches, asks, again


# --- files ---

def read(layout):
    path = LEVELS / f"lv{layout}.tmj"
    data = json.loads(path.read_text())
    objects = []
    for layer in data["layers"]:
        for o in layer.get("objects", []):
            w, h = o.get("width", 0), o.get("height", 0)
            prefab = None
            for p in o.get("properties", []):
                if p.get("name") == "prefab":
                    prefab = p.get("value")
            x = (o["x"] + w / 2 - 400) / 100.0
            y = (240 - (o["y"] + h / 2)) / 100.0
            objects.append(Obj(o["name"], x, y, prefab))
    return objects


def write(layout, objects):
    items = []
    for i, o in enumerate(objects, start=1):
        if o.name in CLOUDS:
            entry = {"id": i, "name": o.name, "type": "", "x": round(o.x * 100 + 400, 1),
                     "y": round(240 - o.y * 100, 1), "width": 0, "height": 0, "rotation": 0,
                     "visible": True, "point": True}
        else:
            w, h = o.kind[1]
            entry = {"id": i, "name": o.name, "type": o.kind[0],
                     "x": round(o.x * 100 + 400 - w / 2, 1), "y": round(240 - o.y * 100 - h / 2, 1),
                     "width": w, "height": h, "rotation": 0, "visible": True}
            if o.prefab:
                entry["properties"] = [{"name": "prefab", "type": "string", "value": o.prefab}]
        items.append(entry)
    save(layout, items)


def save(layout, items):
    """Writes a map in Tiled's JSON, one object to a line so that changes read well in a diff."""
    head = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": 80, "height": 48, "tilewidth": 10, "tileheight": 10,
        "infinite": False, "compressionlevel": -1, "nextlayerid": 2,
        "nextobjectid": max((e["id"] for e in items), default=0) + 1, "tilesets": [],
    }
    lines = ["{"]
    for k, v in head.items():
        lines.append(f'  "{k}": {json.dumps(v)},')
    lines.append('  "layers": [')
    lines.append("    {")
    for k, v in [("id", 1), ("name", "objects"), ("type", "objectgroup"), ("draworder", "topdown"),
                 ("opacity", 1), ("visible", True), ("x", 0), ("y", 0)]:
        lines.append(f'      "{k}": {json.dumps(v)},')
    lines.append('      "objects": [')
    lines.append(",\n".join("        " + json.dumps(e) for e in items))
    lines.append("      ]")
    lines.append("    }")
    lines.append("  ]")
    lines.append("}")
    (LEVELS / f"lv{layout}.tmj").write_text("\n".join(lines) + "\n")


# --- drafting ---

class Draft:
    def __init__(self, layout, variant=0):
        self.layout = layout
        self.rng = random.Random(layout * 7919 + variant)
        self.objects = []

    def fits(self, o, spacing=0.03, keep_clear=()):
        hx, hy = o.half()
        if abs(o.x) + hx > 3.85 or o.y - hy < lowest_y(self.layout) + 0.03 or o.y + hy > 1.0:
            return False
        if o.name not in ROAMING and not reachable(o, margin=0.15):
            return False
        if polar(o.x, o.y)[0] < 1.1:
            return False
        for zone in keep_clear:
            if math.hypot(o.x - zone[0], o.y - zone[1]) < zone[2] + max(hx, hy):
                return False
        return not any(overlaps(o, p, spacing) for p in self.objects if p.name not in CLOUDS)

    def place(self, name, x, y, prefab=None, **kw):
        o = Obj(name, x, y, prefab)
        if self.fits(o, **kw):
            self.objects.append(o)
            return o
        return None

    def scatter(self, name, ymin, ymax, tries=400, xmax=3.6, **kw):
        for _ in range(tries):
            x = self.rng.uniform(-xmax, xmax)
            y = self.rng.uniform(ymin, ymax)
            o = self.place(name, x, y, **kw)
            if o:
                return o
        return None


def band(depth):
    """Heights of the three layers of the ground: near the surface, the middle, the deep."""
    return {"top": (0.0, 0.75), "middle": (-1.25, 0.05), "deep": (-2.1, -1.0)}[depth]


def short_of(layout, objects):
    """How far a layout falls short of what a level needs (0 when it doesn't)."""
    total, caught, _, asks, again = summary(layout, objects)
    need_total = max([1.3 * asks] + [1.3 * inc for _, inc in again])
    need_caught = 1.3 * max([asks] + [inc for _, inc in again]) + thefts(layout)
    return max(0.0, need_total - total) + max(0.0, need_caught - caught) + 1000 * len(problems(layout, objects))


def best_draft(layout, variants=6):
    """The first of a few drafts that needs nothing more, or else the one that comes closest."""
    best = None
    for variant in range(variants):
        objects = draft(layout, variant)
        gap = short_of(layout, objects)
        if best is None or gap < best[0]:
            best = (gap, objects)
        if gap == 0:
            break
    return best[1]


def draft(layout, variant=0):
    d = Draft(layout, variant)
    rng = d.rng
    p = (layout - 11) / 48.0  # how far into the game
    asks = increase(layout)
    again = max([increase(lv) for lv in reuses(layout)], default=0)
    goal = max(1.7 * asks, 1.3 * again, 2600 + 110 * (layout - 11))
    # The planned player is sharper than most: ask it for a good margin over the target.
    must_catch = (1.75 if layout in TIGHT else 1.45) * max(asks, again) + thefts(layout)
    # A level that asks for a lot is a jewel mine: fewer stones, gems behind the big ones.
    jewels = asks > 5500
    zones = []

    # The wizards guard a ring of treasure around their lightning ball.
    wizard_right = layout % 4 == 3 or (layout >= 40 and layout % 5 == 0)
    wizard_left = layout >= 10 and (layout % 6 == 1 or (layout >= 45 and layout % 4 == 2))
    for right in (True, False):
        if not (wizard_right if right else wizard_left):
            continue
        side = 1 if right else -1
        for _ in range(60):
            bx = side * rng.uniform(1.55, 2.1)
            by = rng.uniform(-0.95, -0.35)
            ring = 0.55
            d_ball, a_ball = polar(bx, by)
            if abs(a_ball) + math.degrees(math.asin(ring / d_ball)) > SWING - 4:
                continue
            if d_ball + ring > HANG + RUN - 0.2:
                continue
            wiz = Obj("Dark_Wizard" if right else "Dark_WizardLeft", bx + side * 1.2, by + 0.05)
            if abs(wiz.x) + 0.35 > 3.9 or any(overlaps(wiz, q, 0.1) for q in d.objects):
                continue
            if any(math.hypot(q.x - bx, q.y - by) < ring + 0.45 for q in d.objects):
                continue
            d.objects.append(Obj("lightningBallBase" if right else "lightningBallBaseLeft", bx, by))
            folder = "prefabs/DW/" if right else "prefabs/DWLeft/"
            kinds = ["pink-gem", "green-gem", "small-gold_DW"] if right else ["small-gold_DW"]
            count = 3 if p < 0.5 else 4
            start = 90 if count == 3 else rng.choice([0, 45])
            for k in range(count):
                ang = math.radians(start + 360.0 * k / count)
                name = kinds[k % len(kinds)] if right else "small-gold_DW"
                d.objects.append(Obj(name, bx + ring * math.cos(ang), by + ring * math.sin(ang), folder + name))
            d.objects.append(wiz)
            zones.append((bx, by, ring + 0.3))
            zones.append((wiz.x, wiz.y, 0.6))
            zones.append((wiz.x, wiz.y + 0.5, 0.6))
            break
    kw = {"keep_clear": zones}

    # Vaults: a big stone on the way to a treasure deeper in.
    vaults = 1 + int(3 * p + rng.random())
    for _ in range(vaults):
        for _ in range(80):
            angle = rng.uniform(-52, 52)
            dist = rng.uniform(2.0, 2.9)
            ux, uy = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
            sx, sy = PIVOT[0] + ux * dist, PIVOT[1] + uy * dist
            prize = "big-gold" if rng.random() < 0.55 - 0.3 * p - (0.5 if jewels else 0) else rng.choice(["gem2", "gem_love", "pink-gem"])
            tx, ty = sx + ux * 0.72, sy + uy * 0.72
            stone = Obj("big-stone", sx, sy)
            treasure = Obj(prize, tx, ty)
            if d.fits(stone, **kw) and d.fits(treasure, **kw) and not overlaps(stone, treasure, 0.02):
                d.objects += [stone, treasure]
                break

    # Creatures, growing in number.
    for _ in range(min(3, int(0.6 + 2.2 * p + rng.random() * 0.8))):
        d.scatter("QuyBeo", -1.8, 0.2, xmax=3.3, **kw)
    for _ in range(int(p * 2.2 + (0.5 if layout % 3 == 0 else 0))):
        d.scatter("quy_nam_cham", -1.2, 0.2, xmax=3.2, **kw)
    for _ in range(int(0.4 + p * 2 + rng.random() * 0.7)):
        d.scatter(rng.choice(["bat", "bat_diamond"] if p > 0.3 else ["bat"]), -1.3, 0.4, xmax=3.4, **kw)
    if layout in THIEF_LEVELS and layout >= 6:
        d.scatter("angelItem", -1.2, 0.3, xmax=2.0, **kw)

    # Barrels among the stones: a way through, or a trap beside the gold.
    for _ in range(int(0.5 + p * 2.5 + rng.random())):
        d.scatter(rng.choice(["boom", "boom", "bat_bom"]), -1.6, 0.3, xmax=3.0, **kw)

    # Stones in the way, more of them deeper into the game.
    for _ in range((1 if jewels else 2) + int(2 * p)):
        d.scatter("big-stone", -1.8, -0.3, **kw)
    for _ in range((1 if jewels else 2) + int(3 * p * rng.random() + p)):
        d.scatter("small-stone", -0.9, 0.7, **kw)
    for _ in range(rng.randint(1, 2)):
        d.scatter(rng.choice(["bone", "skull-dinosaurs", "bone"]), -1.9, 0.4, **kw)

    # Plain valuables: gold near the surface, rarer things deeper down.
    for _ in range(rng.randint(2, 3)):
        d.scatter("small-gold", *band("top"), **kw)
    for _ in range(rng.randint(2, 3)):
        d.scatter("normal-gold", *band("middle"), **kw)
    for _ in range(rng.randint(1, 2)):
        d.scatter("mystery-bag", -1.6, 0.5, **kw)
    if rng.random() < 0.3 + 0.5 * p:
        d.scatter("break", -1.4, 0.0, **kw)

    def worth():
        return sum(o.value() for o in d.objects if o.name != "QuyBeo")

    # First what a good player needs within the minute: gems where the hook gets at them.
    guard = 0
    while guard < 40 and plan(d.objects)[0] < must_catch:
        guard += 1
        gem = rng.choice(["gem2", "gem_love", "pink-gem", "green-gem"])
        if d.scatter(gem, -1.5, 0.45, **kw) is None:
            # No room left: a nugget or stone in the open, bigger than a gem, becomes the gem.
            for o in d.objects:
                if o.name in ("normal-gold", "small-stone") and aims_at(d.objects, o)[0] is o:
                    o.name = gem
                    break
    # Then the riches, deeper into the game leaning on gems, and on gems where a level asks a lot.
    rich = [("big-gold", "deep"), ("normal-gold", "middle"), ("gem2", "deep"), ("big-gold", "middle"),
            ("green-gem", "deep"), ("gem_love", "deep"), ("pink-gem", "middle"), ("break", "middle")]
    guard = 0
    while guard < 60 and worth() < goal:
        guard += 1
        gem_share = 0.25 + 0.45 * p + (0.3 if jewels else 0)
        if rng.random() < gem_share:
            name, depth = rich[rng.choice([2, 4, 5, 6, 7])]
        else:
            name, depth = rich[rng.choice([0, 1, 3])]
        d.scatter(name, *band(depth), **kw)

    clouds = rng.sample(CLOUDS, 2)
    d.objects.append(Obj(clouds[0], rng.uniform(0.4, 1.2), 2.4 - rng.uniform(0.14, 0.26)))
    d.objects.append(Obj(clouds[1], rng.uniform(2.4, 3.3), 2.4 - rng.uniform(0.1, 0.24)))
    d.objects.sort(key=lambda o: (o.name in CLOUDS, o.prefab is not None, -o.y))
    return d.objects


def levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        elif part:
            out.append(int(part))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["check", "draft"])
    ap.add_argument("levels", nargs="?", default="1-59")
    ap.add_argument("--force", action="store_true", help="draft over existing layouts")
    ap.add_argument("--catalogue", help="another catch catalogue (a copy of data/resources/catch-catalogue.json)")
    args = ap.parse_args()
    if args.catalogue:
        use_catalogue(args.catalogue)
    bad = 0
    for layout in levels(args.levels):
        path = LEVELS / f"lv{layout}.tmj"
        if args.command == "draft":
            if path.exists() and not args.force:
                print(f"lv{layout}: exists, left alone (use --force)")
                continue
            write(layout, best_draft(layout))
        objects = read(layout)
        total, caught, catches, asks, again = summary(layout, objects)
        found = problems(layout, objects)
        note = "  <-- short" if short_of(layout, objects) > 1000 * len(found) else ""
        later = " ".join(f"L{lv}:{inc}({total / inc:.2f}x)" for lv, inc in again)
        print(f"lv{layout}: {len(objects)} objects, worth {total} = {total / asks:.2f}x of {asks}, "
              f"a minute brings up {caught} in {catches} catches ({caught / asks:.2f}x) {later}{note}")
        for f in found:
            print(f"  lv{layout}: {f}")
        bad += len(found) + (1 if note else 0)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
