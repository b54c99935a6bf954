#pragma once

#include "engine/render/Renderer.h"
#include "engine/core/RandomStream.h"
#include "engine/render/SpriteAsset.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// A small emitter of sprite particles in its object's own space (they follow the object):
// a burst at the start of each cycle plus a steady rate, each particle flying off in a random
// direction of the cone, growing or shrinking and changing colour over its lifetime. Particle
// effects are prefabs holding one ("Particles/holyExplosionBase").
class ParticleSystem : public Renderer {
public:
    std::string sprite;
    float duration = 1.0f;     // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;   // plays from its first frame
    float rate = 10.0f;        // particles per second while emitting
    int burst = 0;             // particles at the start of each cycle
    int maxParticles = 100;
    float lifetime = 1.0f;     // seconds
    glm::vec2 speed{1.0f, 1.0f}; // lowest and highest, units per second
    float direction = 90.0f;   // degrees, 90 is up
    float spread = 360.0f;     // width of the cone of directions, degrees
    float radius = 0.0f;       // particles start this far from the centre at most
    glm::vec2 gravity{0.0f};   // units per second squared
    float startSize = 0.1f;    // world units
    float endSize = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool destroyWhenDone = false; // destroy the object once a non-looping effect has faded out

    // Starts a cycle with its burst; refused (and logged) when the settings make no sense.
    void Play();
    // Ends the emission; the living particles fade out.
    void Stop();
    void Emit(int count);
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void declareFields(Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void collect() override;

private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
    };

    bool validSettings();
    void emitFor(float seconds);
    void move(float seconds);
    float random(float min, float max);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float owed_ = 0.0f; // fraction of a particle the rate has built up
    RandomStream random_;
    SpriteSlot slot_;
};

} // namespace engine
