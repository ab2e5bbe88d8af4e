/*
 * Defines FakeSprite's type record once, because several test files include the header.
 */
#include "tween_fixture.hpp"

ENGINE_DEFINE_TYPE(tween_test::FakeSprite, "TweenTestFakeSprite") {}
