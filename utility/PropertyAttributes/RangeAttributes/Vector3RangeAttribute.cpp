/*
 * Yields a vector by mode from two fixed vectors or two curve sets, each kept in a sub-holder that
 * this class owns. Since even the constants live in sub-holders, every mode needs Enable() first.
 * GetValue() reads the sub-holders and, in the random modes, passes the two vectors to the
 * generator together with the linear flag.
 */
#include "utility/PropertyAttributes/RangeAttributes/Vector3RangeAttribute.hpp"

#include <stdexcept>

namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes {

void Vector3RangeAttribute::Enable() {
    if (!m_RandomVector3Generator) m_RandomVector3Generator = std::make_unique<Utils::RNG::WyvrelRNG>();
    CreateInstance(m_ConstValueA);
    CreateInstance(m_ConstValueB);
    // SetWrapMode() throws on a set without its three curves, so this relies on CreateInstance()
    // having enabled the new set. An existing set keeps its wrap modes.
    for (auto* curves : {&m_CurvesA, &m_CurvesB})
        if (CreateInstance(*curves)) (*curves)->SetWrapMode(DEFAULT_WRAP_MODE, DEFAULT_WRAP_MODE);
}

// The base class's Destroy() gets each raw pointer while the holder is still owned, so the resets
// must come last. Generator, mode and linear flag survive; value calls then throw until Enable()
// makes new sub-holders.
Abstract::WyvrelPropertyAttribute* Vector3RangeAttribute::Destroy() {
    Abstract::WyvrelPropertyAttribute::Destroy(m_ConstValueA.get());
    Abstract::WyvrelPropertyAttribute::Destroy(m_ConstValueB.get());
    Abstract::WyvrelPropertyAttribute::Destroy(m_CurvesA.get());
    Abstract::WyvrelPropertyAttribute::Destroy(m_CurvesB.get());
    m_ConstValueA.reset();
    m_ConstValueB.reset();
    m_CurvesA.reset();
    m_CurvesB.reset();
    return nullptr;
}

void Vector3RangeAttribute::requireEnabled() const {
    if (!m_RandomVector3Generator || !m_ConstValueA || !m_ConstValueB || !m_CurvesA || !m_CurvesB)
        throw std::logic_error("Vector3RangeAttribute used before Enable()");
}

// Each sub-holder applies its own lock: a locked one turns (1, 2, 3) into (1, 1, 1).
void Vector3RangeAttribute::SetValue(Vec3 v) {
    requireEnabled();
    m_ConstValueA->setVector(v);
    m_ConstValueB->setVector(v);
    m_CurvesA->SetValue(v);
    m_CurvesB->SetValue(v);
}

Vec3 Vector3RangeAttribute::GetValue(float time) {
    switch (m_RangeMode) {
        case RangeMode::Constant: requireEnabled(); return m_ConstValueA->vector();
        case RangeMode::CurveSet: requireEnabled(); return m_CurvesA->GetValue(time);
        case RangeMode::RandomBetweenTwoConstants:
            requireEnabled();
            return m_RandomVector3Generator->Range(m_ConstValueA->vector(), m_ConstValueB->vector(), m_Linear);
        case RangeMode::RandomBetweenTwoCurveSets: return GetRandomBetweenCurveSets(time);
    }
    throw std::out_of_range("");
}

Vec3 Vector3RangeAttribute::GetValue(float time, uint32_t seed) {
    requireEnabled();
    m_RandomVector3Generator->SetSeed(seed);
    return GetValue(time);
}

Vec3 Vector3RangeAttribute::GetRandomBetweenCurveSets(float time) {
    requireEnabled();
    const Vec3 a = m_CurvesA->GetValue(time);
    const Vec3 b = m_CurvesB->GetValue(time);
    return m_RandomVector3Generator->Range(a, b, m_Linear);
}

// Both sides are checked before anything is written, so a missing Enable() leaves target
// unchanged. Target keeps its own generator, and its sub-holders are filled in place, so pointers
// taken from them stay valid.
void Vector3RangeAttribute::DeepCopyInto(Vector3RangeAttribute& target) const {
    requireEnabled();
    target.requireEnabled();
    target.m_RangeMode = m_RangeMode;
    target.m_Linear = m_Linear;
    m_ConstValueA->DeepCopyInto(*target.m_ConstValueA);
    m_ConstValueB->DeepCopyInto(*target.m_ConstValueB);
    m_CurvesA->DeepCopyInto(*target.m_CurvesA);
    m_CurvesB->DeepCopyInto(*target.m_CurvesB);
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes
