#pragma once

#include <cstdint>

#include "Runtime/Core/Component.h"
#include "Runtime/Math/Color.h"
#include "Runtime/UI/CanvasElements.h"

struct UIVertex;
struct MessagePayload;

namespace UI
{
class Canvas;

// Pending changes of a canvas renderer, written into its element records when its canvas synchronises.
enum CanvasRendererChange : uint16_t
{
    kChangeCanvasRect = 0x001,
    kChangeMatrix = 0x002,
    kChangeLocalBounds = 0x004,
    kChangeMaterial = 0x008,
    kChangeKind = 0x010,
    kChangeVertices = 0x020,
    kChangeColor = 0x040,
    kChangeGroupAlpha = 0x080,
    kChangeOwner = 0x100,
    // Synchronise even while the game object is inactive.
    kChangeWhileInactive = 0x200,
    // Moves (matrix, canvas rectangle) re-batch too.
    kChangeRebatch = 0x400,
    kChangeAll = 0x5FF,
};

// One UI element's way to its canvas: the vertices, colour, material and texture a graphic hands it, and whether
// it is a mask (which owns two stencil copies of its material). Setters copy and flag; the canvas applies the
// flagged changes once per frame before it draws. Main thread only.
class CanvasRenderer : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(CanvasRenderer, Orrin::Component, 222)
    DECLARE_TRANSFER_FUNCTIONS()

    CanvasRenderer(MemLabelId label, ObjectCreationMode mode);
    ~CanvasRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetMaterial(int materialID, int textureID);
    int GetMaterial() const { return m_Material; }
    int GetTexture() const { return m_Texture; }
    int GetStencilPushMaterial() const { return m_StencilPushMaterial; }
    int GetStencilPopMaterial() const { return m_StencilPopMaterial; }
    // Copies count records; the array is reallocated only when the count changes.
    void SetVertices(const UIVertex* vertices, int count);
    const UIVertex* GetVertices() const { return m_Vertices; }
    int GetVertexCount() const { return m_VertexCount; }
    void SetIsMask(bool value);
    bool IsMask() const { return m_IsMask; }
    void Clear();
    // The first slot's drawing order, or -1 outside a canvas.
    int GetAbsoluteDepth() const { return m_FirstSlot.IsAttached() ? m_FirstSlot.depth : -1; }
    uint16_t GetPendingChanges() const { return m_PendingChanges; }
    Canvas* GetCanvas() const { return m_Canvas; }

    void SyncToCanvas();
    // Attaches the first slot (or the closing one for kind 2) when the nearest canvas is this one; returns the
    // nearest canvas.
    Canvas* AttachToCanvas(Canvas& canvas, int kind);
    void MarkCanvasMoved() { m_CanvasMoved = true; }
    void OnTransformChanged(int mask);
    void OnCanvasGroupChanged();

private:
    void OnTransformChangedMessage(MessagePayload& payload);
    void AddChanges(uint16_t flags);
    void ApplyChanges(ElementSlot& slot, bool second);
    void CreateStencilMaterials();
    void DestroyStencilMaterials();
    void FreeVertices();
    void Release();
    Canvas* FindCanvas() const;
    bool IsPixelPerfectScreenCanvas() const;

    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 1);
    UIVertex* m_Vertices = nullptr;
    int32_t m_VertexCount = 0;
    int32_t m_Material = 0;
    int32_t m_StencilPushMaterial = 0;
    int32_t m_StencilPopMaterial = 0;
    int32_t m_Texture = 0;
    uint16_t m_PendingChanges = 0;
    bool m_IsMask = false;
    Canvas* m_Canvas = nullptr;
    bool m_CanvasMoved = false;
    ElementSlot m_FirstSlot;
    ElementSlot m_SecondSlot;
};
} // namespace UI
