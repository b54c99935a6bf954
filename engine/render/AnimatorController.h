#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A property of the object that a state moves over time. Position is an offset added to where
// the object is (taken away again when the state ends); scale and rotation (degrees about z) are set.
struct AnimationTrack {
    enum class Property { Position, Scale, Rotation };
    struct Key {
        float time;
        glm::vec3 value;
    };

    Property property = Property::Position;
    std::vector<Key> keys; // by time

    // Linear between keys, held before the first and after the last.
    glm::vec3 sample(float time) const;
};

struct AnimationState {
    std::string name;
    std::vector<std::string> frames; // sprite resource paths, shown in turn
    float frameRate = 10.0f;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    float length = 0.0f; // seconds of one play-through

    // The sprite shown `time` seconds into the state; null for a state without frames.
    const std::string* frameAt(float time) const;
    // `time` as a point of the play-through, wrapped when the state loops.
    float localTime(float time) const;
};

struct AnimationTransition {
    static constexpr int anyState = -1;

    int from = anyState;
    int to = 0;
    std::vector<std::pair<std::string, bool>> conditions; // every boolean must have its value
    float exitTime = -1.0f; // fraction of the from-state's length played first; below 0: none
};

// An animator resource ("<path>.anim.json"): named states made of sprite frames and transform
// tracks, boolean parameters with their starting values, and the transitions between states.
// The first state is the one an animator starts in.
//   {"parameters": {"isIdle": true, "isDragGold": false},
//    "states": [{"name": "idle", "frames": ["sprites/miner/idle"]},
//               {"name": "pull", "frames": ["sprites/miner/pull_1", "sprites/miner/pull_2"], "frameRate": 6},
//               {"name": "crazy", "frames": [...], "loop": false, "length": 1.4},
//               {"name": "bob", "tracks": {"position": [[0, 0, 0], [0.5, 0, 0.05], [1, 0, 0]],
//                                          "scale": [[time, x, y], ...], "rotation": [[time, degrees], ...]}}],
//    "transitions": [{"from": "idle", "to": "pull", "when": {"isDragGold": true}},
//                    {"to": "idle", "when": {"isIdle": true}},          (no "from": from any other state)
//                    {"from": "crazy", "to": "idle", "exitTime": 1}]}   (after one whole play-through)
// frameRate defaults to 10 and loop to true; a state lasts its frames, its last key, or "length".
class AnimatorController {
public:
    std::vector<AnimationState> states;
    std::map<std::string, bool> parameters;
    std::vector<AnimationTransition> transitions; // the first one ready is taken

    // -1 when there is no such state.
    int stateIndex(const std::string& name) const;

    // Parsed from a file (cached while the file's JSON is); null with `problem` naming the file and the place.
    static std::shared_ptr<const AnimatorController> load(const std::string& file, std::string& problem);
};

} // namespace engine
