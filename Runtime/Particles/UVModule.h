#pragma once

#include <cstdint>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ParticleBuffer;

// Texture sheet animation: the sheet's tiles and how particles run through them. Each drawn particle gets its
// place on the whole sheet in [0, 1); the drawing turns it into a tile.
class UVModule : public ParticleSystemModule
{
public:
    UVModule() : ParticleSystemModule(false) {}

    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    // 0 the whole sheet, 1 a single row.
    int32_t animationType = 0;
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;

    void Update(const ParticleBuffer& buffer, float* sheetIndices, uint32_t first, uint32_t end);

    void GetTiles(int& x, int& y) const
    {
        x = tilesX;
        y = tilesY;
    }
    // Type 0 or 1, at least one tile each way, whole cycles of at least 1, a row of the sheet, a frame scalar of
    // 0 to 1.
    void CheckConsistency();

    static const char* GetTypeString() { return "UVModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
