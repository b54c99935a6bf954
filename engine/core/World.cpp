/*
 * Owns the game objects and drives them through each frame. step() moves the clocks, then runs
 * input, physics, Start, Update, timed routines, pending destruction, a requested scene load, GUI
 * and rendering, in that order. Destruction has two stages: destroy() marks and queues, and
 * destroyPending() later runs the handlers and frees the memory, so pointers held during a pass
 * stay usable. Version counters, bumped by contentChanged() and activityChanged(), tell the cached
 * lookups and handler lists when to rebuild; a change that skips them leaves those lists stale.
 */
#include "engine/core/World.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace engine {

World* World::current_ = nullptr;

// Worlds form a chain through previous_: the newest becomes current, and the one it replaced is
// remembered for the destructor to restore.
World::World() : previous_(current_) { current_ = this; }

World::~World()
{
    // Everything is marked before the first handler runs, so a handler that calls destroy() on one
    // of these objects returns at once instead of queueing it.
    for (auto& o : objects_) markDestroyed(*o);
    // Each root's handlers cover its descendants.
    for (auto& o : objects_) {
        if (o->transform().parent() == nullptr) runDestroyHandlers(*o);
    }
    // Routine states point at their owner components, and a suspended routine's locals may reach
    // them as they are destroyed, so the routines go before the objects.
    routines_.clear();
    objects_.clear();
    // The parts outlive the objects, whose last handlers still reach them.
    hooks_ = FrameHooks{};
    physics_.reset();
    draws_.reset();
    // Another world made after this one may be current: only this world's own place is given back,
    // and a newer world that would have gone back to this one goes back to what this one replaced.
    if (current_ == this) current_ = previous_;
    // With worlds A, B and C made in that order, destroying B leaves C current and makes C go back
    // to A.
    for (World* w = current_; w != nullptr; w = w->previous_) {
        if (w->previous_ == this) w->previous_ = previous_;
    }
}

World& World::current()
{
    assert(current_ != nullptr && "no world exists");
    return *current_;
}

bool World::exists() { return current_ != nullptr; }

void World::setPhysics(WorldPart<Physics2D> physics) { physics_ = std::move(physics); }

void World::setDraws(WorldPart<FrameDraws> draws) { draws_ = std::move(draws); }

// --- objects ---

GameObject* World::createObject(const std::string& name)
{
    // Every change to which objects or components exist, or to their destroyed or started flags,
    // must bump this version, since callees() and componentsOfType() rebuild only when it moves.
    contentChanged();
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    return objects_.back().get();
}

namespace {
// Describes a live object that has no source, so that a copy can be built the same way.
nlohmann::json describe(const GameObject& object)
{
    nlohmann::json node = {{"name", object.name()}, {"tag", object.tag()}, {"active", object.activeSelf()}};
    nlohmann::json components = nlohmann::json::array();
    // Components are recorded by type name alone; their field values are not part of the
    // description.
    for (const auto& c : object.components()) {
        if (!c->destroyed()) components.push_back({{"type", ComponentRegistry::nameOf(*c)}});
    }
    node["components"] = components;
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : object.transform().children()) {
        nlohmann::json d = describe(child->gameObject());
        // Only children carry a pose here. The top object's position and rotation come from
        // instantiate()'s arguments, and its scale from the original.
        const glm::vec3 p = child->localPosition();
        const glm::vec3 s = child->localScale();
        const glm::vec3 e = eulerFromQuat(child->localRotation());
        d["position"] = {p.x, p.y, p.z};
        d["scale"] = {s.x, s.y, s.z};
        d["rotation"] = {e.x, e.y, e.z};
        children.push_back(d);
    }
    node["children"] = children;
    return node;
}

void place(GameObject& object, const glm::vec3& position, const glm::quat& rotation)
{
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
}
} // namespace

// Builds a copy from the original's source, or from a fresh description when it has none. Name,
// tag, scale and pose are all set before awaken(), so the copy's Awake handlers see the finished
// object. Position and rotation are world values even when a parent is given, because place() runs
// after the copy is attached. Returns null when the loader builds nothing.
GameObject* World::instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent)
{
    auto source = original.source() ? original.source() : std::make_shared<const nlohmann::json>(describe(original));
    ObjectLoader loader(*this, original.sourceFile().empty() ? original.name() : original.sourceFile());
    GameObject* copy = loader.buildObject(source, parent);
    if (copy == nullptr) return nullptr;
    copy->setName(original.name() + "(Clone)");
    copy->setTag(original.tag());
    copy->transform().setLocalScale(original.transform().localScale());
    place(*copy, position, rotation);
    awaken(*copy);
    return copy;
}

