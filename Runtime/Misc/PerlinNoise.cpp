/*
 * Computes smooth pseudo-random noise for a point in the plane. Split turns each coordinate into a
 * lattice cell and a fraction, the permutation table hashes the four corners of that cell, and
 * Grad gives each corner's contribution. Three interpolations weighted by Fade blend them. The
 * result depends on the input alone, and the pattern repeats every 256 units along each axis.
 */
#include "Runtime/Misc/PerlinNoise.h"

#include <cmath>

namespace
{
// The reference implementation's permutation; indices run to 511 by repeating it.
const unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int P(int i)
{
    // The mask wraps the index, so P(256) equals P(0), which is 151. Callers can add offsets to a
    // hash without a range check.
    return kPermutation[i & 255];
}

float Fade(float t)
{
    // Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
    // without a visible crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float LerpNoise(float t, float a, float b)
{
    return a + t * (b - a);
}

// z is 0 throughout, so the third gradient component drops out where it would be selected.
float Grad(int hash, float x, float y)
{
    // The low four bits pick the direction. Hash 12 gives y + x, and hash 5 gives -x because its
    // second component is zero.
    int h = hash & 15;
    float u = h < 8 ? x : y;
    float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// The cell index (truncated, modulo 256) and the fraction within the cell, at most 1.
void Split(float value, int& cell, float& fraction)
{
    value = std::fabs(value);
    float whole = std::floor(value);
    // Reducing before the conversion keeps large values within int range: 300.5 gives cell 44 and
    // fraction 0.5.
    cell = int(std::fmod(whole, 256.0f));
    fraction = value - whole;
    if (fraction > 1.0f)
        fraction = 1.0f;
}
}

float PerlinNoise2D(float x, float y)
{
    int X, Y;
    float fx, fy;
    Split(x, X, fx);
    Split(y, Y, fy);
    float u = Fade(fx);
    float v = Fade(fy);
    // AA, BA, AB and BB lead to the corners (X, Y), (X+1, Y), (X, Y+1) and (X+1, Y+1).
    int A = P(X) + Y, AA = P(A), AB = P(A + 1);
    int B = P(X + 1) + Y, BA = P(B), BB = P(B + 1);
    // Each corner receives the offset from itself to the point, hence the subtracted ones. At
    // whole coordinates the result is 0, as the only corner with weight has a zero offset.
    return LerpNoise(v, LerpNoise(u, Grad(P(AA), fx, fy), Grad(P(BA), fx - 1.0f, fy)),
                     LerpNoise(u, Grad(P(AB), fx, fy - 1.0f), Grad(P(BB), fx - 1.0f, fy - 1.0f)));
}
