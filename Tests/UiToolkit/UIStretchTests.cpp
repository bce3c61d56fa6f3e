#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/UiToolkit/UiInputTest.h"
#include "UiToolkit/UIAnchor.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UISnapshotPoint.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UIStretch.h"
#include "UiToolkit/UIViewport.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

// Stretching to a container's rectangle, the viewport fitted between two markers and the snapshot point's tag,
// on the 400 x 400 screen of the input fixture.

namespace UIStretchTestsLocal
{
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;
using UiToolkit::UIStretch;
using Style = UiToolkit::StretchStyle;

class UIStretchTest : public UiInputTest
{
protected:
    // A stretch of the style to a container widget of w x h, on an object with a widget or a plain one.
    UIStretch* Stretch(Style style, int w, int h, bool withWidget)
    {
        UiToolkit::UIWidget* reference = AddWidget("Reference", m_Panel->get_transform().Get(), w, h);
        OrrinEngine::Transform* t = AddChild("Stretched", m_Panel->get_transform().Get());
        if (withWidget)
        {
            auto* widget = t->get_gameObject()->AddComponent<UiToolkit::UIWidget>().Get();
            widget->set_width(10);
            widget->set_height(20);
        }
        UIStretch* stretch = t->get_gameObject()->AddComponent<UIStretch>().Get();
        stretch->style = style;
        stretch->container = reference->get_gameObject().Get();
        return stretch;
    }
};

// The ratio-keeping styles fill or fit the reference, height-based sizes follow the height, and a style leaves the
// axis it does not affect alone.
TEST_F(UIStretchTest, StylesSizeAfterTheReference)
{
    struct Case
    {
        Style style;
        int w, h;
        Vector2 relative;
        Vector3 scale;
    };
    const Case scaled[] = {
        {Style::FillKeepingRatio, 1000, 500, Vector2(1, 1), Vector3(1000, 1000, 1)},
        {Style::FitInternalKeepingRatio, 1000, 500, Vector2(1, 1), Vector3(500, 500, 1)},
        {Style::BasedOnHeight, 800, 600, Vector2(0.5f, 0.25f), Vector3(300, 150, 1)},
        {Style::Both, 800, 600, Vector2(0.5f, 0.5f), Vector3(400, 300, 1)},
    };
    for (const Case& c : scaled)
    {
        UIStretch* stretch = Stretch(c.style, c.w, c.h, false);
        stretch->initialSize = Vector2(100, 100);
        stretch->relativeSize = c.relative;
        Frame();
        EXPECT_EQ(stretch->get_transform()->get_localScale(), c.scale) << int(c.style);
        EXPECT_FALSE(stretch->get_enabled());
    }

    UIStretch* vertical = Stretch(Style::Vertical, 300, 200, true);
    UIStretch* horizontal = Stretch(Style::Horizontal, 300, 200, true);
    horizontal->borderPadding = Vector2(10, 10);
    Frame();
    auto* v = vertical->get_gameObject()->GetComponent<UiToolkit::UIWidget>().Get();
    auto* h = horizontal->get_gameObject()->GetComponent<UiToolkit::UIWidget>().Get();
    EXPECT_EQ(v->get_width(), 10);
    EXPECT_EQ(v->get_height(), 200);
    EXPECT_EQ(h->get_width(), 290);
    EXPECT_EQ(h->get_height(), 20);
}

// A sprite's border padding is in atlas pixels: an atlas of pixel size 2 takes it off twice.
TEST_F(UIStretchTest, SpritePaddingScalesWithTheAtlasPixelSize)
{
    auto* atlas = AddComponentOn<UiToolkit::UIAtlas>("Atlas");
    atlas->set_pixelSize(2);
    UiToolkit::UIWidget* reference = AddWidget("Reference", m_Panel->get_transform().Get(), 300, 200);
    auto* sprite = AddComponentOn<UiToolkit::UISprite>("Sprite", m_Panel->get_transform().Get());
    sprite->set_atlas(atlas);
    OrrinEngine::GameObject* go = sprite->get_gameObject().Get();
    UIStretch* stretch = go->AddComponent<UIStretch>().Get();
    stretch->style = Style::Both;
    stretch->container = reference->get_gameObject().Get();
    stretch->borderPadding = Vector2(10, 5);
    Frame();
    EXPECT_EQ(sprite->get_width(), 280);
    EXPECT_EQ(sprite->get_height(), 190);
}

// Markers at the screen's corners give the whole viewport at the full size; markers around the middle half give
// that half and half the size. A snapshot point tags its object to stay out of player builds.
TEST_F(UIStretchTest, ViewportFollowsTheMarkersAndSnapshotPointTags)
{
    auto* source = AddUICamera("UI Camera", 0)->get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
    OrrinEngine::Transform* t = AddChild("Viewport", nullptr);
    auto* cam = t->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
    cam->set_orthographic(true);
    auto* viewport = t->get_gameObject()->AddComponent<UiToolkit::UIViewport>().Get();
    viewport->sourceCamera = source;
    viewport->fullSize = 8;
    viewport->topLeft = AddChild("TopLeft", nullptr);
    viewport->bottomRight = AddChild("BottomRight", nullptr);
    struct Case
    {
        float half;
        OrrinEngine::Rect rect;
        float size;
    };
    for (const Case& c :
         {Case{200, OrrinEngine::Rect(0, 0, 1, 1), 8}, Case{100, OrrinEngine::Rect(0.25f, 0.25f, 0.5f, 0.5f), 4}})
    {
        viewport->topLeft->set_position(Vector3(-c.half, c.half, 0));
        viewport->bottomRight->set_position(Vector3(c.half, -c.half, 0));
        Frame();
        EXPECT_EQ(cam->get_rect(), c.rect) << c.half;
        EXPECT_EQ(cam->get_orthographicSize(), c.size) << c.half;
    }

    const bool registered = StringToTag("EditorOnly") == -1;
    if (registered)
        RegisterDefaultTagsAndLayers();
    auto* snapshot = AddComponentOn<UiToolkit::UISnapshotPoint>("Snapshot");
    Frame();
    EXPECT_EQ(ScriptRuntime::ToUtf8(snapshot->get_gameObject()->get_tag()), "EditorOnly");
    // The default names go again: later tests in the program build their UI without a layer named "UI".
    if (registered)
    {
        CleanupTagManagerTables();
        InitializeTagManagerTables();
    }
}

}