GameObject* World::instantiate(const std::string& resource, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent)
{
    GameObject* object = Resources::build(*this, resource, parent);
    if (object == nullptr) return nullptr;
    // Named after the resource's own object, as a template's copies are.
    object->setName(object->name() + "(Clone)");
    place(*object, position, rotation);
    awaken(*object);
    return object;
}

// Flags the whole hierarchy at once, which hides it from the queries and handler passes while its
// memory stays in place until destroyPending().
void World::markDestroyed(GameObject& object)
{
    contentChanged();
    object.destroyed_ = true;
    for (auto& c : object.components_) c->destroyed_ = true;
    for (Transform* child : object.transform().children()) markDestroyed(child->gameObject());
}

// Null and already marked objects are ignored, so an object enters the queue once. Only the top of
// the hierarchy is queued; destroyPending() gathers the descendants. A delayed object is not
// marked yet and goes on living normally until its time comes.
void World::destroy(GameObject* object, double delay)
{
    if (object == nullptr || object->destroyed_) return;
    if (delay > 0.0) {
        delayedDestroys_.emplace_back(object, time_.time() + delay);
        return;
    }
    markDestroyed(*object);
    destroyQueue_.emplace_back(object);
}

void World::destroy(Component* component)
{
    if (component == nullptr || component->destroyed_) return;
    // Drops the component from the cached lists now, though it stays in its owner's list until
    // destroyPending().
    contentChanged();
    component->destroyed_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void World::dontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr) return;
    // Only whole hierarchies survive: mark the root.
    Transform* root = &object->transform();
    while (root->parent() != nullptr) root = root->parent();
    root->gameObject().persistent_ = true;
}

void World::awaken(GameObject& root)
{
    contentChanged();
    // Every object below the root becomes live, inactive ones included. Those get no handlers
    // here; setActive() wakes them when they are first activated.
    std::vector<GameObject*> all{&root};
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->live_ = true;
        for (Transform* child : all[i]->transform().children()) all.push_back(&child->gameObject());
    }
    if (!root.activeInHierarchy()) return;
    // The order is settled before any handler runs, so an Awake that changes the hierarchy cannot
    // disturb the walk.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_) continue;
        order.push_back(o);
        const auto& children = o->transform().children();
        // Children are pushed last to first so that they pop first to last. A root with children A
        // and B, where A has a child A1, gives root, A, A1, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* o : order) {
        // Indexed rather than iterated, because an Awake handler may add components and make the
        // vector reallocate. Components added to this object that way are reached by the same
        // loop.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_ || c->destroyed_) continue;
            // Set before the call, so that a handler leading back here or into setActive() does
            // not run Awake a second time.
            c->awoken_ = true;
            c->runHandler("Awake", [c] { c->Awake(); });
            // Checked again after Awake, which may have disabled or destroyed the component or
            // deactivated its object.
            if (c->enabled_ && !c->destroyed_ && o->activeInHierarchy()) c->runHandler("OnEnable", [c] { c->OnEnable(); });
        }
    }
}

// Stops the routines and runs OnDisable down the hierarchy, for awoken components only. Children
// that are inactive themselves are skipped with all below them, as they were not active before
// either.
void World::deactivate(GameObject& object)
{
    for (auto& c : object.components_) {
        if (!c->awoken_) continue;
        stopRoutines(*c);
        if (c->enabled_) c->runHandler("OnDisable", [&c] { c->OnDisable(); });
    }
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().active_) deactivate(child->gameObject());
    }
}

