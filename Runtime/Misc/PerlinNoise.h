#pragma once

// Improved gradient noise in the plane z = 0, raw value in about [-0.69, 0.79]; negative coordinates are
// mirrored to their absolute values.
float PerlinNoise2D(float x, float y);
