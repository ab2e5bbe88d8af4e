#pragma once
// Simplex noise in 2, 3 and 4 dimensions after the public-domain reference of 2005 (Perlin's
// permutation, Gustavson's layout), in double precision. Results lie in about -1..1. Lattice
// cells come from a true floor, so integer coordinates (negative ones too) fall in the cell
// that starts there.
#include <array>

#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils::RNG {

class SimplexNoise {
public:
    static constexpr double F3 = 1.0 / 3.0;
    static constexpr double G3 = 1.0 / 6.0;

    static double Noise(double xin, double yin);
    static double Noise(double xin, double yin, double zin);
    static double Noise(double x, double y, double z, double w);
    static double Noise(Vec3 position) { return Noise(position.x, position.y, position.z); }

    static double Dot(const std::array<int, 3>& g, double x, double y) { return g[0] * x + g[1] * y; }
    static double Dot(const std::array<int, 3>& g, double x, double y, double z) {
        return g[0] * x + g[1] * y + g[2] * z;
    }
    static double Dot(const std::array<int, 4>& g, double x, double y, double z, double w) {
        return g[0] * x + g[1] * y + g[2] * z + g[3] * w;
    }

    // The reference tables, exposed for checks.
    static const std::array<std::array<int, 3>, 12> s_Grad3;
    static const std::array<std::array<int, 4>, 32> s_Grad4;
    static const std::array<int, 256> s_P;
    static const std::array<std::array<int, 4>, 64> s_Simplex;
    /// s_P twice over: s_Perm[i] = s_P[i & 255].
    static int Perm(int i) { return s_P[static_cast<size_t>(i & 255)]; }
};

}  // namespace Wyvrel::WyvrelCommon::Utils::RNG
