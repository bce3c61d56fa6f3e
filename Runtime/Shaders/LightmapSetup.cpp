/*
 * Chooses the global lightmap keywords for the next draw and publishes the object's lightmap data
 * to the built-in shader slots. The row of texture IDs found for the object decides the outcome:
 * without a row, or with a zero first ID, the off keywords are set and nothing is bound. The
 * keywords stay in global state after the call, so it has to run before the object's pass is
 * applied.
 */
#include "Runtime/Shaders/LightmapSetup.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Tintora/ShaderKeywords.h"

namespace
{
constexpr int kDirectionalLightmaps = 2;

struct LightmapKeywords
{
    ShaderKeywordSet off = ShaderKeywordMask(GetShaderKeywordIndex("LIGHTMAP_OFF"));
    ShaderKeywordSet on = ShaderKeywordMask(GetShaderKeywordIndex("LIGHTMAP_ON"));
    ShaderKeywordSet dirOff = ShaderKeywordMask(GetShaderKeywordIndex("DIRLIGHTMAP_OFF"));
    ShaderKeywordSet dirOn = ShaderKeywordMask(GetShaderKeywordIndex("DIRLIGHTMAP_ON"));
};

const LightmapKeywords& GetLightmapKeywords()
{
    // Looked up on the first call and kept, so the masks hold only while keyword indices stay
    // fixed.
    static const LightmapKeywords keywords;
    return keywords;
}

// A missing indirect or third lightmap samples as all zero.
TextureID LightmapOrZero(int32_t id)
{
    return id != 0 ? TextureID(id) : GetBlackTextureID();
}
} // namespace

bool SetupLightmapForObject(const LightmapSettings* settings, int lightmapIndex, const Vector4f& scaleOffset,
                            int setMatrix)
{
    const LightmapKeywords& k = GetLightmapKeywords();
    ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    const int32_t* row = settings != nullptr && lightmapIndex >= 0 ? settings->GetTextureIDRow(lightmapIndex) : nullptr;
    if (row == nullptr || row[0] == 0)
    {
        // Both halves of each on/off pair change together, so whatever the previous object left
        // behind, one keyword of a pair is set and the other is clear.
        keywords = (keywords | k.off | k.dirOff) & ~(k.on | k.dirOn);
        SetGlobalShaderKeywords(keywords);
        return false;
    }
    keywords = (keywords | k.on) & ~k.off;
    if (settings->m_LightmapsMode == kDirectionalLightmaps)
        keywords = (keywords | k.dirOn) & ~k.dirOff;
    else
        keywords = (keywords | k.dirOff) & ~k.dirOn;
    SetGlobalShaderKeywords(keywords);
    BindBuiltinTextureSlotByID(kShaderVecOrrinLightmapTexelSize, TextureID(row[0]), kTexDim2D);
    BindBuiltinTextureSlotByID(kShaderVecOrrinLightmapIndTexelSize, LightmapOrZero(row[1]), kTexDim2D);
    BindBuiltinTextureSlotByID(kShaderVecOrrinLightmapThirdTexelSize, LightmapOrZero(row[2]), kTexDim2D);
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        BuiltinShaderParamValues& params = device->GetBuiltinParamValues();
        params.SetVectorParam(kShaderVecOrrinLightmapST, scaleOffset);
        if (setMatrix == 1)
        {
            // Scale, then offset, as a matrix: with x 0.25 and z 0.5, a u of 0.5 becomes 0.5 *
            // 0.25 + 0.5 = 0.625.
            Matrix4x4f matrix = Matrix4x4f::identity;
            matrix.Get(0, 0) = scaleOffset.x;
            matrix.Get(1, 1) = scaleOffset.y;
            matrix.Get(0, 3) = scaleOffset.z;
            matrix.Get(1, 3) = scaleOffset.w;
            params.SetMatrixParam(kShaderMatOrrinLightmapMatrix, matrix);
        }
    }
    return true;
}
