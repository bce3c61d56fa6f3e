#pragma once

#include <cstdint>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Shader;
namespace Orrin
{
class Material;
}

// What one projector draw uses: world to projector texture space, to the normalised distance along its
// forward axis, to the normalised distance between its planes, to its clip space; and its material.
struct ProjectorRenderData
{
    Matrix4x4f projectorMatrix;
    Matrix4x4f distanceMatrix;
    Matrix4x4f clipMatrix;
    Matrix4x4f viewProjection;
    Orrin::Material* material = nullptr;
    Shader* shader = nullptr;
    int32_t subShaderIndex = 0;
    int32_t passCount = 0;
};

// Projects its material onto the renderers inside its frustum, like a slide projector. While active and enabled
// it is a render-queue callback of the camera registry at its material's queue, where it draws every visible
// renderer in its frustum once more with that material.
class Projector : public Behaviour, public RenderQueueCallback
{
    DECLARE_OBJECT_CLASS(Projector, Behaviour, 119)
    DECLARE_TRANSFER_FUNCTIONS()

    Projector(MemLabelId label, ObjectCreationMode mode);
    ~Projector() override;

    // Registers the old names of the orthographic fields.
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void RenderAtQueue(CullResults& results) override { RenderProjector(results); }

    Matrix4x4f GetProjectorProjectionMatrix() const;
    void CalculateProjectorMatrices(Orrin::Material& material, ProjectorRenderData& out) const;
    void RenderProjector(CullResults& results);
    // The queue it registers at: 2501 without a material, else the material's, with the geometry queue moved
    // after the opaque objects.
    int GetRegistrationQueue() const;

    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100.0f;
    float m_FieldOfView = 60.0f;
    float m_AspectRatio = 1.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.0f;
    BitField m_IgnoreLayers;
    PPtr<Orrin::Material> m_Material;

private:
    bool m_Registered = false;
};
