#pragma once

#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Services/LayerMask.h"

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

namespace OrrinEngine
{
class Camera;
class Material;
class RenderTexture;
class Transform;
} // namespace OrrinEngine

// The tiled water's reflection: one mirrored render per camera and frame, at the first tile that camera draws,
// by one reflection camera into one half-size texture shared by all cameras.

namespace Game
{

class PlanarReflection : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PlanarReflection)
public:
    using SeenCameras = System::Collections::Generic::Dictionary<OrrinEngine::Camera*, bool>;

    PlanarReflection();

    void Start();
    void OnEnable();
    void OnDisable();
    void LateUpdate();
    void WaterTileBeingRendered(OrrinEngine::Transform* tr, OrrinEngine::Camera* currentCam);

    void RenderHelpCameras(OrrinEngine::Camera* currentCam);
    OrrinEngine::Camera* CreateReflectionCameraFor(OrrinEngine::Camera* cam);
    void SetStandardCameraParameter(OrrinEngine::Camera* cam, OrrinEngine::LayerMask mask);
    OrrinEngine::RenderTexture* CreateTextureFor(OrrinEngine::Camera* cam);
    void RenderReflectionFor(OrrinEngine::Camera* cam, OrrinEngine::Camera* reflectCamera);
    void SaneCameraSettings(OrrinEngine::Camera* helperCam);
    // The plane maths of the single water, in the forms this component's callers take: matrices returned.
    static OrrinEngine::Matrix4x4 CalculateReflectionMatrix(OrrinEngine::Matrix4x4 reflectionMat,
                                                            OrrinEngine::Vector4 plane);
    OrrinEngine::Vector4 CameraSpacePlane(OrrinEngine::Camera* cam, OrrinEngine::Vector3 pos,
                                          OrrinEngine::Vector3 normal, float sideSign);
    static OrrinEngine::Matrix4x4 CalculateObliqueMatrix(OrrinEngine::Matrix4x4 projection,
                                                         OrrinEngine::Vector4 clipPlane);
    static float sgn(float a);

    OrrinEngine::LayerMask reflectionMask;
    bool reflectSkybox = false;
    OrrinEngine::Color clearColor = OrrinEngine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    System::String* reflectionSampler = nullptr;
    float clipPlaneOffset = 0.07f;
    OrrinEngine::Vector3 oldpos;
    OrrinEngine::Camera* reflectionCamera = nullptr;
    OrrinEngine::Material* sharedMaterial = nullptr;
    SeenCameras* helperCameras = nullptr;
};

} // namespace Game
