#pragma once

#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/PPtr.h"

class Camera;
namespace Orrin
{
class Material;
}

// A camera's own skybox material in place of the scene's. It registers nowhere: the camera looks it up on its
// game object when it clears with its skybox.
class Skybox : public Behaviour
{
    DECLARE_OBJECT_CLASS(Skybox, Behaviour, 45)
    DECLARE_TRANSFER_FUNCTIONS()

    Skybox(MemLabelId label, ObjectCreationMode mode);
    ~Skybox() override;

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The material, or null when none is set or it is gone.
    Orrin::Material* GetMaterial() const;
    // Null stores none.
    void SetMaterial(Object* material);

    // Draws the material as a huge cube around the camera: six faces with one pass each for a six-pass shader,
    // otherwise the whole cube (positions as cube-map directions) once per pass. The device's world, view and
    // projection matrices are the same afterwards.
    static void DrawSkybox(Orrin::Material* material, Camera& camera);

private:
    PPtr<MaterialReferenceClass> m_CustomSkybox;
};

// The material a camera clears with: its own enabled Skybox's, else the scene's (which may be none).
Orrin::Material* GetCameraSkyboxMaterial(Camera& camera);

// The corners of the six faces, (x, y, z, u, v) per vertex; face i is drawn with pass i of a six-pass shader.
extern const float kSkyboxFaceVertices[6][4][5];
