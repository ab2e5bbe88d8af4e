#pragma once
// Marsaglia's multiply-with-carry generator: two 32-bit state words with the multipliers 36969
// and 18000. A state word of 0 takes its default instead (0 would lock the sequence at 0).
#include <cstdint>
#include <functional>

namespace Wyvrel::WyvrelCommon::Utils::RNG {

class SimpleRNG {
public:
    static constexpr uint32_t DEFAULT_W = 521288629u;
    static constexpr uint32_t DEFAULT_Z = 362436069u;

    /// Seeded from the clock (SetSeedFromSystemTime).
    SimpleRNG();

    void SetSeed(uint32_t u, uint32_t v);
    /// Sets m_W; m_Z stays (or takes its default when 0).
    void SetSeedA(uint32_t u);
    /// Sets m_Z; m_W stays (or takes its default when 0).
    void SetSeedB(uint32_t v);
    /// From the local time as 100-nanosecond ticks since 1601: m_W the low word of t >> 16,
    /// m_Z the low word of t.
    void SetSeedFromSystemTime();
    /// The next 32-bit value.
    uint32_t GetUint();
    /// (GetUint() + 1) / (2^32 + 2): strictly between 0 and 1.
    double GetUniform();

    uint32_t w() const { return m_W; }
    uint32_t z() const { return m_Z; }

    /// Replaces the clock read by SetSeedFromSystemTime (100-nanosecond ticks since 1601, local
    /// time); an empty function restores the real clock. Tests use it to reproduce runs.
    static void setClockSource(std::function<uint64_t()> fileTimeNow);

private:
    uint32_t m_W = DEFAULT_W;
    uint32_t m_Z = DEFAULT_Z;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::RNG