void World::setActive(GameObject& object, bool active)
{
    if (object.active_ == active) return;
    const bool wasActive = object.activeInHierarchy();
    object.active_ = active;
    activityChanged();
    // An object switched on under an inactive parent only has its flag changed; its handlers wait
    // until the parent is activated.
    if (active && object.activeInHierarchy()) {
        // Components created earlier only get their enable handler; new ones get both.
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->active_) continue;
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->destroyed_) continue;
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->runHandler("Awake", [c] { c->Awake(); });
                }
                if (c->enabled_ && o->activeInHierarchy()) c->runHandler("OnEnable", [c] { c->OnEnable(); });
            }
            for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
        }
    } else if (!active && wasActive) {
        // Disable handlers still see the object active.
        object.active_ = true;
        // The flag flips back for the handlers and off again after them. Each flip is announced,
        // or find() and componentsOfType() could answer from the other state.
        activityChanged();
        deactivate(object);
        object.active_ = false;
        activityChanged();
    }
}

// --- queries ---

GameObject* World::find(const std::string& name) const
{
    // Game code looks for the same few names every frame.
    FoundObject& found = foundByName_[name];
    // One sum stands for three counters: activity, content and names. A miss is remembered too, as
    // a null object, so asking each frame for a name that does not exist scans the objects only
    // after something changes.
    const long version = activityVersion_ + contentVersion_ + namesVersion_;
    if (found.version == version) return found.object;
    found.version = version;
    found.object = nullptr;
    for (const auto& o : objects_) {
        if (o->name_ == name && !o->destroyed_ && o->activeInHierarchy()) {
            found.object = o.get();
            break;
        }
    }
    return found.object;
}

// Scans in list order on each call, with no cache, and returns the first active match.
GameObject* World::findWithTag(const std::string& tag) const
{
    for (const auto& o : objects_) {
        if (o->tag_ == tag && !o->destroyed_ && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(const std::string& tag) const
{
    std::vector<GameObject*> found;
    for (const auto& o : objects_) {
        if (o->tag_ == tag && !o->destroyed_ && o->activeInHierarchy()) found.push_back(o.get());
    }
    return found;
}

int World::countWithTag(const std::string& tag) const
{
    return static_cast<int>(findGameObjectsWithTag(tag).size());
}

// The type is the cache key and matches does the actual test, so the two must agree for a given
// type. Disabled components are included. The result refers to the cache itself: a later call for
// the same type may refill it, so a caller that changes the world while looping needs its own
// copy.
const std::vector<Component*>& World::componentsOfType(std::type_index type, bool (*matches)(const Component&)) const
{
    FoundComponents& found = foundByType_[type];
    const long version = activityVersion_ + contentVersion_;
    if (found.version == version) return found.components;
    found.version = version;
    found.components.clear();
    for (const auto& o : objects_) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components_) {
            if (!c->destroyed_ && matches(*c)) found.components.push_back(c.get());
        }
    }
    return found.components;
}

std::vector<GameObject*> World::activeObjects() const
{
    std::vector<GameObject*> found;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy()) found.push_back(o.get());
    }
    return found;
}

// --- scenes ---

void World::loadScene(const std::string& name) { pendingScene_ = name; }

// Only roots are examined, so a persistent root keeps its whole hierarchy. Roots already marked
// are in the queue and are not added twice. The queue is emptied here, so the old scene's
// OnDestroy handlers run before anything new is built.
void World::clearScene()
{
    for (auto& o : objects_) {
        if (o->transform().parent() == nullptr && !o->persistent_ && !o->destroyed_) {
            markDestroyed(*o);
            destroyQueue_.emplace_back(o.get());
        }
    }
    destroyPending();
}

void World::loadSceneNow(const std::string& sceneName)
{
    const std::string name = sceneName; // may be pendingScene_ itself
    // Cleared before any handler runs: a loadScene() call made by an OnDestroy or Awake during
    // this load is then kept for the next frame.
    pendingScene_.clear();
    const std::string file = Resources::sceneFile(name);
    auto scene = file.empty() ? nullptr : Resources::json(file);
    if (scene == nullptr) {
        // The player stays where they are rather than losing the scene they are in.
        Log::line("scene '" + name + "' could not be loaded");
        return;
    }
    clearScene();
    sceneName_ = name;
    ++sceneLoads_;
    ObjectLoader loader(*this, file);
    std::vector<GameObject*> roots = loader.buildScene(scene);
    // Waking starts only after the whole scene is built, so an Awake handler can find objects from
    // any part of it.
    for (GameObject* root : roots) awaken(*root);
}

// --- frame ---