namespace UIStretchTestsLocal
{
// Anchors to the UI camera's pixel rectangle on a 1024 x 768 screen: the centre lands at the screen point
// (512, 384), the corners at the screen's, a pixel offset moves the point by whole pixels.
TEST_F(UIStretchTest, AnchorsPlaceOnTheCamerasPixelRectangle)
{
    SetCameraWindowRect(Rectf(0, 0, 1024, 768));
    GetScreenManager().SetScreenSize(1024, 768);
    UiToolkit::UICamera* ui = AddUICamera("Anchor Camera", 0);
    auto* camera = ui->get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
    camera->set_orthographicSize(384.0f);
    const struct
    {
        UiToolkit::AnchorSide side;
        Vector2 offset;
        float x, y;
    } cases[] = {
        {UiToolkit::AnchorSide::Center, Vector2(), 512, 384},
        {UiToolkit::AnchorSide::BottomLeft, Vector2(), 0, 0},
        {UiToolkit::AnchorSide::TopRight, Vector2(), 1024, 768},
        {UiToolkit::AnchorSide::Right, Vector2(-10, 5), 1014, 389},
    };
    for (const auto& c : cases)
    {
        auto* anchor = AddComponentOn<UiToolkit::UIAnchor>("Anchored");
        anchor->uiCamera = camera;
        anchor->side = c.side;
        anchor->pixelOffset = c.offset;
        Frame();
        const Vector3 screen = camera->WorldToScreenPoint(anchor->get_transform()->get_position());
        EXPECT_NEAR(screen.x, c.x, 1e-3f) << int(c.side);
        EXPECT_NEAR(screen.y, c.y, 1e-3f) << int(c.side);
    }
}
} // namespace UIStretchTestsLocal
