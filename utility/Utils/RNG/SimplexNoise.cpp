/*
 * Computes gradient noise, each overload following the same path: skew the point onto a cubic
 * lattice, floor it to a cell, unskew to get the offset from the cell's origin, order the offsets
 * to choose the simplex, then add up one contribution per corner. Nested Perm lookups turn a
 * corner's lattice coordinates into a gradient index, so equal input gives equal output. The calls
 * change no state; they share the read-only tables and the skew constants.
 */
#include "utility/Utils/RNG/SimplexNoise.hpp"

#include <cmath>

#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils::RNG {

// Each gradient has two components of ±1 and one of 0; the count of rows is the 12 in the % 12 of
// the callers. The 2D overload reads just the first two components.
const std::array<std::array<int, 3>, 12> SimplexNoise::s_Grad3{{
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1},
    {1, 0, -1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1},
}};

// One component is 0 and the others ±1; the count of rows goes with the % 32 in the 4D overload.
const std::array<std::array<int, 4>, 32> SimplexNoise::s_Grad4{{
    {0, 1, 1, 1},  {0, 1, 1, -1},  {0, 1, -1, 1},  {0, 1, -1, -1},  {0, -1, 1, 1},  {0, -1, 1, -1},
    {0, -1, -1, 1}, {0, -1, -1, -1}, {1, 0, 1, 1},  {1, 0, 1, -1},  {1, 0, -1, 1},  {1, 0, -1, -1},
    {-1, 0, 1, 1}, {-1, 0, 1, -1}, {-1, 0, -1, 1}, {-1, 0, -1, -1}, {1, 1, 0, 1},  {1, 1, 0, -1},
    {1, -1, 0, 1}, {1, -1, 0, -1}, {-1, 1, 0, 1}, {-1, 1, 0, -1}, {-1, -1, 0, 1}, {-1, -1, 0, -1},
    {1, 1, 1, 0},  {1, 1, -1, 0},  {1, -1, 1, 0},  {1, -1, -1, 0},  {-1, 1, 1, 0},  {-1, 1, -1, 0},
    {-1, -1, 1, 0}, {-1, -1, -1, 0},
}};

// The order of the entries fixes the pattern in every overload, so a changed entry changes noise
// already generated from the same coordinates.
const std::array<int, 256> SimplexNoise::s_P{{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
}};

// For each 6-bit comparison index, the rank of x, y, z, w (zero rows are never reached).
const std::array<std::array<int, 4>, 64> SimplexNoise::s_Simplex{{
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 0, 0, 0}, {0, 2, 3, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 0},
    {0, 2, 1, 3}, {0, 0, 0, 0}, {0, 3, 1, 2}, {0, 3, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 3, 2, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {1, 2, 0, 3}, {0, 0, 0, 0}, {1, 3, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 3, 0, 1}, {2, 3, 1, 0},
    {1, 0, 2, 3}, {1, 0, 3, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 3, 1}, {0, 0, 0, 0}, {2, 1, 3, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {2, 0, 1, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 0, 1, 2}, {3, 0, 2, 1}, {0, 0, 0, 0}, {3, 1, 2, 0},
    {2, 1, 0, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 1, 0, 2}, {0, 0, 0, 0}, {3, 2, 0, 1}, {3, 2, 1, 0},
}};

namespace {
// s_F2 and s_G2 read s_Root3, so it has to be defined above them.
const double s_Root3 = std::sqrt(3.0);
const double s_Root5 = std::sqrt(5.0);
const double s_F2 = 0.5 * (s_Root3 - 1.0);
// Undoes the skew by s_F2: s_G2 = s_F2 / (1 + 2 * s_F2), about 0.366 / 1.732 = 0.211. The two must
// change together.
const double s_G2 = (3.0 - s_Root3) / 6.0;

// A plain cast would truncate -0.3 to 0 instead of -1 and merge the cells on both sides of zero.
int floorInt(double v) {
    return WyvrelMathUtils::FloorToInt(v);
}

// t^4 * dot for a corner inside the radius, else 0.
template <class G, class... D>
double corner(double radius, const G& grad, D... offsets) {
    // Starts from the radius, which is already a squared distance, and takes off the square of
    // each offset.
    double t = radius;
    ((t -= offsets * offsets), ...);
    // The even power would turn a negative t positive, so without this test a corner out of reach
    // would still contribute.
    if (t < 0) return 0;
    t *= t;
    return t * t * SimplexNoise::Dot(grad, offsets...);
}
}  // namespace

double SimplexNoise::Noise(double xin, double yin) {
    // For (1, 0.5) s is about 0.549, the cell (1, 1), t about 0.423 and the offset about (0.423,
    // -0.077); x0 is the larger, so the middle corner is (1, 0).
    const double s = (xin + yin) * s_F2;
    const int i = floorInt(xin + s), j = floorInt(yin + s);
    // Summed as double, since i + j could overflow an int for large coordinates.
    const double t = (static_cast<double>(i) + j) * s_G2;
    const double x0 = xin - (i - t), y0 = yin - (j - t);
    // Steps first along the axis with the larger offset; a tie goes to y.
    const int i1 = x0 > y0 ? 1 : 0, j1 = x0 > y0 ? 0 : 1;
    // One lattice step along an axis moves the unskewed point by 1 - s_G2 on that axis and -s_G2
    // on the other, hence the added s_G2 in both.
    const double x1 = x0 - i1 + s_G2, y1 = y0 - j1 + s_G2;
    const double x2 = x0 - 1.0 + 2.0 * s_G2, y2 = y0 - 1.0 + 2.0 * s_G2;
    // The mask also wraps negative cells, -1 to 255, so the gradients repeat every 256 cells along
    // each lattice axis.
    const int ii = i & 255, jj = j & 255;
    const int gi0 = Perm(ii + Perm(jj)) % 12;
    const int gi1 = Perm(ii + i1 + Perm(jj + j1)) % 12;
    const int gi2 = Perm(ii + 1 + Perm(jj + 1)) % 12;
    const double n = corner(0.5, s_Grad3[gi0], x0, y0) + corner(0.5, s_Grad3[gi1], x1, y1) +
                     corner(0.5, s_Grad3[gi2], x2, y2);
    // The factor brings the sum to about -1..1 and depends on the radius 0.5 and the gradient
    // lengths; changing either calls for a new factor.
    return 70.0 * n;
}

double SimplexNoise::Noise(double xin, double yin, double zin) {
    const double s = (xin + yin + zin) * F3;
    const int i = floorInt(xin + s), j = floorInt(yin + s), k = floorInt(zin + s);
    const double t = (static_cast<double>(i) + j + k) * G3;
    const double x0 = xin - (i - t), y0 = yin - (j - t), z0 = zin - (k - t);
    int i1, j1, k1, i2, j2, k2;
    // Orders the offsets: the second corner steps along the largest, the third along the largest
    // two. Offsets (0.3, 0.1, 0.2) give (1, 0, 0), then (1, 0, 1). Ties favour x over y over z.
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }
    const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const double x2 = x0 - i2 + 2.0 * G3, y2 = y0 - j2 + 2.0 * G3, z2 = z0 - k2 + 2.0 * G3;
    const double x3 = x0 - 1.0 + 3.0 * G3, y3 = y0 - 1.0 + 3.0 * G3, z3 = z0 - 1.0 + 3.0 * G3;
    const int ii = i & 255, jj = j & 255, kk = k & 255;
    const int gi0 = Perm(ii + Perm(jj + Perm(kk))) % 12;
    const int gi1 = Perm(ii + i1 + Perm(jj + j1 + Perm(kk + k1))) % 12;
    const int gi2 = Perm(ii + i2 + Perm(jj + j2 + Perm(kk + k2))) % 12;
    const int gi3 = Perm(ii + 1 + Perm(jj + 1 + Perm(kk + 1))) % 12;
    const double n = corner(0.6, s_Grad3[gi0], x0, y0, z0) + corner(0.6, s_Grad3[gi1], x1, y1, z1) +
                     corner(0.6, s_Grad3[gi2], x2, y2, z2) + corner(0.6, s_Grad3[gi3], x3, y3, z3);
    return 32.0 * n;
}

