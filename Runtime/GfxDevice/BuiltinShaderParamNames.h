/*
 * Expands five lists of shader parameters into five enumerations that count up from zero and end
 * in a count. Each list is a macro that takes another macro, X, and applies it to its (identifier,
 * name) pairs. Here X makes an enumerator out of the identifier; in BuiltinShaderParams.cpp it
 * keeps the name instead, so an enumerator's value is also the position of its string. The counts
 * then size the arrays of BuiltinShaderParamValues and BuiltinShaderParamIndices, and the
 * assertions at the end stop the build when a list changes its length without them.
 */
#pragma once

// The names of the engine's built-in shader parameters, once: their order is the layout of the device's
// built-in block and of the per-draw tables, so the enumerations and the name tables are both made from these
// lists. X(identifier, name).

#define ORRIN_BUILTIN_SHADER_VECTORS(X)                                                                                \
    X(OrrinLightColor0, "orrin_LightColor0")                                                                           \
    X(OrrinLightColor1, "orrin_LightColor1")                                                                           \
    X(OrrinLightColor2, "orrin_LightColor2")                                                                           \
    X(OrrinLightColor3, "orrin_LightColor3")                                                                           \
    X(OrrinLightColor4, "orrin_LightColor4")                                                                           \
    X(OrrinLightColor5, "orrin_LightColor5")                                                                           \
    X(OrrinLightColor6, "orrin_LightColor6")                                                                           \
    X(OrrinLightColor7, "orrin_LightColor7")                                                                           \
    X(OrrinLightPosition0, "orrin_LightPosition0")                                                                     \
    X(OrrinLightPosition1, "orrin_LightPosition1")                                                                     \
    X(OrrinLightPosition2, "orrin_LightPosition2")                                                                     \
    X(OrrinLightPosition3, "orrin_LightPosition3")                                                                     \
    X(OrrinLightPosition4, "orrin_LightPosition4")                                                                     \
    X(OrrinLightPosition5, "orrin_LightPosition5")                                                                     \
    X(OrrinLightPosition6, "orrin_LightPosition6")                                                                     \
    X(OrrinLightPosition7, "orrin_LightPosition7")                                                                     \
    X(OrrinSpotDirection0, "orrin_SpotDirection0")                                                                     \
    X(OrrinSpotDirection1, "orrin_SpotDirection1")                                                                     \
    X(OrrinSpotDirection2, "orrin_SpotDirection2")                                                                     \
    X(OrrinSpotDirection3, "orrin_SpotDirection3")                                                                     \
    X(OrrinSpotDirection4, "orrin_SpotDirection4")                                                                     \
    X(OrrinSpotDirection5, "orrin_SpotDirection5")                                                                     \
    X(OrrinSpotDirection6, "orrin_SpotDirection6")                                                                     \
    X(OrrinSpotDirection7, "orrin_SpotDirection7")                                                                     \
    X(OrrinLightAtten0, "orrin_LightAtten0")                                                                           \
    X(OrrinLightAtten1, "orrin_LightAtten1")                                                                           \
    X(OrrinLightAtten2, "orrin_LightAtten2")                                                                           \
    X(OrrinLightAtten3, "orrin_LightAtten3")                                                                           \
    X(OrrinLightAtten4, "orrin_LightAtten4")                                                                           \
    X(OrrinLightAtten5, "orrin_LightAtten5")                                                                           \
    X(OrrinLightAtten6, "orrin_LightAtten6")                                                                           \
    X(OrrinLightAtten7, "orrin_LightAtten7")                                                                           \
    X(GLStateLightmodelAmbient, "glstate_lightmodel_ambient")                                                          \
    X(WorldSpaceLightPos0, "_WorldSpaceLightPos0")                                                                     \
    X(LightColor0, "_LightColor0")                                                                                     \
    X(WorldSpaceCameraPos, "_WorldSpaceCameraPos")                                                                     \
    X(ProjectionParams, "_ProjectionParams")                                                                           \
    X(ScreenParams, "_ScreenParams")                                                                                   \
    X(ZBufferParams, "_ZBufferParams")                                                                                 \
    X(LightPositionRange, "_LightPositionRange")                                                                       \
    X(OrrinAmbient, "orrin_Ambient")                                                                                   \
    X(OrrinLightmapFade, "orrin_LightmapFade")                                                                         \
    X(ShadowOffsets0, "_ShadowOffsets0")                                                                               \
    X(ShadowOffsets1, "_ShadowOffsets1")                                                                               \
    X(ShadowOffsets2, "_ShadowOffsets2")                                                                               \
    X(ShadowOffsets3, "_ShadowOffsets3")                                                                               \
    X(LightShadowData, "_LightShadowData")                                                                             \
    X(OrrinLightShadowBias, "orrin_LightShadowBias")                                                                   \
    X(LightSplitsNear, "_LightSplitsNear")                                                                             \
    X(LightSplitsFar, "_LightSplitsFar")                                                                               \
    X(OrrinShadowSplitSpheres0, "orrin_ShadowSplitSpheres0")                                                           \
    X(OrrinShadowSplitSpheres1, "orrin_ShadowSplitSpheres1")                                                           \
    X(OrrinShadowSplitSpheres2, "orrin_ShadowSplitSpheres2")                                                           \
    X(OrrinShadowSplitSpheres3, "orrin_ShadowSplitSpheres3")                                                           \
    X(OrrinShadowSplitSqRadii, "orrin_ShadowSplitSqRadii")                                                             \
    X(OrrinShadowFadeCenterAndType, "orrin_ShadowFadeCenterAndType")                                                   \
    X(OrrinSHAr, "orrin_SHAr")                                                                                         \
    X(OrrinSHAg, "orrin_SHAg")                                                                                         \
    X(OrrinSHAb, "orrin_SHAb")                                                                                         \
    X(OrrinSHBr, "orrin_SHBr")                                                                                         \
    X(OrrinSHBg, "orrin_SHBg")                                                                                         \
    X(OrrinSHBb, "orrin_SHBb")                                                                                         \
    X(OrrinSHC, "orrin_SHC")                                                                                           \
    X(Time, "_Time")                                                                                                   \
    X(SinTime, "_SinTime")                                                                                             \
    X(CosTime, "_CosTime")                                                                                             \
    X(PiTime, "_PiTime")                                                                                               \
    X(OrrinDeltaTime, "orrin_DeltaTime")                                                                               \
    X(Orrin4LightPosX0, "orrin_4LightPosX0")                                                                           \
    X(Orrin4LightPosY0, "orrin_4LightPosY0")                                                                           \
    X(Orrin4LightPosZ0, "orrin_4LightPosZ0")                                                                           \
    X(Orrin4LightAtten0, "orrin_4LightAtten0")                                                                         \
    X(OrrinLightmapST, "orrin_LightmapST")                                                                             \
    X(OrrinFogStart, "orrin_FogStart")                                                                                 \
    X(OrrinFogEnd, "orrin_FogEnd")                                                                                     \
    X(OrrinFogDensity, "orrin_FogDensity")                                                                             \
    X(OrrinFogColor, "orrin_FogColor")                                                                                 \
    X(OrrinColorSpaceGrey, "orrin_ColorSpaceGrey")                                                                     \
    X(OrrinNPOTScale, "orrin_NPOTScale")                                                                               \
    X(OrrinCameraWorldClipPlanes0, "orrin_CameraWorldClipPlanes0")                                                     \
    X(OrrinCameraWorldClipPlanes1, "orrin_CameraWorldClipPlanes1")                                                     \
    X(OrrinCameraWorldClipPlanes2, "orrin_CameraWorldClipPlanes2")                                                     \
    X(OrrinCameraWorldClipPlanes3, "orrin_CameraWorldClipPlanes3")                                                     \
    X(OrrinCameraWorldClipPlanes4, "orrin_CameraWorldClipPlanes4")                                                     \
    X(OrrinCameraWorldClipPlanes5, "orrin_CameraWorldClipPlanes5")                                                     \
    X(WhiteTexelSize, "white_TexelSize")                                                                               \
    X(BlackTexelSize, "black_TexelSize")                                                                               \
    X(RedTexelSize, "red_TexelSize")                                                                                   \
    X(GrayTexelSize, "gray_TexelSize")                                                                                 \
    X(GreyTexelSize, "grey_TexelSize")                                                                                 \
    X(GrayscaleRampTexelSize, "grayscaleRamp_TexelSize")                                                               \
    X(GreyscaleRampTexelSize, "greyscaleRamp_TexelSize")                                                               \
    X(BumpTexelSize, "bump_TexelSize")                                                                                 \
    X(LightmapTexelSize, "lightmap_TexelSize")                                                                         \
    X(OrrinLightmapTexelSize, "orrin_Lightmap_TexelSize")                                                              \
    X(OrrinLightmapIndTexelSize, "orrin_LightmapInd_TexelSize")                                                        \
    X(OrrinLightmapThirdTexelSize, "orrin_LightmapThird_TexelSize")                                                    \
    X(LightTextureB0TexelSize, "_LightTextureB0_TexelSize")                                                            \
    X(GUIClipTextureTexelSize, "_GUIClipTexture_TexelSize")                                                            \
    X(DitherMaskLODTexelSize, "_DitherMaskLOD_TexelSize")                                                              \
    X(OrrinRandomRotation16TexelSize, "orrin_RandomRotation16_TexelSize")                                              \
    X(GlesFFColor, "_glesFFColor")                                                                                     \
    X(GlesTextureEnvColor0, "_glesTextureEnvColor0")                                                                   \
    X(GlesTextureEnvColor1, "_glesTextureEnvColor1")                                                                   \
    X(GlesTextureEnvColor2, "_glesTextureEnvColor2")                                                                   \
    X(GlesTextureEnvColor3, "_glesTextureEnvColor3")                                                                   \
    X(GlesTextureEnvColor4, "_glesTextureEnvColor4")                                                                   \
    X(GlesTextureEnvColor5, "_glesTextureEnvColor5")                                                                   \
    X(GlesTextureEnvColor6, "_glesTextureEnvColor6")                                                                   \
    X(GlesTextureEnvColor7, "_glesTextureEnvColor7")                                                                   \
    X(GlesFrontMaterialEmission, "_glesFrontMaterial.emission")                                                        \
    X(GlesFrontMaterialAmbient, "_glesFrontMaterial.ambient")                                                          \
    X(GlesFrontMaterialDiffuse, "_glesFrontMaterial.diffuse")                                                          \
    X(GlesFrontMaterialSpecular, "_glesFrontMaterial.specular")                                                        \
    X(GlesFrontMaterialShininess, "_glesFrontMaterial.shininess")                                                      \
    X(GlesAlphaTestReference, "_glesAlphaTestReference")                                                               \
    X(GlesFogColor, "_glesFogColor")                                                                                   \
    X(GlesFogParams, "_glesFogParams")

