#pragma once

#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

// Level layouts drawn in Tiled and saved in its JSON map format (".tmj").
//
// The map is 800 x 480 pixels, one pixel per hundredth of a world unit, its centre at the
// world's origin (y down in the file, up in the game). Every object of every object layer
// becomes a copy of the prefab "prefabs/" followed by the object's name (a string property
// "prefab" names another), placed at the centre of its rectangle (or at the point), turned by
// its rotation, named after it and, when its class/type is set, tagged with it. The objects
// are children of one object named after the file ("lv1").
//
// When the layouts' folder holds a catalogue, "objects.json" ({"objects": {"gem2": "diamond",
// "QuyBeo": "", ...}}), every object's name must be in it and its class must be the one listed.
// An object that breaks that, names a prefab that doesn't exist or has a malformed field is
// logged with the file, its id and name, and left out; the rest of the layout still loads.
class TiledLayout {
public:
    // The resource extension layouts are found by.
    static constexpr const char* extension = ".tmj";

    static GameObject* build(World& world, const std::string& file, Transform* parent);
    // Whether build() would lay out anything at all from `file`, asked before a level is started
    // so a broken file costs the player nothing; the log names the file and the problem.
    static bool readable(const std::string& file);
};

} // namespace engine
