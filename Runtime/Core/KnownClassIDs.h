// Class ids of engine classes that code below their module has to recognise without including them.
#pragma once

// Named integers for comparing with an object's class ID, where a match on one constant covers
// that exact class and says nothing of classes derived from it.
inline constexpr int kObjectClassID = 0;
inline constexpr int kGameObjectClassID = 1;
inline constexpr int kComponentClassID = 2;
inline constexpr int kLevelGameManagerClassID = 3;
inline constexpr int kTransformClassID = 4;
inline constexpr int kGlobalGameManagerClassID = 6;
inline constexpr int kGameManagerClassID = 9;
inline constexpr int kCameraClassID = 20;
inline constexpr int kMeshRendererClassID = 23;
inline constexpr int kMeshFilterClassID = 33;
inline constexpr int kRigidbody2DClassID = 50;
inline constexpr int kRigidbodyClassID = 54;
inline constexpr int kAnimatorClassID = 95;
inline constexpr int kAnimationClassID = 111;
inline constexpr int kScriptBehaviourClassID = 114;
inline constexpr int kAssetBundleClassID = 142;
inline constexpr int kTerrainDataClassID = 156;
inline constexpr int kProceduralTextureClassID = 186;
inline constexpr int kCanvasClassID = 223;
inline constexpr int kRectTransformClassID = 224;

// Compares against two exact IDs without asking the class registry, so 4 and 224 give true, while
// any other ID, even that of a class derived from either, gives false.
inline bool IsTransformClass(int classID)
{
    return classID == kTransformClassID || classID == kRectTransformClassID;
}