// Every entry but the last needs its trailing backslash, or the macro ends there. Each matrix
// takes four 16-byte slots in BuiltinShaderParamValues::kValueSlots, so the 15 entries account for
// 60 of them. The four shadow matrices are consecutive, World2Shadow at 5 up to World2Shadow3 at
// 8; the first has no digit, and the alias table in BuiltinShaderParams.cpp maps both
// orrin_World2Shadow and orrin_World2Shadow0 to it. Swapping two entries keeps the count, so the
// assertions below would not notice, yet it renumbers both.
#define ORRIN_BUILTIN_SHADER_MATRICES(X)                                                                               \
    X(OrrinMatrixV, "orrin_MatrixV")                                                                                   \
    X(GLStateMatrixProjection, "glstate_matrix_projection")                                                            \
    X(OrrinMatrixVP, "orrin_MatrixVP")                                                                                 \
    X(WorldToCamera, "_WorldToCamera")                                                                                 \
    X(CameraToWorld, "_CameraToWorld")                                                                                 \
    X(World2Shadow, "_World2Shadow")                                                                                   \
    X(World2Shadow1, "_World2Shadow1")                                                                                 \
    X(World2Shadow2, "_World2Shadow2")                                                                                 \
    X(World2Shadow3, "_World2Shadow3")                                                                                 \
    X(OrrinLightmapMatrix, "orrin_LightmapMatrix")                                                                     \
    X(Projector, "_Projector")                                                                                         \
    X(ProjectorDistance, "_ProjectorDistance")                                                                         \
    X(ProjectorClip, "_ProjectorClip")                                                                                 \
    X(GUIClipTextureMatrix, "_GUIClipTextureMatrix")                                                                   \
    X(LightMatrix0, "_LightMatrix0")

// Textures have names and numbers but no storage in BuiltinShaderParamValues and no share in
// kValueSlots. The gray and grey spellings are entries of their own, not aliases: "gray" is number
// 3 and "grey" is number 4. Each name also occurs in the vector list with _TexelSize appended, but
// the numbers do not run in step throughout: White is 0 here and WhiteTexelSize is 85 there, while
// DitherMaskLOD is 12 and its texel size is 99, because two other texel sizes stand before it.
#define ORRIN_BUILTIN_SHADER_TEXTURES(X)                                                                               \
    X(White, "white")                                                                                                  \
    X(Black, "black")                                                                                                  \
    X(Red, "red")                                                                                                      \
    X(Gray, "gray")                                                                                                    \
    X(Grey, "grey")                                                                                                    \
    X(GrayscaleRamp, "grayscaleRamp")                                                                                  \
    X(GreyscaleRamp, "greyscaleRamp")                                                                                  \
    X(Bump, "bump")                                                                                                    \
    X(Lightmap, "lightmap")                                                                                            \
    X(OrrinLightmap, "orrin_Lightmap")                                                                                 \
    X(OrrinLightmapInd, "orrin_LightmapInd")                                                                           \
    X(OrrinLightmapThird, "orrin_LightmapThird")                                                                       \
    X(DitherMaskLOD, "_DitherMaskLOD")                                                                                 \
    X(OrrinRandomRotation16, "orrin_RandomRotation16")

