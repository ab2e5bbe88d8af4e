/*
 * Checks the easing functions against a table of known values, and the conversions between eases,
 * their names and their index numbers. The evaluation tests sample each curve at five times and
 * then step outside the range 0 to 1. The name test walks through the enum by number, so it
 * depends on the eases being numbered from 0 without gaps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/ease.hpp"

using engine::Ease;

namespace {

// One curve and its five expected samples. In and Out rows mirror each other, Out(t) = 1 - In(1 -
// t), which helps when checking a new row: OutBack at 0.25 is 1 - 0.1825903 = 0.8174097.
struct EaseCase {
    Ease ease;
    float values[5];  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values from Penner's equations in their (t, b, c, d) form.
const EaseCase kCases[] = {
    {Ease::Linear, {0.f, 0.25f, 0.5f, 0.75f, 1.f}},
    {Ease::InSine, {0.f, 0.07612047f, 0.2928932f, 0.6173166f, 1.f}},
    {Ease::OutSine, {0.f, 0.3826834f, 0.7071068f, 0.9238795f, 1.f}},
    {Ease::InOutSine, {0.f, 0.1464466f, 0.5f, 0.8535534f, 1.f}},
    {Ease::InQuad, {0.f, 0.0625f, 0.25f, 0.5625f, 1.f}},
    {Ease::OutQuad, {0.f, 0.4375f, 0.75f, 0.9375f, 1.f}},
    {Ease::InOutQuad, {0.f, 0.125f, 0.5f, 0.875f, 1.f}},
    {Ease::InCubic, {0.f, 0.015625f, 0.125f, 0.421875f, 1.f}},
    {Ease::OutCubic, {0.f, 0.578125f, 0.875f, 0.984375f, 1.f}},
    {Ease::InOutCubic, {0.f, 0.0625f, 0.5f, 0.9375f, 1.f}},
    {Ease::InQuart, {0.f, 0.00390625f, 0.0625f, 0.3164062f, 1.f}},
    {Ease::OutQuart, {0.f, 0.6835938f, 0.9375f, 0.9960938f, 1.f}},
    {Ease::InOutQuart, {0.f, 0.03125f, 0.5f, 0.96875f, 1.f}},
    {Ease::InQuint, {0.f, 0.0009765625f, 0.03125f, 0.2373047f, 1.f}},
    {Ease::OutQuint, {0.f, 0.7626953f, 0.96875f, 0.9990234f, 1.f}},
    {Ease::InOutQuint, {0.f, 0.015625f, 0.5f, 0.984375f, 1.f}},
    {Ease::InExpo, {0.f, 0.005524272f, 0.03125f, 0.1767767f, 1.f}},
    {Ease::OutExpo, {0.f, 0.8232233f, 0.96875f, 0.9944757f, 1.f}},
    {Ease::InOutExpo, {0.f, 0.015625f, 0.5f, 0.984375f, 1.f}},
    {Ease::InCirc, {0.f, 0.03175416f, 0.1339746f, 0.3385622f, 1.f}},
    {Ease::OutCirc, {0.f, 0.6614378f, 0.8660254f, 0.9682458f, 1.f}},
    {Ease::InOutCirc, {0.f, 0.0669873f, 0.5f, 0.9330127f, 1.f}},
    {Ease::InElastic, {0.f, -0.005524272f, -0.015625f, 0.08838835f, 1.f}},
    {Ease::OutElastic, {0.f, 0.9116117f, 1.015625f, 1.005524f, 1.f}},
    {Ease::InOutElastic, {0.f, 0.01196944f, 0.5f, 0.9880306f, 1.f}},
    {Ease::InBack, {0.f, -0.06413656f, -0.0876975f, 0.1825903f, 1.f}},
    {Ease::OutBack, {0.f, 0.8174097f, 1.087697f, 1.064137f, 1.f}},
    {Ease::InOutBack, {0.f, -0.09968184f, 0.5f, 1.099682f, 1.f}},
    {Ease::InBounce, {0.f, 0.02734375f, 0.234375f, 0.5273438f, 1.f}},
    {Ease::OutBounce, {0.f, 0.4726562f, 0.765625f, 0.9726562f, 1.f}},
    {Ease::InOutBounce, {0.f, 0.1171875f, 0.5f, 0.8828125f, 1.f}},
};

TEST(Ease_Evaluate, MatchesTheStandardEquations) {
    // A new ease without a row stops the build here. Only the counts are compared, so each row has
    // to name a different ease.
    static_assert(std::size(kCases) == engine::kEaseCount, "every ease has a row");
    // These times must stay in step with the columns of EaseCase::values.
    const float ts[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(engine::easeName(c.ease)));
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(engine::evaluateEase(c.ease, ts[i]), c.values[i], 2e-6f) << "t=" << ts[i];
    }
}

// The Back curves are used because they run far from 0 and 1 outside the range: unclamped, these
// two calls would give about -4.29 and 5.29.
TEST(Ease_Evaluate, ClampsTimeOutsideTheUnitRange) {
    EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::OutBack, -0.5f), 0.f);
    EXPECT_FLOAT_EQ(engine::evaluateEase(Ease::InBack, 1.5f), 1.f);
}

TEST(Ease_Names, ParseRoundTripsAndAcceptsCommonSpellings) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        Ease parsed = Ease::Linear;
        // This assert matters most for Linear, where parsed already holds the expected value and
        // the comparison below would pass even if nothing had been written.
        ASSERT_TRUE(engine::parseEase(engine::easeName(e), parsed)) << engine::easeName(e);
        EXPECT_EQ(parsed, e);
    }
    struct Spelling {
        const char* text;
        bool ok;
        Ease ease;
    };
    // Letter case is ignored and a leading "Ease" may be present, but it is not a name by itself.
    // The rest must match in full: "OutBackward" is refused although it begins with a valid name.
    const Spelling spellings[] = {
        {"outBack", true, Ease::OutBack},
        {"EaseInOutQuart", true, Ease::InOutQuart},
        {"OUTBOUNCE", true, Ease::OutBounce},
        {"ease", false, Ease::Linear},
        {"", false, Ease::Linear},
        {"OutBackward", false, Ease::Linear},
    };
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(s.text);
        Ease out = Ease::Linear;
        EXPECT_EQ(engine::parseEase(s.text, out), s.ok);
        EXPECT_EQ(out, s.ease);
    }
    // Starting from something other than Linear shows that a refused index leaves the output
    // alone. kEaseCount is one past the last valid index.
    Ease out = Ease::InSine;
    EXPECT_FALSE(engine::easeFromIndex(engine::kEaseCount, out));
    EXPECT_FALSE(engine::easeFromIndex(-1, out));
    EXPECT_EQ(out, Ease::InSine);
}

}  // namespace