void World::step(double dt)
{
    // The clocks move first, so all that follows in the frame reads the new time. Physics gets the
    // world clock's delta, while real time advances by the raw dt.
    time_.beginFrame(dt);
    Time::advanceRealtime(dt);
    if (hooks_.input) hooks_.input();
    if (hooks_.physics) hooks_.physics(time_.deltaTime());
    startPending();
    updateAll();
    resumeRoutines();
    destroyPending();
    // Loading follows the destruction pass and comes before drawing, so this frame already renders
    // the new scene. Its components are awake but not started: their Start, and with it their
    // first Update and OnGUI, comes next frame.
    if (!pendingScene_.empty()) loadSceneNow(pendingScene_);
    drawGui();
    if (hooks_.render) hooks_.render();
}

void World::startPending()
{
    // Whether a component waits to start changes only when its object is made, activated or
    // reparented, or the component is added, created or enabled.
    if (startedVersion_ == startsVersion()) return;
    // Kept to notice changes made by the handlers. If the Start of object 5 activates object 2,
    // the loop has already passed it, and the differing version makes the next frame scan again.
    const long before = startsVersion();
    // Objects made by a Start handler are started in the same pass.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_ && !c->started_ && c->enabled_ && !c->destroyed_) {
                c->started_ = true;
                // callees() lists only started components, so its lists must be rebuilt to take
                // this one in.
                contentChanged();
                c->runHandler("Start", [c] { c->Start(); });
            }
        }
    }
    // A Start handler that changed the structure may have readied one passed over: look again next frame.
    startedVersion_ = startsVersion() == before ? before : -1;
}

// Rebuilds the list for one kind of handler when the content version has moved. hasNone names the
// flag that leaves a component out. That flag may change while the version stands still, so
// updateAll() and drawGui() test it again before each call.
const std::vector<Component*>& World::callees(Callees& callees, bool Component::*hasNone)
{
    if (callees.version == contentVersion_) return callees.components;
    callees.version = contentVersion_;
    callees.components.clear();
    // Activity and enabling are looked at as each handler's turn comes: an earlier handler may change them.
    for (const auto& o : objects_) {
        if (o->destroyed_) continue;
        for (const auto& c : o->components_) {
            if (c->started_ && !c->destroyed_ && !((*c).*hasNone)) callees.components.push_back(c.get());
        }
    }
    return callees.components;
}

void World::updateAll()
{
    // Only components started before the pass are updated: nothing started during it is missed.
    // Handlers may destroy or deactivate what comes later in it.
    const std::vector<Component*> components = callees(updates_, &Component::noUpdate_);
    for (Component* c : components) {
        if (c->enabled_ && !c->destroyed_ && !c->noUpdate_ && c->owner_->activeInHierarchy())
            c->runHandler("Update", [c] { c->Update(); });
    }
}

void World::drawGui()
{
    // An object's activity is looked at once, before the first of its components draws.
    const std::vector<Component*> components = callees(guis_, &Component::noGui_);
    const GameObject* object = nullptr;
    bool active = false;
    for (Component* c : components) {
        if (c->owner_ != object) {
            object = c->owner_;
            active = !object->destroyed_ && object->activeInHierarchy();
        }
        if (active && c->enabled_ && !c->destroyed_ && !c->noGui_) c->runHandler("OnGUI", [c] { c->OnGUI(); });
    }
}