// These numbers index the mat array of BuiltinShaderParamIndices, which records where one program
// takes each matrix. None of the names is in ORRIN_BUILTIN_SHADER_MATRICES, so a name belongs to
// one of the two kinds only: _Object2World is number 2 here, and FindBuiltinMatrixParam returns
// false for it. The eight texture matrices are consecutive, number 6 + n for texture n, so
// GLStateMatrixTexture7 is 13 and GlesNormalMatrix closes the list at 14.
#define ORRIN_BUILTIN_SHADER_INSTANCE_MATRICES(X)                                                                      \
    X(GLStateMatrixMvp, "glstate_matrix_mvp")                                                                          \
    X(GLStateMatrixModelview0, "glstate_matrix_modelview0")                                                            \
    X(Object2World, "_Object2World")                                                                                   \
    X(World2Object, "_World2Object")                                                                                   \
    X(GLStateMatrixTransposeModelview0, "glstate_matrix_transpose_modelview0")                                         \
    X(GLStateMatrixInvtransModelview0, "glstate_matrix_invtrans_modelview0")                                           \
    X(GLStateMatrixTexture0, "glstate_matrix_texture0")                                                                \
    X(GLStateMatrixTexture1, "glstate_matrix_texture1")                                                                \
    X(GLStateMatrixTexture2, "glstate_matrix_texture2")                                                                \
    X(GLStateMatrixTexture3, "glstate_matrix_texture3")                                                                \
    X(GLStateMatrixTexture4, "glstate_matrix_texture4")                                                                \
    X(GLStateMatrixTexture5, "glstate_matrix_texture5")                                                                \
    X(GLStateMatrixTexture6, "glstate_matrix_texture6")                                                                \
    X(GLStateMatrixTexture7, "glstate_matrix_texture7")                                                                \
    X(GlesNormalMatrix, "_glesNormalMatrix")

// Unlike the per-draw matrices, the per-draw vector does have a stored value:
// BuiltinShaderParamValues keeps it in m_InstanceVectors, and it takes the last of the value
// slots. A second entry would have to go into this same macro body, and would raise both the slot
// count and the size of the vec array in BuiltinShaderParamIndices.
#define ORRIN_BUILTIN_SHADER_INSTANCE_VECTORS(X) X(OrrinScale, "orrin_Scale")

// The comma belongs to the entry, so a list expands with no separators of its own and the count
// can follow directly. The operands of ## are pasted without being expanded, but id has already
// passed through one of the wrappers below, where it is expanded first. An identifier that is also
// defined as a macro would therefore be replaced before the paste and give a different enumerator.
#define ORRIN_BUILTIN_ENUM_ENTRY(prefix, id) prefix##id,
// Takes the same two arguments as an X entry and drops the name: X(OrrinLightColor0,
// "orrin_LightColor0") turns into kShaderVecOrrinLightColor0 followed by a comma. The number of
// parameters has to match the lists, even though one of the two is not used.
#define ORRIN_BUILTIN_VECTOR_ENUM(id, name) ORRIN_BUILTIN_ENUM_ENTRY(kShaderVec, id)
// The enumerations are unscoped, so their enumerators all land in one scope, and the prefix is
// what keeps the kinds apart. The same identifier could stand in the matrix list and in another
// list without a clash.
#define ORRIN_BUILTIN_MATRIX_ENUM(id, name) ORRIN_BUILTIN_ENUM_ENTRY(kShaderMat, id)
// Pasting is literal and case-sensitive, so Gray and Grey give two enumerators, kShaderTexGray and
// kShaderTexGrey. A misspelt identifier still compiles here and shows up only where the expected
// enumerator is used.
#define ORRIN_BUILTIN_TEXTURE_ENUM(id, name) ORRIN_BUILTIN_ENUM_ENTRY(kShaderTex, id)
// The longer prefix separates the per-draw matrices from the stored ones:
// kShaderInstanceMatObject2World is a position in BuiltinShaderParamIndices::mat, whereas
// kShaderMatCameraToWorld is a position among the matrices of BuiltinShaderParamValues.
#define ORRIN_BUILTIN_INSTANCE_MATRIX_ENUM(id, name) ORRIN_BUILTIN_ENUM_ENTRY(kShaderInstanceMat, id)
// OrrinScale becomes kShaderInstanceVecOrrinScale. An entry whose identifier is Count would paste
// to the same name as the closing count, here kShaderInstanceVecCount, and fail to compile; the
// same holds for the other four lists.
#define ORRIN_BUILTIN_INSTANCE_VECTOR_ENUM(id, name) ORRIN_BUILTIN_ENUM_ENTRY(kShaderInstanceVec, id)

