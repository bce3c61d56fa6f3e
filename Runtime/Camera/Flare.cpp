/*
 * Stores a lens flare's elements, texture reference and layout, and reads or writes them through
 * one templated Transfer per type. The half-texel sizes are not serialised: they are a cache that
 * drawing fills from the texture, so whatever changes the texture resets them to -1.
 */
#include "Runtime/Camera/Flare.h"

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"

IMPLEMENT_OBJECT_CLASS(Flare)

template <class TransferFunction>
void FlareElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ImageIndex, "m_ImageIndex");
    transfer.Transfer(m_Position, "m_Position");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_UseLightColor, "m_UseLightColor");
    transfer.Transfer(m_Rotate, "m_Rotate");
    transfer.Transfer(m_Zoom, "m_Zoom");
    transfer.Transfer(m_Fade, "m_Fade");
    // Pads the stream after the run of bools, so the next element starts aligned.
    transfer.Align();
}

Flare::Flare(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Flare::~Flare() = default;

void Flare::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_TextureLayout < 0)
        m_TextureLayout = kLayoutLargeAndSmall;
}

Object* Flare::GetTexture() const
{
    return m_FlareTexture.ResolveAs(TextureReferenceClass::kClassID);
}

void Flare::SetTexture(int textureInstanceID)
{
    m_FlareTexture.SetInstanceID(textureInstanceID);
    m_HalfTexelU = m_HalfTexelV = -1.0f;
}

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture");
    transfer.Transfer(m_TextureLayout, "m_TextureLayout");
    transfer.Transfer(m_Elements, "m_Elements");
    transfer.Transfer(m_UseFog, "m_UseFog");
    transfer.Align();
    // Loading may have brought another texture, so the cached half texels are dropped. Writing
    // leaves them alone.
    if (transfer.IsReading())
        m_HalfTexelU = m_HalfTexelV = -1.0f;
}

IMPLEMENT_TRANSFER_FUNCTIONS(Flare)
