/*
 * Plays an animator resource on a game object, frame by frame. A load resolves the resource,
 * merges its parameters with those set in data and enters the first state. After that, Update
 * advances the state's clock and either enters the state a ready transition leads to or poses the
 * object again. Update, Play and SetBool first reload if the path has changed. The position offset
 * now on the object is remembered, so that leaving a state can take it away.
 */
#include "engine/render/Animator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
const ComponentRegistration<Animator> registration("Animator");
// Gives currentStateName something to refer to when there is no state, as it returns a reference.
const std::string noState;
} // namespace

// Fills a separate map first, so a bad entry leaves `v` as it was. The error text for such an
// entry starts with its key.
std::string FieldCodec<std::map<std::string, bool>>::load(const nlohmann::json& j, std::map<std::string, bool>& v,
                                                          const LoadContext&)
{
    if (!j.is_object()) return expected("an object of true or false values", j);
    std::map<std::string, bool> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_boolean()) return it.key() + ": " + expected("true or false", it.value());
        values[it.key()] = it.value().get<bool>();
    }
    v = std::move(values);
    return {};
}

void Animator::declareFields(Fields& fields) { fields("controller", controller)("parameters", parameters_); }

void Animator::Awake() { refresh(); }

void Animator::setController(const std::string& path)
{
    controller = path;
    // Cleared first, because load keeps values already present and they would override the new
    // resource's starting values.
    parameters_.clear();
    // The same path loads again too: its starting values come back with it.
    load();
}

void Animator::refresh()
{
    // Code may name the resource after the component was made.
    if (controller != loadedPath_) load();
}

void Animator::load()
{
    leaveTracks();
    // These point into `parameters_`, whose entries may be erased below, so they go first.
    conditions_.clear();
    loaded_ = nullptr;
    state_ = -1;
    // Noted before the load can fail, so refresh doesn't try, and report, a bad path again every
    // frame.
    loadedPath_ = controller;
    if (controller.empty()) return;
    const std::string file = Resources::find(controller, ".anim.json");
    if (file.empty()) {
        report("no file " + controller + ".anim.json in the content folders");
        return;
    }
    std::string problem;
    loaded_ = AnimatorController::load(file, problem);
    if (!loaded_) {
        report(problem);
        return;
    }
    // Values set in data win over the resource's own starting values.
    for (auto it = parameters_.begin(); it != parameters_.end();) {
        if (loaded_->parameters.count(it->first)) {
            ++it;
            continue;
        }
        report(file + " has no parameter '" + it->first + "'");
        it = parameters_.erase(it);
    }
    // emplace leaves a name that is already there alone: isFly true from data stays true though
    // the resource says false.
    for (const auto& [name, value] : loaded_->parameters) parameters_.emplace(name, value);
    // The resource's conditions name only its own parameters, all in `parameters_` now.
    for (const AnimationTransition& t : loaded_->transitions) {
        auto& resolved = conditions_.emplace_back();
        for (const auto& [name, wanted] : t.conditions) resolved.emplace_back(&parameters_.at(name), wanted);
    }
    enter(0);
}

void Animator::Update()
{
    refresh();
    if (!loaded_) return;
    time_ += Time::deltaTime();
    if (const AnimationTransition* t = readyTransition()) enter(t->to);
    else applyPose();
}

const AnimationTransition* Animator::readyTransition() const
{
    for (std::size_t i = 0; i < loaded_->transitions.size(); ++i) {
        const AnimationTransition& t = loaded_->transitions[i];
        // An any-state transition doesn't restart the state it leads to.
        if (t.from == AnimationTransition::anyState ? t.to == state_ : t.from != state_) continue;
        // The clock isn't wrapped for looping states, so an exit time of 2 waits for two rounds.
        // With length 1.4 and exit time 1, the transition is held back until 1.4 seconds.
        if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) continue;
        bool met = true;
        for (const auto& [value, wanted] : conditions_[i]) met = met && *value == wanted;
        if (met) return &t;
    }
    return nullptr;
}

void Animator::Play(const std::string& stateName)
{
    refresh();
    if (!loaded_) return;
    const int index = loaded_->stateIndex(stateName);
    if (index < 0) {
        // insert tells whether the name is new, so a call repeated every frame logs once.
        if (reported_.insert("state " + stateName).second) report(controller + " has no state '" + stateName + "'");
        return;
    }
    enter(index);
}

void Animator::SetBool(const std::string& name, bool value)
{
    refresh();
    if (!loaded_) return;
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        if (reported_.insert("parameter " + name).second) report(controller + " has no parameter '" + name + "'");
        return;
    }
    it->second = value;
}

bool Animator::GetBool(const std::string& name) const
{
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

const std::string& Animator::currentStateName() const { return current() ? current()->name : noState; }

float Animator::normalizedTime() const
{
    const AnimationState* s = current();
    if (s == nullptr) return 0.0f;
    // A state with no length counts as finished, which lets exit times up to 1 pass at once.
    return s->length > 0.0f ? time_ / s->length : 1.0f;
}

const AnimationState* Animator::current() const
{
    return loaded_ && state_ >= 0 ? &loaded_->states[static_cast<std::size_t>(state_)] : nullptr;
}

void Animator::enter(int state)
{
    leaveTracks();
    state_ = state;
    time_ = 0.0f;
    applyPose();
}

// Subtracts only the animator's own share, so movement by other code during the state is kept.
// Scale and rotation stay as last set.
void Animator::leaveTracks()
{
    Transform& t = transform();
    t.setLocalPosition(t.localPosition() - appliedOffset_);
    appliedOffset_ = glm::vec3(0.0f);
}

void Animator::applyPose()
{
    const AnimationState* s = current();
    if (s == nullptr) return;
    if (const std::string* frame = s->frameAt(time_)) {
        SpriteRenderer* renderer = renderer_.get();
        if (renderer == nullptr || renderer->destroyed()) {
            renderer = gameObject().getComponent<SpriteRenderer>();
            renderer_ = renderer;
        }
        if (renderer != nullptr) renderer->sprite = *frame;
        else if (reported_.insert("renderer").second) report("state '" + s->name + "' shows sprites but the object has no SpriteRenderer");
    }
    if (s->tracks.empty()) return;
    Transform& t = transform();
    const float at = s->localTime(time_);
    for (const AnimationTrack& track : s->tracks) {
        const glm::vec3 v = track.sample(at);
        switch (track.property) {
        case AnimationTrack::Property::Position:
            // Swaps the last offset for the new one: with the object at 5, of which 1 is offset, a
            // sample of 3 gives 5 + 3 - 1 = 7, so the base stays 4.
            t.setLocalPosition(t.localPosition() + v - appliedOffset_);
            appliedOffset_ = v;
            break;
        case AnimationTrack::Property::Scale:
            t.setLocalScale({v.x, v.y, t.localScale().z});
            break;
        // A rotation key carries its one angle in x; here it becomes the angle about z.
        case AnimationTrack::Property::Rotation: {
            const glm::vec3 e = eulerFromQuat(t.localRotation());
            t.setLocalEulerAngles({e.x, e.y, v.x});
            break;
        }
        }
    }
}

void Animator::report(const std::string& problem)
{
    Log::line("animator of object '" + gameObject().name() + "': " + problem);
}

} // namespace engine