double SimplexNoise::Noise(double x, double y, double z, double w) {
    const double F4 = (s_Root5 - 1.0) / 4.0;
    const double G4 = (5.0 - s_Root5) / 20.0;
    const double s = (x + y + z + w) * F4;
    const int i = floorInt(x + s), j = floorInt(y + s), k = floorInt(z + s), l = floorInt(w + s);
    const double t = (static_cast<double>(i) + j + k + l) * G4;
    const double x0 = x - (i - t), y0 = y - (j - t), z0 = z - (k - t), w0 = w - (l - t);
    // Packs the six pairwise comparisons into an index for s_Simplex. Offsets (0.3, 0.1, 0.4, 0.2)
    // give 32 + 4 + 1 = 37, whose ranks are {2, 0, 3, 1}.
    const int c = (x0 > y0 ? 32 : 0) + (x0 > z0 ? 16 : 0) + (y0 > z0 ? 8 : 0) + (x0 > w0 ? 4 : 0) +
                  (y0 > w0 ? 2 : 0) + (z0 > w0 ? 1 : 0);
    const std::array<int, 4>& rank = s_Simplex[static_cast<size_t>(c)];
    int o[3][4];  // offsets of the second, third and fourth corner
    // Corner n steps along the axes ranked 3 - n or higher, adding one axis each time: ranks {2,
    // 0, 3, 1} give (0, 0, 1, 0), (1, 0, 1, 0) and (1, 0, 1, 1).
    for (int n = 0; n < 3; ++n)
        for (int a = 0; a < 4; ++a)
            o[n][a] = rank[static_cast<size_t>(a)] >= 3 - n ? 1 : 0;
    const int ii = i & 255, jj = j & 255, kk = k & 255, ll = l & 255;
    auto gradient = [&](int di, int dj, int dk, int dl) {
        return Perm(ii + di + Perm(jj + dj + Perm(kk + dk + Perm(ll + dl)))) % 32;
    };
    double n = corner(0.6, s_Grad4[gradient(0, 0, 0, 0)], x0, y0, z0, w0);
    for (int m = 0; m < 3; ++m) {
        // This corner lies m + 1 lattice steps from the origin, and each step adds G4 to every
        // component.
        const double g = (m + 1) * G4;
        n += corner(0.6, s_Grad4[gradient(o[m][0], o[m][1], o[m][2], o[m][3])], x0 - o[m][0] + g,
                    y0 - o[m][1] + g, z0 - o[m][2] + g, w0 - o[m][3] + g);
    }
    const double g4 = 4.0 * G4;
    n += corner(0.6, s_Grad4[gradient(1, 1, 1, 1)], x0 - 1.0 + g4, y0 - 1.0 + g4, z0 - 1.0 + g4,
                w0 - 1.0 + g4);
    return 27.0 * n;
}

}  // namespace Wyvrel::WyvrelCommon::Utils::RNG
