#include "tests/gameplay_street/street_fixture.hpp"
