/*
 * Simulates particles on the CPU and draws them as one batch of quads. step() plays the system on
 * its first call if playOnAwake still applies, then runs advance(), which moves and expires
 * particles before emit() and spawn() add new ones. The public controls go through family() to
 * reach child systems too, and those that change playback call takeControl() first, so the
 * generator is seeded before anything is spawned. state_ says whether time runs, while
 * emittingCycle_ says separately whether the current cycle still emits; a system can be playing
 * with emission over until its last particle dies.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/instance_list.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {
// Ranges are written as lists: [value] for a constant or [min, max].
const ValueList* rangeList(const Value& v) {
    // Null covers both a value that is no list and a list of the wrong length, so the setter has
    // one failure to test.
    const auto* list = std::get_if<ValueList>(&v.v);
    return list && (list->size() == 1 || list->size() == 2) ? list : nullptr;
}

// Range is FloatRange or ColorRange; its min and max take one element kind.
template <class Range>
FieldInfo rangeField(std::string name, Range ParticleSystem::*member, FieldKind element) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::List;
    f.elementKind = element;
    f.set = [member](Component& c, const Value& v, const RefResolver&) {
        const ValueList* list = rangeList(v);
        // Filled in apart from the component, so a bad second element leaves the old range
        // untouched. In a one-element list front and back are the same value: [2] gives min = max
        // = 2.
        Range r;
        if (!list || !detail::assignScalar(r.min, list->front()) ||
            !detail::assignScalar(r.max, list->back()))
            return false;
        static_cast<ParticleSystem&>(c).*member = r;
        return true;
    };
    f.get = [member](const Component& c) {
        const Range& r = static_cast<const ParticleSystem&>(c).*member;
        return Value{ValueList{Value{r.min}, Value{r.max}}};
    };
    return f;
}

FieldInfo floatRangeField(std::string name, FloatRange ParticleSystem::*member) {
    return rangeField(std::move(name), member, FieldKind::Float);
}

FieldInfo colorRangeField(std::string name, ColorRange ParticleSystem::*member) {
    return rangeField(std::move(name), member, FieldKind::Color);
}

// A count from data, refused (and so logged by the loader) outside 0..kParticleLimit.
FieldInfo countField(std::string name, int ParticleSystem::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::Int;
    f.set = [member](Component& c, const Value& v, const RefResolver&) {
        int n = 0;
        if (!detail::assignScalar(n, v) || n < 0 || n > ParticleSystem::kParticleLimit)
            return false;
        static_cast<ParticleSystem&>(c).*member = n;
        return true;
    };
    f.get = [member](const Component& c) {
        return Value{static_cast<const ParticleSystem&>(c).*member};
    };
    return f;
}

// The seed is unsigned; data writes it as a non-negative integer.
FieldInfo seedField() {
    FieldInfo f;
    f.name = "randomSeed";
    f.kind = FieldKind::Int;
    f.set = [](Component& c, const Value& v, const RefResolver&) {
        int seed = 0;
        if (!detail::assignScalar(seed, v) || seed < 0) return false;
        static_cast<ParticleSystem&>(c).randomSeed = static_cast<uint32_t>(seed);
        return true;
    };
    f.get = [](const Component& c) {
        return Value{static_cast<int>(static_cast<const ParticleSystem&>(c).randomSeed)};
    };
    return f;
}
}  // namespace

namespace {
InstanceList<ParticleSystem>& particleSystems() {
    // Built on first use, so a system constructed during static initialisation finds the list
    // ready.
    static InstanceList<ParticleSystem> list;
    return list;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    particleSystems().add(this);
}
ParticleSystem::~ParticleSystem() {
    // The list holds raw pointers, so a destroyed system has to leave it or all() would hand out a
    // dangling one.
    particleSystems().remove(this);
}
std::vector<ParticleSystem*> ParticleSystem::all() {
    return particleSystems().snapshot();
}

ENGINE_DEFINE_TYPE(ParticleSystem, "ParticleSystem") {
    // Ranges, the seed and the counts need setters that check their input, so their field records
    // are built by hand; the rest use the plain t.field().
    t.info().fields.push_back(floatRangeField("startLifetime", &ParticleSystem::startLifetime));
    t.info().fields.push_back(floatRangeField("startSpeed", &ParticleSystem::startSpeed));
    t.info().fields.push_back(floatRangeField("startSize", &ParticleSystem::startSize));
    t.info().fields.push_back(floatRangeField("startRotation", &ParticleSystem::startRotation));
    t.info().fields.push_back(colorRangeField("startColor", &ParticleSystem::startColor));
    t.info().fields.push_back(seedField());
    t.field("duration", &ParticleSystem::duration);
    t.field("looping", &ParticleSystem::looping);
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("direction", &ParticleSystem::direction);
    t.field("spreadDegrees", &ParticleSystem::spreadDegrees);
    t.field("shapeRadius", &ParticleSystem::shapeRadius);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("rateOverTime", &ParticleSystem::rateOverTime);
    t.info().fields.push_back(countField("burstCount", &ParticleSystem::burstCount));
    t.info().fields.push_back(countField("maxParticles", &ParticleSystem::maxParticles));
    t.field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    t.field("worldSpace", &ParticleSystem::worldSpace);
    t.field("shaderName", &ParticleSystem::shaderName);
    t.method("play", &ParticleSystem::play);
    t.method("clear", &ParticleSystem::clear);
}

namespace {
// Long simulate() calls advance in tick-sized steps so the result matches ticking.
constexpr float kMaxStep = 1.f / 60.f;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    auto all = gameObject().getComponentsInChildren<ParticleSystem>(false);
    // The system itself goes in front if the child search left it out, so a call on it still takes
    // effect.
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

// Marks the automatic first play as used up, so a stop() or pause() before the first step is not
// overridden by playOnAwake. Seeding happens once: later plays continue the random sequence, and a
// changed randomSeed takes effect only through a simulate() restart.
void ParticleSystem::takeControl() {
    awakePlayed_ = true;
    if (!seeded_) {
        rng_.seed(randomSeed);
        seeded_ = true;
    }
}

void ParticleSystem::restartCycle() {
    cycleTime_ = 0.f;
    emitAccumulator_ = 0.f;
    emittingCycle_ = true;
    emit(burstCount);
}

void ParticleSystem::play(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren)) {
        ps->takeControl();
        // Only a stopped system begins a new cycle; a paused one resumes at its old cycle time,
        // and a playing one carries on without a second burst.
        if (ps->state_ == State::Stopped) {
            ps->state_ = State::Playing;
            ps->restartCycle();
        } else {
            ps->state_ = State::Playing;
        }
    }
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    for (ParticleSystem* ps : family(withChildren)) {
        ps->takeControl();
        ps->state_ = State::Stopped;
        // Emission ends here, but step() still advances a stopped system, which lets the remaining
        // particles age and die.
        ps->emittingCycle_ = false;
        if (clearParticles) ps->particles_.clear();
    }
}

void ParticleSystem::pause(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren)) {
        ps->takeControl();
        // emittingCycle_ is left as it was, so simulate() can tell whether the paused system was
        // still emitting.
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::clear(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren))
        ps->particles_.clear();
}

void ParticleSystem::emit(int count) {
    takeControl();
    // Code can set maxParticles above the limit, so it is capped again here. Particles beyond the
    // cap are dropped, not queued.
    const int cap = std::min(maxParticles, kParticleLimit);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i)
        spawn();
}

void ParticleSystem::simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : family(withChildren)) {
        ps->takeControl();
        if (restart) {
            ps->particles_.clear();
            // Reseeding must come before restartCycle(), whose burst already draws random numbers;
            // otherwise a restart would not repeat the same particles.
            ps->rng_.seed(ps->randomSeed);
            ps->state_ = State::Playing;
            ps->restartCycle();
        } else if (ps->state_ == State::Stopped && ps->particles_.empty()) {
            ps->state_ = State::Playing;
            ps->restartCycle();
        } else if (ps->state_ == State::Paused) {
            // advance() emits only while playing, so the pause is lifted for the run, back to
            // whichever state fits the cycle.
            ps->state_ = ps->emittingCycle_ ? State::Playing : State::Stopped;
        }
        // 0.04 seconds runs as two steps of 1/60 and one of about 0.0067; a negative time runs
        // none.
        for (float left = std::max(0.f, seconds); left > 0.f; left -= kMaxStep)
            ps->advance(std::min(left, kMaxStep));
        // Paused at the end so that later ticks do not move the system past the requested time.
        ps->state_ = State::Paused;
    }
}

bool ParticleSystem::isAlive(bool withChildren) const {
    for (const ParticleSystem* ps : family(withChildren)) {
        if (ps->awaitingAwakePlay() || !ps->particles_.empty()) return true;
        // A paused system in mid-cycle counts as alive even without particles, since it can still
        // emit.
        if (ps->emittingCycle_ && ps->state_ != State::Stopped) return true;
    }
    return false;
}

void ParticleSystem::step(float seconds) {
    if (!awakePlayed_) {
        takeControl();
        if (playOnAwake) {
            state_ = State::Playing;
            restartCycle();
        }
    }
    // Only a pause halts time; stopped systems go on to advance() for their remaining particles.
    if (state_ == State::Paused) return;
    advance(seconds);
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0.f) return;
    const Vec3 g(gravity, 0.f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position: from rest, gravity -10 and a step of 0.1 give
        // velocity -1 and a move of -0.1 in that same step. Swapping the lines would change the
        // paths.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under the cap are free for this step's
    // new ones. Those start at age 0 and first move in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (state_ != State::Playing || !emittingCycle_) {
        // A finished single cycle stays in the playing state until its last particle is gone.
        if (state_ == State::Playing && particles_.empty()) state_ = State::Stopped;
        return;
    }
    cycleTime_ += dt;
    // With duration 1, a step of 0.02 that brings the cycle to 1.01 leaves 0.01 seconds of
    // emission if the system does not loop.
    const bool cycleEnded = cycleTime_ >= duration;
    // A looping system emits through the wrap; a single cycle stops at its end.
    const float emitTime = cycleEnded && !looping ? dt - (cycleTime_ - duration) : dt;
    // Fractions of a particle carry over between steps: at 10 per second and 1/60 second steps,
    // each adds about 0.167, so one particle appears roughly every sixth step.
    emitAccumulator_ += rateOverTime * std::max(0.f, emitTime);
    // A huge rate emits up to the limit instead of overflowing the count.
    const float due = emitAccumulator_ > 0.f
                          ? std::min(emitAccumulator_, static_cast<float>(kParticleLimit))
                          : 0.f;
    const int n = static_cast<int>(due);
    // The whole part is taken off even if the cap refused some particles, so they do not come out
    // later as a burst. An infinite sum is reset, since subtracting would leave it infinite.
    emitAccumulator_ =
        std::isfinite(emitAccumulator_) ? emitAccumulator_ - static_cast<float>(n) : 0.f;
    emit(n);
    if (cycleEnded) {
        if (looping && duration > 0.f) {
            // restartCycle() zeroes both counters, so the overshoot and the fraction are saved and
            // put back: a 5 second cycle that reached 5.01 starts the next at 0.01. Without this,
            // looping systems would drift.
            const float over = cycleTime_ - duration, carry = emitAccumulator_;
            restartCycle();
            cycleTime_ = over;
            emitAccumulator_ = carry;
        } else {
            emittingCycle_ = false;
            cycleTime_ = duration;
        }
    }
}

// The order of the random draws is part of the result: adding, removing or swapping one changes
// what a given seed produces. A range with min equal to max still uses up a draw, so its value can
// change without shifting the others.
void ParticleSystem::spawn() {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    auto pick = [&](const FloatRange& r) { return r.min + (r.max - r.min) * unit(rng_); };
    Particle p{};
    // Centred on the direction: a spread of 90 degrees gives angles from -45 to 45, and a draw of
    // 0.75 gives 22.5.
    const float angle = glm::radians((unit(rng_) - 0.5f) * spreadDegrees);
    const float c = std::cos(angle), s = std::sin(angle);
    // Normalising a zero vector would divide by zero, so a zero direction falls back to straight
    // up.
    Vec2 dir = glm::length(direction) > 0.f ? glm::normalize(direction) : Vec2(0.f, 1.f);
    dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the area. Without it they would crowd the centre.
    const float ra = unit(rng_) * glm::two_pi<float>(), rr = shapeRadius * std::sqrt(unit(rng_));
    Vec3 offset(std::cos(ra) * rr, std::sin(ra) * rr, 0.f);
    Vec3 velocity(dir * pick(startSpeed), 0.f);
    // World particles take the object's orientation and position once, at birth. Local ones stay
    // untransformed, and draw() and worldBounds() apply the current matrix instead.
    if (worldSpace) {
        const Transform& t = transform();
        offset = t.transformDirection(offset);
        velocity = t.transformDirection(velocity);
        p.position = t.position() + offset;
    } else {
        p.position = offset;
    }
    p.velocity = velocity;
    // The floor keeps draw() from dividing age by a zero lifetime.
    p.lifetime = std::max(1e-4f, pick(startLifetime));
    p.size = pick(startSize);
    p.rotation = pick(startRotation);
    // One draw serves all channels, so the colour lies on the line between min and max instead of
    // mixing channels independently.
    p.color = Color::lerpUnclamped(startColor.min, startColor.max, unit(rng_));
    particles_.push_back(p);
}

std::vector<Vec3> ParticleSystem::particlePositions() const {
    std::vector<Vec3> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_)
        out.push_back(p.position);
    return out;
}

void ParticleSystem::draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    const Mat4& m = transform().localToWorldMatrix();
    // Clearing keeps the vectors' capacity, so later draws can reuse the memory.
    scratchVerts_.clear();
    scratchIdx_.clear();
    for (const Particle& p : particles_) {
        const Vec3 centre = worldSpace ? p.position : Vec3(m * Vec4(p.position, 1.f));
        // Runs from 0 at birth to just under 1, as advance() removes a particle once its age
        // reaches its lifetime. Halfway through, an end alpha of 0 leaves half the starting alpha.
        const float t = p.age / p.lifetime;
        const Color col = p.color * Color::lerpUnclamped(Color::white(), endColor, t);
        const float h = p.size * 0.5f, a = glm::radians(p.rotation);
        // Half-edges of the turned quad, the second being the first rotated by 90 degrees: size 2
        // at rotation 90 gives ax (0, 1) and ay (-1, 0). The object's scale does not affect the
        // size.
        const Vec2 ax(std::cos(a) * h, std::sin(a) * h), ay(-ax.y, ax.x);
        const Vec2 c(centre);
        // Taken before the four corners are added, so the indices below refer to this particle's
        // own vertices.
        const int base = static_cast<int>(scratchVerts_.size());
        scratchVerts_.push_back({c - ax - ay, col, {0.f, 1.f}});
        scratchVerts_.push_back({c + ax - ay, col, {1.f, 1.f}});
        scratchVerts_.push_back({c + ax + ay, col, {1.f, 0.f}});
        scratchVerts_.push_back({c - ax + ay, col, {0.f, 0.f}});
        scratchIdx_.insert(scratchIdx_.end(),
                           {base + 1, base + 2, base + 3, base + 3, base, base + 1});
    }
    ctx.drawTriangles(texture.get(), scratchVerts_.data(), static_cast<int>(scratchVerts_.size()),
                      scratchIdx_.data(), static_cast<int>(scratchIdx_.size()),
                      ShaderRegistry::blendMode(shaderName));
}

Bounds ParticleSystem::worldBounds() const {
    const Mat4& m = transform().localToWorldMatrix();
    // Without particles the result is a box of no size at the object's position.
    Bounds b{transform().position(), Vec3(0.f)};
    bool first = true;
    for (const Particle& p : particles_) {
        const Vec3 c = worldSpace ? p.position : Vec3(m * Vec4(p.position, 1.f));
        const Vec3 h(p.size * 0.5f, p.size * 0.5f, 0.f);
        // The first particle replaces that box instead of growing it, because world-space
        // particles may be far from where the object is now.
        if (first) {
            b = Bounds::fromMinMax(c - h, c + h);
            first = false;
        } else {
            b.encapsulate(Bounds::fromMinMax(c - h, c + h));
        }
    }
    return b;
}

}  // namespace engine
