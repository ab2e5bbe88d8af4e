/*
 * Generates pseudo-random numbers from two 32-bit state words, seeded by the caller or from a
 * clock. GetUniform() scales one GetUint() draw, so both advance the same sequence. The clock
 * source is shared by all instances and is read only while seeding from time.
 */
#include "utility/Utils/RNG/SimpleRNG.hpp"

#include <chrono>
#include <ctime>

namespace Wyvrel::WyvrelCommon::Utils::RNG {

namespace {
std::function<uint64_t()>& clockSource() {
    // Built on first use, so a generator constructed during static initialisation can already call
    // it. Empty means the system clock.
    static std::function<uint64_t()> source;
    return source;
}

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeEpochOffset = 11644473600;

uint64_t localFileTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const int64_t ticks100ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    const int64_t zone = static_cast<int64_t>(local.tm_gmtoff);
    return static_cast<uint64_t>(ticks100ns + (kFileTimeEpochOffset + zone) * 10000000);
}
}  // namespace

SimpleRNG::SimpleRNG() {
    SetSeedFromSystemTime();
}

void SimpleRNG::SetSeed(uint32_t u, uint32_t v) {
    // A word of 0 would stay 0 through each step of GetUint(), so zero seeds are replaced.
    m_W = u != 0 ? u : DEFAULT_W;
    m_Z = v != 0 ? v : DEFAULT_Z;
}

void SimpleRNG::SetSeedA(uint32_t u) {
    SetSeed(u, m_Z);
}

void SimpleRNG::SetSeedB(uint32_t v) {
    SetSeed(m_W, v);
}

void SimpleRNG::SetSeedFromSystemTime() {
    const uint64_t t = clockSource() ? clockSource()() : localFileTimeNow();
    // The seeds overlap: 0x500030007 gives u = 0x00050003 and v = 0x00030007.
    SetSeed(static_cast<uint32_t>(t >> 16), static_cast<uint32_t>(t));
}

uint32_t SimpleRNG::GetUint() {
    // The low 16 bits are multiplied and the high 16 added as carry; the largest result, 36970 *
    // 65535, still fits in 32 bits.
    m_Z = 36969u * (m_Z & 0xFFFFu) + (m_Z >> 16);
    m_W = 18000u * (m_W & 0xFFFFu) + (m_W >> 16);
    return (m_Z << 16) + m_W;
}

double SimpleRNG::GetUniform() {
    const uint32_t u = GetUint();
    // Adding 1 keeps the result above 0, and the factor is just under 1 / 2^32, which keeps it
    // below 1.
    return (static_cast<double>(u) + 1.0) * 2.328306435454494e-10;
}

void SimpleRNG::setClockSource(std::function<uint64_t()> fileTimeNow) {
    clockSource() = std::move(fileTimeNow);
}

}  // namespace Wyvrel::WyvrelCommon::Utils::RNG