void World::applicationPause(bool paused)
{
    // Loops by index because a handler may create objects and make the vector reallocate; the
    // objects themselves do not move, being held by pointer. A component needs to be awake but not
    // started to be told.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_ && c->enabled_ && !c->destroyed_)
                c->runHandler("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
}

namespace {
void collect(const GameObject& object, std::unordered_set<const GameObject*>& into)
{
    into.insert(&object);
    for (const Transform* child : object.transform().children()) collect(child->gameObject(), into);
}
} // namespace

// Runs OnDestroy at most once, and only for a component that had its Awake. The flag matters
// because a component can be reached twice, once destroyed by itself and once through its object.
void World::runDestroyHandler(Component& c)
{
    stopRoutines(c);
    if (!c.awoken_ || c.destroyHandled_) return;
    c.destroyHandled_ = true;
    c.runHandler("OnDestroy", [&c] { c.OnDestroy(); });
}

// The object's own components come before those of its children, so a parent's OnDestroy runs
// first.
void World::runDestroyHandlers(GameObject& object)
{
    for (std::size_t k = 0; k < object.components_.size(); ++k) runDestroyHandler(*object.components_[k]);
    for (Transform* child : object.transform().children()) runDestroyHandlers(child->gameObject());
}

void World::destroyPending()
{
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto& [object, at] = delayedDestroys_[i];
        // destroy(o, 2.0) called at time 10 is due at 12. The small tolerance accepts a sum of
        // frame times that rounding left just short. An entry whose object has already gone is
        // simply dropped.
        if (!object || time_.time() + 1e-9 >= at) {
            if (object) destroy(object.get());
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destroy handlers may destroy more: go on until nothing is left to do.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        // Swapping empties the queue, so components destroyed by the handlers below collect there
        // for the next round instead of altering the list being walked.
        components.swap(componentDestroyQueue_);
        // All the handlers run before any component is freed, so one OnDestroy can still reach
        // another component of the same batch.
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (c != nullptr) runDestroyHandler(*c);
        }
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            // Components of a destroyed object are left in place and are freed together with it.
            if (c == nullptr || c->owner_->destroyed_) continue;
            auto& list = c->owner_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
            contentChanged();
        }

        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        // Holds the queued objects and all their descendants, gathered before the handlers can
        // change the hierarchy.
        std::unordered_set<const GameObject*> doomed;
        for (const Ref<GameObject>& ref : objects) {
            if (ref) collect(*ref, doomed);
        }
        for (const Ref<GameObject>& ref : objects) {
            if (ref) runDestroyHandlers(*ref);
        }
        for (const Ref<GameObject>& ref : objects) {
            GameObject* o = ref.get();
            if (o == nullptr) continue;
            Transform* parent = o->transform().parent();
            // An object whose parent survives is unlinked first, or the parent's child list would
            // keep a pointer to freed memory. Inside a doomed hierarchy the links can stay, as
            // both ends go together.
            if (parent != nullptr && !doomed.count(&parent->gameObject())) o->transform().setParent(nullptr, false);
        }
        // Objects destroyed by the handlers above wait for the next round of this loop.
        contentChanged();
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [&doomed](const auto& o) { return doomed.count(o.get()) > 0; }),
                       objects_.end());
    }
}

// --- timed routines ---

RoutineHandle World::startRoutine(Component& owner, Routine routine)
{
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    Routine::Handle h = routine.release();
    h.promise().state = state.get();
    state->stack.push_back(h);
    // The list owns the state and the caller's handle only observes it. It is added before run(),
    // so a routine that stops its owner's routines in its first stretch is found too.
    routines_.push_back(state);
    // The routine begins inside this call rather than at the next resumeRoutines().
    state->run();
    return state;
}

// Only marks the state; the sweep in resumeRoutines() removes it. A handle whose routine has
// already gone does nothing.
void World::stopRoutine(const RoutineHandle& handle)
{
    if (auto state = handle.lock()) state->stopped = true;
}

void World::stopRoutines(const Component& owner)
{
    for (auto& state : routines_) {
        if (state->owner == &owner) state->stopped = true;
    }
}

std::size_t World::runningRoutines() const
{
    std::size_t n = 0;
    for (const auto& state : routines_) n += (!state->stopped && !state->finished()) ? 1 : 0;
    return n;
}

void World::resumeRoutines()
{
    beginRoutinePhase();
    // Routines started during this phase wait for their own time.
    const std::size_t count = routines_.size();
    // Nothing leaves the list before the sweep below: a plain pointer outlives the list growing.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = routines_[i].get();
        // The stopped test must come before the owner is read. runDestroyHandler() stops a
        // component's routines and the component is then freed, while the state stays listed until
        // the next sweep.
        if (state->stopped || state->finished()) continue;
        Component* owner = state->owner;
        // Routines of an inactive object are passed over, not ended here; deactivate() is what
        // stops them.
        if (owner->destroyed_ || !owner->owner_->activeInHierarchy()) continue;
        state->step();
    }
    // A state that is still running stays even when stopped, since its code is on the call stack
    // and must not be freed under it.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return !s->running && (s->stopped || s->finished()); }),
                    routines_.end());
}

} // namespace engine
