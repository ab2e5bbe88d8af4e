#pragma once
// A small particle system: emits textured, tinted quads from its object's position with seeded
// random start values, moves them under gravity and draws them. A cycle lasts `duration`
// seconds; looping systems start over, others stop emitting after one cycle. The render system
// advances playing systems once per tick by scaled (or, with useUnscaledTime, unscaled) time.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

/// A range a value is drawn from uniformly (min == max: constant). Data writes ranges as lists:
/// [value] or [min, max] ("startSize": [0.1, 0.2], "startColor": ["#FF0000FF"]).
struct FloatRange {
    float min = 0.f, max = 0.f;
};
struct ColorRange {
    Color min, max;  // a random lerp between the two
};

class ParticleSystem : public Renderer {
    ENGINE_TYPE(ParticleSystem, Renderer)

    ParticleSystem();
    ~ParticleSystem() override;
    /// Every live particle system in creation order (a copy: safe to make or destroy meanwhile).
    static std::vector<ParticleSystem*> all();

    /// Seconds of one emission cycle.
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.f, 5.f};
    /// World units per second, in a random direction within spreadDegrees around `direction`.
    FloatRange startSpeed{5.f, 5.f};
    FloatRange startSize{1.f, 1.f};
    FloatRange startRotation{0.f, 0.f};  // degrees
    ColorRange startColor;
    /// Colour multiplier at the end of a particle's life (start: white).
    Color endColor = Color::white();
    Vec2 direction{0.f, 1.f};
    float spreadDegrees = 360.f;
    /// Particles start within this radius of the object.
    float shapeRadius = 0.f;
    /// Acceleration in world units per second squared.
    Vec2 gravity{0.f, 0.f};
    /// Particles per second while emitting.
    float rateOverTime = 10.f;
    /// Upper bound of burstCount and maxParticles (data beyond it is refused): one system never
    /// holds more particles than this.
    static constexpr int kParticleLimit = 10000;
    /// Emitted at once at the start of each cycle.
    int burstCount = 0;
    int maxParticles = 1000;
    /// Seeds the start values when the system first plays (data: 0 .. 2^31-1).
    uint32_t randomSeed = 1;
    bool useUnscaledTime = false;
    /// True: particles stay where they were emitted; false: they move with the object.
    bool worldSpace = true;
    std::shared_ptr<Texture> texture;
    std::string shaderName = "BlendVertexColor";

    /// Starts (or resumes) playing; a stopped system starts a new cycle.
    void play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives (or vanish with clearParticles).
    void stop(bool withChildren = true, bool clearParticles = false);
    /// Freezes the system (particles and emission) until play().
    void pause(bool withChildren = true);
    /// Removes every live particle.
    void clear(bool withChildren = true);
    /// Emits `count` particles now.
    void emit(int count);
    /// Advances by `seconds` (restart: from a fresh cycle and seed) and leaves the system paused.
    void simulate(float seconds, bool withChildren = true, bool restart = false);
    /// Emitting, or any particle alive; withChildren also asks descendant systems.
    bool isAlive(bool withChildren = true) const;
    bool isPlaying() const { return state_ == State::Playing || awaitingAwakePlay(); }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped && !awaitingAwakePlay(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }

    /// One step of the simulation (the render system's tick; tests).
    void step(float seconds);
    /// Positions of the live particles (world when worldSpace, else local).
    std::vector<Vec3> particlePositions() const;

    void draw(RenderContext& ctx) override;
    Bounds worldBounds() const override;
    bool hasBounds() const override { return !particles_.empty(); }

private:
    enum class State { Stopped, Playing, Paused };
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age, lifetime, size, rotation;
        Color color;
    };
    bool awaitingAwakePlay() const { return !awakePlayed_ && playOnAwake; }
    void takeControl();
    void advance(float seconds);
    void spawn();
    void restartCycle();
    std::vector<ParticleSystem*> family(bool withChildren) const;

    State state_ = State::Stopped;
    bool emittingCycle_ = false;
    bool seeded_ = false;
    bool awakePlayed_ = false;
    float cycleTime_ = 0.f;
    float emitAccumulator_ = 0.f;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    std::vector<RenderVertex> scratchVerts_;
    std::vector<int> scratchIdx_;
};

}  // namespace engine
