#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Camera/RenderingReferences.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// One image of a lens flare, placed on the line from the flare (position 0) through the screen centre (1).
struct FlareElement
{
    int32_t m_ImageIndex = 0;
    float m_Position = 0.0f;
    float m_Size = 10.0f;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 1);
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = false;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A lens-flare description: its elements, the texture they cut their images from and how it is divided.
// Lights point at one through "m_Flare"; the flare manager draws it.
class Flare : public NamedObject
{
    DECLARE_OBJECT_CLASS(Flare, NamedObject, 121)
    DECLARE_TRANSFER_FUNCTIONS()

    Flare(MemLabelId label, ObjectCreationMode mode);
    ~Flare() override;

    // Layout 0: one large and eight small images, 1: one large, two medium and eight small, n >= 2: an
    // (n - 1) x (n - 1) grid.
    enum TextureLayout
    {
        kLayoutLargeAndSmall = 0,
        kLayoutMixedSizes = 1,
    };

    // Negative layouts count as layout 0.
    void CheckConsistency() override;

    // The texture, or null when none is set or it is gone.
    Object* GetTexture() const;
    void SetTexture(int textureInstanceID);

    std::vector<FlareElement> m_Elements;
    int32_t m_TextureLayout = 0;
    bool m_UseFog = true;
    // Half a texel in u and v; -1 until the first draw measures the texture.
    float m_HalfTexelU = -1.0f;
    float m_HalfTexelV = -1.0f;

private:
    PPtr<TextureReferenceClass> m_FlareTexture;
};
