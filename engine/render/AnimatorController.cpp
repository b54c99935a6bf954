/*
 * Turns an animator's JSON into checked states, parameters and transitions, and works out what a
 * state shows at a given time. load parses the JSON unless it still holds the result for that same
 * JSON; the parse helpers throw at the first fault they find, which load turns into a problem
 * text. Parameters and states are read before transitions, because transitions are checked against
 * both. Playback relies on these checks: tracks have keys in time order, state indexes exist and
 * frame rates are above zero.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

using nlohmann::json;

// Finds the first key at or after `time` and blends from the key before it. Two keys may share a
// time, which makes a jump: the earlier value holds at that moment, the later one starts what
// follows.
glm::vec3 AnimationTrack::sample(float time) const
{
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // With x 0 at 0.5 s and x 2 at 1 s, time 0.75 gives 0 + 2 * (0.25 / 0.5) = 1. The test on
        // span keeps a zero out of the division.
        return span > 0.0f ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
    }
    return keys.back().value;
}

// A looping state of length 1 maps 2.25 to 0.25; one that doesn't loop stops at its length. Zero
// length skips fmod, whose result would be NaN.
float AnimationState::localTime(float time) const
{
    if (loop && length > 0.0f) return std::fmod(time, length);
    return std::min(time, length);
}

const std::string* AnimationState::frameAt(float time) const
{
    if (frames.empty()) return nullptr;
    const auto n = static_cast<long>(frames.size());
    // Two frames at rate 6: after 0.5 s this is 3, which looping turns into 3 % 2 = 1 and not
    // looping holds at 1, the last frame. `length` plays no part, so looping frames may repeat
    // within a longer one.
    long i = static_cast<long>(std::floor(time * frameRate));
    i = loop ? i % n : std::min(i, n - 1);
    return &frames[static_cast<std::size_t>(std::max(0L, i))];
}

int AnimatorController::stateIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool ok, const std::string& where, const std::string& what)
{
    if (!ok) throw ParseError(where + ": " + what);
}

const json& member(const json& j, const char* key, const std::string& where)
{
    // Reading a missing key from a const json is undefined behaviour, so this check has to come
    // first. The result refers into `j`.
    require(j.contains(key), where, std::string("needs \"") + key + "\"");
    return j[key];
}

// Times, offsets, scales and angles: finite and within the world's limit.
float number(const json& j, const std::string& where, NumberRange range = kWorldRange)
{
    double v = 0.0;
    const std::string error = CheckedNumber::fromJson(j, range, v);
    require(error.empty(), where, error);
    return static_cast<float>(v);
}

std::string field(const std::string& where, const std::string& name) { return where + ": field " + name; }

bool boolean(const json& j, const std::string& where)
{
    require(j.is_boolean(), where, "must be true or false");
    return j.get<bool>();
}

AnimationTrack parseTrack(const std::string& property, const json& keys, const std::string& where)
{
    AnimationTrack track;
    // Numbers after the time in each key; a rotation has one, stored in x.
    std::size_t values = 2;
    if (property == "position") {
        track.property = AnimationTrack::Property::Position;
    } else if (property == "scale") {
        track.property = AnimationTrack::Property::Scale;
    } else if (property == "rotation") {
        track.property = AnimationTrack::Property::Rotation;
        values = 1;
    } else {
        throw ParseError(where + ": unknown track (position, scale or rotation)");
    }
    require(keys.is_array() && !keys.empty(), where, "must be a list of keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + " key " + std::to_string(i);
        const json& k = keys[i];
        require(k.is_array() && k.size() == values + 1, at,
                values == 1 ? "must be [time, degrees]" : "must be [time, x, y]");
        AnimationTrack::Key key{number(k[0], at), glm::vec3(0.0f)};
        for (std::size_t v = 0; v < values; ++v) key.value[static_cast<glm::length_t>(v)] = number(k[v + 1], at);
        require(track.keys.empty() || key.time >= track.keys.back().time, at, "keys must be in time order");
        track.keys.push_back(key);
    }
    return track;
}

// `where` is a copy, since the name is added to it once known, so later errors show it.
AnimationState parseState(const json& j, std::string where)
{
    require(j.is_object(), where, "must be an object");
    AnimationState s;
    const json& name = member(j, "name", where);
    require(name.is_string() && !name.get<std::string>().empty(), field(where, "name"), "must be a name");
    s.name = name.get<std::string>();
    where += " '" + s.name + "'";
    if (j.contains("frames")) {
        const json& frames = j["frames"];
        require(frames.is_array(), field(where, "frames"), "must be a list of sprite paths");
        for (const json& f : frames) {
            require(f.is_string(), field(where, "frames"), "must be a list of sprite paths");
            s.frames.push_back(f.get<std::string>());
        }
    }
    if (j.contains("frameRate")) s.frameRate = number(j["frameRate"], field(where, "frameRate"), {0.0, 1000.0});
    // The range above lets 0 through, but the length below is divided by this.
    require(s.frameRate > 0.0f, field(where, "frameRate"), "must be above 0");
    if (j.contains("loop")) s.loop = boolean(j["loop"], field(where, "loop"));
    if (j.contains("tracks")) {
        const json& tracks = j["tracks"];
        require(tracks.is_object(), field(where, "tracks"), "must be an object of tracks");
        for (auto it = tracks.begin(); it != tracks.end(); ++it)
            s.tracks.push_back(parseTrack(it.key(), it.value(), field(where, "tracks." + it.key())));
    }
    // By default the longer of frames and tracks: 2 frames at rate 6 last 0.33 s, but a last key
    // at 1 s makes it 1. A given "length" replaces this, even when shorter.
    s.length = static_cast<float>(s.frames.size()) / s.frameRate;
    for (const AnimationTrack& t : s.tracks) s.length = std::max(s.length, t.keys.back().time);
    if (j.contains("length")) {
        s.length = number(j["length"], field(where, "length"));
        require(s.length > 0.0f, field(where, "length"), "must be above 0");
    }
    return s;
}

int stateNamed(const AnimatorController& c, const json& j, const std::string& where)
{
    require(j.is_string(), where, "must be a state name");
    const int index = c.stateIndex(j.get<std::string>());
    require(index >= 0, where, "no state '" + j.get<std::string>() + "'");
    return index;
}

AnimationTransition parseTransition(const AnimatorController& c, const json& j, const std::string& where)
{
    require(j.is_object(), where, "must be an object");
    AnimationTransition t;
    if (j.contains("from")) t.from = stateNamed(c, j["from"], field(where, "from"));
    t.to = stateNamed(c, member(j, "to", where), field(where, "to"));
    if (j.contains("when")) {
        const json& when = j["when"];
        require(when.is_object(), field(where, "when"), "must map parameter names to true or false");
        for (auto it = when.begin(); it != when.end(); ++it) {
            // Animator::load looks each condition up with at(), which would throw on an unknown
            // name.
            require(c.parameters.count(it.key()) > 0, field(where, "when." + it.key()), "no such parameter");
            t.conditions.emplace_back(it.key(), boolean(it.value(), field(where, "when." + it.key())));
        }
    }
    if (j.contains("exitTime")) {
        t.exitTime = number(j["exitTime"], field(where, "exitTime"));
        // Below 0 is the mark for no exit time, so data may not use it.
        require(t.exitTime >= 0.0f, field(where, "exitTime"), "must not be negative");
    }
    // Without either it would fire every frame.
    require(!t.conditions.empty() || t.exitTime >= 0.0f, where, "needs \"when\" or \"exitTime\"");
    return t;
}

AnimatorController parse(const json& j)
{
    require(j.is_object(), "top level", "must be an object");
    AnimatorController c;
    if (j.contains("parameters")) {
        const json& p = j["parameters"];
        require(p.is_object(), "field parameters", "must map names to true or false");
        for (auto it = p.begin(); it != p.end(); ++it) c.parameters[it.key()] = boolean(it.value(), "field parameters." + it.key());
    }
    const json& states = member(j, "states", "top level");
    require(states.is_array() && !states.empty(), "field states", "must be a list of at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "state " + std::to_string(i);
        AnimationState s = parseState(states[i], where);
        // Checked before the state is added, or it would find itself. stateIndex returns the first
        // match, so a second state of that name could not be reached by name.
        require(c.stateIndex(s.name) < 0, field(where, "name"), "'" + s.name + "' is used twice");
        c.states.push_back(std::move(s));
    }
    if (j.contains("transitions")) {
        const json& list = j["transitions"];
        require(list.is_array(), "field transitions", "must be a list");
        for (std::size_t i = 0; i < list.size(); ++i)
            c.transitions.push_back(parseTransition(c, list[i], "transition " + std::to_string(i)));
    }
    return c;
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& file, std::string& problem)
{
    auto source = Resources::json(file);
    if (source == nullptr) {
        problem = file + " cannot be read or is not valid JSON";
        return nullptr;
    }
    static std::map<std::string, std::pair<std::shared_ptr<const json>, std::shared_ptr<const AnimatorController>>> cache;
    auto& entry = cache[file];
    // The entry keeps its source alive, so an equal pointer can only mean the same JSON. A new
    // entry holds null, which a loaded source never equals.
    if (entry.first == source) return entry.second;
    try {
        entry = {source, std::make_shared<const AnimatorController>(parse(*source))};
        return entry.second;
    } catch (const ParseError& e) {
        // Drops the blank or outdated entry, so the next load parses and reports again. `entry`
        // refers to nothing after this.
        cache.erase(file);
        problem = file + ": " + e.what();
        return nullptr;
    }
}

} // namespace engine
