#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class Camera;
class RenderTexture;
class TreeDatabase;

// The pictures of a tree database's prototypes side by side in one render texture, drawn by a hidden
// orthographic camera from the direction the rendering camera looks in, for the billboards of distant trees.
// Drawn again only when that direction turns by a tenth of a degree, or the texture had to be made again.
// Main thread, during rendering.
class TreeImposterAtlas
{
public:
    static constexpr int32_t kHeight = 256;
    static constexpr int32_t kMaxWidth = 2048;

    // Lays the prototypes out and makes the texture and the camera when render textures can be used.
    explicit TreeImposterAtlas(const TreeDatabase& database);
    ~TreeImposterAtlas();
    TreeImposterAtlas(const TreeImposterAtlas&) = delete;
    TreeImposterAtlas& operator=(const TreeImposterAtlas&) = delete;

    // Draws the atlas again when needed; true when the texture was replaced (the caller binds the new one).
    // Only while a camera is current, which is current again afterwards.
    bool Update(Camera& camera);
    // From the pitch of the last drawing: how much the billboards lean up, and how far they fade (0.1 to 1).
    void GetBillboardAngleFactors(float& upFactor, float& fade) const { AngleFactors(m_LastPitch, upFactor, fade); }
    static void AngleFactors(float pitch, float& upFactor, float& fade);
    static RenderTexture* CreateTexture(int width, int height);
    // The atlas width and the area of each prototype for the aspects, in prototype order.
    static int32_t Layout(const std::vector<float>& aspects, std::vector<Rectf>& areas);

    bool IsSupported() const { return m_Supported; }
    RenderTexture* GetTexture() const { return m_Texture; }
    const std::vector<Rectf>& GetAreas() const { return m_Areas; }
    const Matrix4x4f& GetCameraMatrix() const { return m_CameraMatrix; }
    Camera* GetCamera() const { return m_Camera; }
    float GetLastPitch() const { return m_LastPitch; }
    float GetLastYaw() const { return m_LastYaw; }
    int GetRenderCount() const { return m_RenderCount; }

private:
    void RenderPrototype(const Rectf& area, int prototype);

    const TreeDatabase& m_Database;
    std::vector<Rectf> m_Areas;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    bool m_Supported = false;
    float m_LastPitch;
    float m_LastYaw;
    Matrix4x4f m_CameraMatrix;
    int m_RenderCount = 0;
};