// The values are plain array positions, and some code relies on runs of them. The constructor of
// BuiltinShaderParamValues reaches the light positions as kShaderVecOrrinLightPosition0 + i for i
// from 0 to 7, numbers 8 to 15, so these eight entries must stay together and in order. The
// orrin_LightColor entries are 0 to 7, the spot directions 16 to 23 and the attenuations 24 to 31.
// The implicit conversion to int is also what lets the alias table store an enumerator in its int
// index.
enum BuiltinShaderVectorParam
{
    // No enumerator is given a value, so the first is 0 and each next one is one higher. The last
    // entry, GlesFogParams, is 117 and the count after it 118, which makes the count both the
    // array size and the first number out of range.
    ORRIN_BUILTIN_SHADER_VECTORS(ORRIN_BUILTIN_VECTOR_ENUM) kShaderVecCount
};

// The accessors of BuiltinShaderParamValues use these values directly as array positions, so an
// argument has to be below kShaderMatCount. The count is an enumerator of this type as well and
// would compile as an argument, but it lies one past the end.
enum BuiltinShaderMatrixParam
{
    // Runs from kShaderMatOrrinMatrixV at 0 to kShaderMatLightMatrix0 at 14. An entry added at the
    // end keeps the existing numbers; one inserted after OrrinMatrixVP would move WorldToCamera
    // from 3 to 4 and each later matrix with it.
    ORRIN_BUILTIN_SHADER_MATRICES(ORRIN_BUILTIN_MATRIX_ENUM) kShaderMatCount
};

// The number is what FindBuiltinTextureParam writes to its index and what GetBuiltinTextureName
// turns back into a name. Textures have no aliases, so the two are exact inverses for the numbers
// 0 to 13.
enum BuiltinShaderTextureParam
{
    // Has to come from the same list as kTextureNames in BuiltinShaderParams.cpp, or numbers and
    // names would drift apart. Lightmap at 8 and OrrinLightmap at 9 are separate parameters, told
    // apart by the prefix and capital in "orrin_Lightmap".
    ORRIN_BUILTIN_SHADER_TEXTURES(ORRIN_BUILTIN_TEXTURE_ENUM) kShaderTexCount
};

// Computed by the device for every draw, not stored in the built-in block.
enum BuiltinShaderInstanceMatrixParam
{
    // BuiltinShaderParamIndices has one MatrixParamData for each matrix, and an entry whose
    // gpuIndex is still -1 is unbound. The count sizes that array, so a new matrix in the list
    // gets its entry, unbound by default, with no other change to the class.
    ORRIN_BUILTIN_SHADER_INSTANCE_MATRICES(ORRIN_BUILTIN_INSTANCE_MATRIX_ENUM) kShaderInstanceMatCount
};

// The same number serves two arrays: m_InstanceVectors in BuiltinShaderParamValues, which holds
// the value, and vec in BuiltinShaderParamIndices, which holds the place where a program takes it.
// Both are sized by the count, so they grow together.
enum BuiltinShaderInstanceVectorParam
{
    // With the single entry OrrinScale at 0 the count is 1. An empty list would make the count 0,
    // and standard C++ does not allow arrays of that size, so the list needs at least one entry.
    ORRIN_BUILTIN_SHADER_INSTANCE_VECTORS(ORRIN_BUILTIN_INSTANCE_VECTOR_ENUM) kShaderInstanceVecCount
};

// The vector and matrix counts go into the size of the value block: 118 vectors, 4 * 15 slots for
// the matrices and 1 instance vector make 179 slots, or 2864 bytes at 16 bytes each. Textures are
// checked too although they take no slots. Change the figures only together with the lists; a swap
// of entries or a changed name passes unnoticed.
static_assert(kShaderVecCount == 118 && kShaderMatCount == 15 && kShaderTexCount == 14);
// The matrices counted here add nothing to the value slots, but the instance vector does. Both
// matrix counts are 15, yet the two enumerations are not parallel: number 2 is OrrinMatrixVP among
// the stored matrices and Object2World among the per-draw ones.
static_assert(kShaderInstanceMatCount == 15 && kShaderInstanceVecCount == 1);
