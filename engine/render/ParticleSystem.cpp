/*
 * Simulates sprite particles in the object's local space and queues one draw for each living one.
 * Play checks the settings, starts a cycle and emits its burst; each Update then moves the living
 * particles and adds those the rate is due. The cycle clock and the owed fraction carry emission
 * from frame to frame. Stop ends only the emission, so particles already out keep moving until
 * their lifetime is over, and collect places them in the world.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const ComponentRegistration<ParticleSystem> registration("ParticleSystem");

// Particles draw from their own generator, so effects never change the game's random numbers.
unsigned nextSeed()
{
    static unsigned seed = 1;
    return seed++;
}
} // namespace

void ParticleSystem::declareFields(Fields& fields)
{
    Renderer::declareFields(fields);
    fields("sprite", sprite)("duration", duration)("looping", looping)("playOnAwake", playOnAwake)("rate", rate)(
        "burst", burst)("maxParticles", maxParticles)("lifetime", lifetime)("speed", speed)("direction", direction)(
        "spread", spread)("radius", radius)("gravity", gravity)("startSize", startSize)("endSize", endSize)(
        "startColor", startColor)("endColor", endColor)("destroyWhenDone", destroyWhenDone);
}

bool ParticleSystem::validSettings()
{
    std::string problem;
    // Negated comparisons also reject NaN. Both values serve as divisors later: lifetime in
    // collect, duration in the fmod of emitFor.
    if (!(lifetime > 0.0f)) problem = "lifetime must be above 0";
    else if (!(duration > 0.0f)) problem = "duration must be above 0";
    else if (rate < 0.0f || burst < 0 || maxParticles < 0) problem = "rate, burst and maxParticles must not be negative";
    else if (speed.x > speed.y) problem = "speed must be [lowest, highest]";
    if (problem.empty()) return true;
    const std::string& file = gameObject().sourceFile();
    Log::line((file.empty() ? std::string() : file + ": ") + "particle system of object '" + gameObject().name() +
              "': " + problem + "; it emits nothing");
    return false;
}

// Seeds count up from 1, so the same order of Awake calls gives the same seeds in every run.
void ParticleSystem::Awake() { random_.seed(nextSeed()); }

// At the first frame rather than at creation, so that code that made the effect has set it up.
void ParticleSystem::Start()
{
    if (playOnAwake) Play();
}

void ParticleSystem::Play()
{
    if (!validSettings()) return;
    emitting_ = true;
    // A restart resets the clock and the owed fraction but leaves the living particles alone.
    cycleTime_ = 0.0f;
    owed_ = 0.0f;
    Emit(burst);
}

void ParticleSystem::Stop() { emitting_ = false; }

float ParticleSystem::random(float min, float max)
{
    // A max below min is raised to min, so the range is never inverted.
    return random_.range(min, std::max(min, max));
}

void ParticleSystem::Emit(int count)
{
    // Particles beyond maxParticles are dropped, not saved for later; a negative count emits
    // nothing.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // The cone is centred on direction: 90 with a spread of 60 gives angles from 60 to 120
        // degrees.
        const float angle = glm::radians(direction + random(-0.5f, 0.5f) * spread);
        const glm::vec2 heading(std::cos(angle), std::sin(angle));
        // Square root of the draw spreads the starts evenly over the disc.
        const float from = radius * std::sqrt(random(0.0f, 1.0f));
        const float around = random(0.0f, 6.2831853f);
        particles_.push_back({glm::vec2(std::cos(around), std::sin(around)) * from, heading * random(speed.x, speed.y), 0.0f});
    }
}

void ParticleSystem::Update()
{
    const float dt = Time::deltaTime();
    // Moving comes before emitting, so a new particle is first drawn at its starting point with
    // age 0.
    move(dt);
    if (emitting_) emitFor(dt);
    if (destroyWhenDone && !looping && !isPlaying()) gameObject().world().destroy(&gameObject());
}

void ParticleSystem::move(float seconds)
{
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removing the expired ones here keeps age / lifetime below 1 when collect blends size and
    // colour.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleSystem::emitFor(float seconds)
{
    cycleTime_ += seconds;
    float emitted = seconds;
    if (cycleTime_ >= duration) {
        if (!looping) {
            // Only the part of the frame inside the cycle counts. With a duration of 1, a clock
            // going from 0.95 to 1.05 emits for 0.05 of the 0.1 seconds.
            emitted -= cycleTime_ - duration;
            emitting_ = false;
        }
    }
    // Fractions add up across frames: at 10 per second and 0.016 second frames, the seventh frame
    // reaches 1.12, emits one particle and keeps 0.12.
    owed_ += rate * std::max(0.0f, emitted);
    const int whole = static_cast<int>(owed_);
    owed_ -= static_cast<float>(whole);
    Emit(whole);
    // Still emitting here means looping. A frame that spans several cycles gives one burst: a
    // clock of 2.3 with a duration of 1 becomes 0.3.
    if (emitting_ && cycleTime_ >= duration) {
        cycleTime_ = std::fmod(cycleTime_, duration);
        Emit(burst);
    }
}

void ParticleSystem::collect()
{
    const SpriteAsset* asset = slot_.resolve(sprite, gameObject());
    // The sprite is resolved before the check for particles, so a bad path is logged even while
    // none are alive.
    if (asset == nullptr || particles_.empty()) return;
    const Transform& t = transform();
    const float scale = std::fabs(t.lossyScale().x);
    // The longer side becomes 1, so the particle's size measures that side: a 200 x 100 sprite
    // gives (1, 0.5).
    const glm::vec2 aspect = asset->pixelSize / std::max(asset->pixelSize.x, asset->pixelSize.y);
    SpriteDraw draw;
    draw.sprite = sprite;
    draw.layer = sortingLayer();
    draw.order = sortingOrder;
    for (const Particle& p : particles_) {
        const float life = p.age / lifetime;
        draw.center = glm::vec2(t.transformPoint(glm::vec3(p.position, 0.0f)));
        draw.size = aspect * (startSize + (endSize - startSize) * life) * scale;
        draw.color = startColor + (endColor - startColor) * life;
        DrawQueue::add(draw);
    }
}

} // namespace engine
