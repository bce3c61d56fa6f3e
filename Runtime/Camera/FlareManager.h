#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Flare;
struct VertexChannelMap;

// The manager's copy of what a light with a lens flare supplies.
struct FlareEntry
{
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    // A world position, or for an infinite flare the light's forward direction.
    Vector3f position = Vector3f(0, 0, 0);
    int flareInstanceID = 0;
    uint32_t layers = 0xFFFFFFFFu;
    uint32_t ignoreLayers = 0xFFFFFFFFu;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool infinite = false;
    bool used = true;
};

// The lens flares of every light that carries one: per camera it decides which are on screen and not hidden
// by colliders, fades each in or out, and draws the visible ones as textured quads along the line from the
// flare through the screen centre. One instance for the process; main thread only.
class FlareManager
{
public:
    // Handles are entry indices; a deleted entry's slot is given out again.
    int AddFlare();
    void UpdateFlare(int handle, int flareInstanceID, const Vector3f& position, bool infinite, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layers, uint32_t ignoreLayers);
    void DeleteFlare(int handle);

    // Visibility and fading for the registry's current camera, when it has brightness values here.
    void Update();
    // Fades, then draws, for the current camera; the camera gets its brightness values on its first call.
    void RenderFlares();

    const std::vector<FlareEntry>& GetEntries() const { return m_Entries; }
    // The camera's brightness of each entry, null before the camera rendered flares.
    const std::vector<float>* GetBrightness(const Camera& camera) const;

    // Infinite flares are tested against colliders this far along their direction.
    static constexpr float kInfiniteRayLength = 10000.0f;

private:
    bool IsOnScreen(Camera& camera, const FlareEntry& entry) const;
    void DrawFlareElements(Flare& flare, const Vector3f& p, float brightness, const FlareEntry& entry,
                           const VertexChannelMap& channels);

    // By the camera's instance id, so a destroyed camera's values never pass to a new one at its address.
    std::map<int, std::vector<float>> m_BrightnessPerCamera;
    std::vector<FlareEntry> m_Entries;
};

// The process's manager, made on first use and kept to the end.
FlareManager& GetFlareManager();

// The UV rectangle (u left, right; v bottom, top) of an image of a flare texture in that layout, with half
// texels hx, hy kept clear of the image's border.
struct FlareImageRect
{
    float left, right, bottom, top;
};
FlareImageRect GetFlareImageRect(int layout, int imageIndex, float hx, float hy);
