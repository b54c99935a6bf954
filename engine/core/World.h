#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldTime.h"

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class FrameDraws;
class Physics2D;

// Sole ownership of a part of the world made by a layer above this one, which supplies its deletion.
template <class T>
using WorldPart = std::unique_ptr<T, void (*)(T*)>;

// The hooks the platform layers plug into the frame.
struct FrameHooks {
    // First in the frame, before the physics: what turns keys into the frame's pointer.
    std::function<void()> input;
    std::function<void(float dt)> physics;
    std::function<void()> render;
};

// Every object of the running game and the frame loop that drives them, with what they live in:
// the world's clock, its physics and the draws of its frame. One world is current at a time; game
// code reaches it through World::current() or its components, and the static fronts (Time,
// DrawQueue) reach the current world's.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // --- objects ---
    GameObject* createObject(const std::string& name);
    // A copy of an existing object, named after it followed by "(Clone)".
    GameObject* instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // An object made from a named resource (a prefab or a level layout); empty if it can't be loaded.
    GameObject* instantiate(const std::string& resource, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
    // Destroys at the end of the frame, or after `delay` seconds of game time.
    void destroy(GameObject* object, double delay = 0.0);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* object);
    void setActive(GameObject& object, bool active);
    // Runs the creation handlers of a newly built hierarchy.
    void awaken(GameObject& root);

    // --- queries: active objects only, in creation order ---
    GameObject* find(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
    int countWithTag(const std::string& tag) const;
    std::vector<GameObject*> activeObjects() const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // What the queries above, activeInHierarchy and the frame's lists found stays true until one
    // of these is bumped: an object's activity or parent changed; objects or components came,
    // went or started; a component was enabled or disabled.
    long activityVersion() const { return activityVersion_; }
    long contentVersion() const { return contentVersion_; }
    void activityChanged() { ++activityVersion_; }
    void contentChanged() { ++contentVersion_; }
    void enablingChanged() { ++enablingVersion_; }
    // An object was renamed: what find found may have changed.
    void namesChanged() { ++namesVersion_; }

    // --- scenes ---
    // Loads at the end of the current frame, as the game's scene changes do.
    void loadScene(const std::string& name);
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Counts the scenes loaded, so a reload of the same scene tells as a new screen too.
    long sceneLoads() const { return sceneLoads_; }
    bool sceneIsLoaded(const std::string& name) const { return sceneName_ == name; }

    // --- what the world owns beside its objects ---
    WorldTime& time() { return time_; }
    const WorldTime& time() const { return time_; }
    // Null until Physics2D::install gives the world its physics.
    Physics2D* physics() const { return physics_.get(); }
    void setPhysics(WorldPart<Physics2D> physics);
    // This frame's draws; null until the first draw.
    FrameDraws* draws() const { return draws_.get(); }
    void setDraws(WorldPart<FrameDraws> draws);

    // --- frame ---
    void step(double dt);
    FrameHooks& hooks() { return hooks_; }
    void applicationPause(bool paused);
    // Immediate-mode drawing of every active component; the frame calls it after destruction.
    void drawGui();

    // --- timed routines ---
    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopRoutines(const Component& owner);
    std::size_t runningRoutines() const;

private:
    void startPending();
    void updateAll();
    void resumeRoutines();
    void destroyPending();
    void markDestroyed(GameObject& object);
    void runDestroyHandler(Component& component);
    void runDestroyHandlers(GameObject& object);
    void deactivate(GameObject& object);
    void clearScene();
    // The live components of active objects that `matches` accepts, in creation order.
    const std::vector<Component*>& componentsOfType(std::type_index type, bool (*matches)(const Component&)) const;

    static World* current_;
    World* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<Ref<GameObject>, double>> delayedDestroys_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::string sceneName_;
    long sceneLoads_ = 0;
    std::string pendingScene_;
    FrameHooks hooks_;
    WorldTime time_;
    WorldPart<Physics2D> physics_{nullptr, nullptr};
    WorldPart<FrameDraws> draws_{nullptr, nullptr};
    long activityVersion_ = 0;
    long contentVersion_ = 0;
    long enablingVersion_ = 0;
    long namesVersion_ = 0;
    // Each only grows, so their sum changes with any of them.
    long startsVersion() const { return activityVersion_ + contentVersion_ + enablingVersion_; }
    long startedVersion_ = -1;
    // The components the frame calls for a handler, in creation order, as of a content version.
    struct Callees {
        long version = -1;
        std::vector<Component*> components;
    };
    const std::vector<Component*>& callees(Callees& callees, bool Component::*hasNone);
    Callees updates_;
    Callees guis_;
    struct FoundComponents {
        long version = -1;
        std::vector<Component*> components;
    };
    mutable std::unordered_map<std::type_index, FoundComponents> foundByType_;
    // What find answered for a name, as of the sum of the activity, content and names versions.
    struct FoundObject {
        long version = -1;
        GameObject* object = nullptr;
    };
    mutable std::unordered_map<std::string, FoundObject> foundByName_;
};

template <class T>
T* World::findObjectOfType() const
{
    const auto& all = componentsOfType(typeid(T), [](const Component& c) { return c.as<T>() != nullptr; });
    return all.empty() ? nullptr : static_cast<T*>(all.front());
}

template <class T>
std::vector<T*> World::findObjectsOfType() const
{
    const auto& all = componentsOfType(typeid(T), [](const Component& c) { return c.as<T>() != nullptr; });
    std::vector<T*> found;
    found.reserve(all.size());
    for (Component* c : all) found.push_back(static_cast<T*>(c));
    return found;
}

} // namespace engine
