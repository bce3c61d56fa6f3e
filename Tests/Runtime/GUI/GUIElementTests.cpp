#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Tests/Runtime/GUI/GUITestFixture.h"
#include "Tests/Support/BitmapFontSupport.h"

using Orrin::GameObject;

namespace
{
// A scene on the null device with a 200 x 100 window and a camera that carries a GUI layer.
class GUIElementTest : public GUIDrawingTest
{
protected:
    void SetUp() override
    {
        GUIDrawingTest::SetUp();
        GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Camera::InitializeClass();
        ResolveClassMessageHandlers();
        GUILayer::InitializeClass();
        SetCameraWindowRect(Rectf(0, 0, 200, 100));
        GameObject* cameraObject = MakeObject("camera", Vector3f(0, 0, -10));
        camera = static_cast<Camera*>(AddComponentToGameObject(cameraObject, Camera::kClassID));
        layer = static_cast<GUILayer*>(AddComponentToGameObject(cameraObject, GUILayer::kClassID));
        camera->SetCullingMask(0xFFFFFFFFu);
    }
    void TearDown() override
    {
        {
            LogCapture quiet;
            for (GameObject* g : m_Made)
                DestroyObjectImmediately(g);
        }
        TextGeometryCache::Clear();
        if (m_Font != nullptr)
            DestroyObjectImmediately(m_Font);
        ResetGUITextDefaultFont();
        GUILayer::CleanupClass();
        ClearCameraWindowRect();
        DestroyBehaviourManagers();
        GameObject::CleanupClass();
        GUIDrawingTest::TearDown();
    }

    GameObject* MakeObject(const char* name, const Vector3f& position, const Vector3f& scale = Vector3f(1, 1, 1))
    {
        GameObject* g = CreateGameObjectWithTransform(name);
        g->GetTransformComponent()->SetLocalPosition(position);
        g->GetTransformComponent()->SetLocalScale(scale);
        m_Made.push_back(g);
        return g;
    }
    // A texture element centred at (x, y) of the viewport with a fixed pixel size and depth z.
    GUITexture* MakeImage(float x, float y, float z, float width, float height, ColorRGBA32 tag = {},
                          int objectLayer = 0)
    {
        GameObject* g = MakeObject("image", Vector3f(x, y, z), Vector3f(0, 0, 1));
        g->SetLayer(uint32_t(objectLayer));
        GUITexture* image = static_cast<GUITexture*>(AddComponentToGameObject(g, GUITexture::kClassID));
        image->SetPixelInset(Rectf(-width / 2, -height / 2, width, height));
        image->SetColor(ConvertToColorRGBAf(tag));
        image->SetTexture(m_Texture != nullptr ? m_Texture : (m_Texture = MakeTexture(16, 16)));
        return image;
    }
    GUIText* MakeText(const char* text, float x, float y)
    {
        if (m_Font == nullptr)
        {
            m_Font = MakeFixedBitmapFont();
            m_Font->SetMaterial(MakeMaterial(guiShader));
        }
        GameObject* g = MakeObject("text", Vector3f(x, y, 0));
        GUIText* element = static_cast<GUIText*>(AddComponentToGameObject(g, GUIText::kClassID));
        element->SetText(text);
        element->SetFont(m_Font);
        return element;
    }

    Camera* camera = nullptr;
    GUILayer* layer = nullptr;

private:
    std::vector<GameObject*> m_Made;
    Texture2D* m_Texture = nullptr;
    Font* m_Font = nullptr;
};

std::string NameOf(GUIElement* element)
{
    return element != nullptr ? element->GetGameObject().GetName() : "none";
}
} // namespace

// Which element a screen point hits: the largest depth, of equal depths the smaller instance ID; elements on layer 2
// are passed over; a rectangle holds its left and bottom edges but not its right and top ones; a point at the
// viewport's right edge hits nothing.
TEST_F(GUIElementTest, HitTestTable)
{
    GUITexture* first = MakeImage(0.25f, 0.5f, 1, 20, 20);  // (40, 40) to (60, 60)
    GUITexture* second = MakeImage(0.25f, 0.5f, 1, 20, 20); // the same, a larger instance ID
    GUITexture* nearer = MakeImage(0.25f, 0.5f, 2, 10, 10); // (45, 45) to (55, 55)
    GUITexture* ignored = MakeImage(0.75f, 0.5f, 5, 20, 20, {}, 2);
    GUITexture* behind = MakeImage(0.75f, 0.5f, 0, 20, 20); // (140, 40) to (160, 60)
    // Objects made from code count their instance IDs down.
    if (second->GetInstanceID() < first->GetInstanceID())
        std::swap(first, second);
    first->GetGameObject().SetName("first");
    second->GetGameObject().SetName("second");
    nearer->GetGameObject().SetName("nearer");
    ignored->GetGameObject().SetName("ignored");
    behind->GetGameObject().SetName("behind");
    layer->Render();

    const struct
    {
        float x, y;
        const char* hit;
    } cases[] = {
        {41, 41, "first"},  {40, 40, "first"}, {59.9f, 59.9f, "first"}, {60, 50, "none"},  {50, 60, "none"},
        {47, 47, "nearer"}, {45, 45, "nearer"}, {150, 50, "behind"},     {200, 50, "none"}, {199.9f, 50, "none"},
        {10, 10, "none"},   {-1, 50, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameOf(layer->HitTest(c.x, c.y)), c.hit) << "at (" << c.x << ", " << c.y << ")";
}

// Additions and removals wait for the next layer render: an element enabled since then is not hit yet, one
// enabled and disabled again never enters the set, and one disabled and enabled again stays in it.
TEST_F(GUIElementTest, RegistryChangesWaitForTheNextRender)
{
    GUITexture* kept = MakeImage(0.25f, 0.5f, 0, 20, 20);
    layer->Render();
    GUITexture* late = MakeImage(0.75f, 0.5f, 0, 20, 20);
    EXPECT_EQ(layer->HitTest(150, 50), nullptr);
    EXPECT_EQ(GUIElementRegistry::GetPendingChangeCount(), 1u);

    kept->SetEnabled(false);
    kept->SetEnabled(true);
    GUITexture* flicker = MakeImage(0.5f, 0.5f, 0, 4, 4);
    flicker->SetEnabled(false);
    layer->Render();
    EXPECT_EQ(GUIElementRegistry::GetPendingChangeCount(), 0u);
    EXPECT_EQ(layer->HitTest(150, 50), late);
    EXPECT_EQ(layer->HitTest(50, 50), kept);
    EXPECT_EQ(GUIElementRegistry::GetElements().count(flicker->GetInstanceID()), 0u);

    late->SetEnabled(false);
    EXPECT_EQ(layer->HitTest(150, 50), late);
    layer->Render();
    EXPECT_EQ(layer->HitTest(150, 50), nullptr);
}

// Elements draw from the smallest local z to the largest; the camera's culling mask decides which layers draw,
// and layer 2, which is never hit, is still drawn.
TEST_F(GUIElementTest, DrawsInDepthOrderByCullingMask)
{
    MakeImage(0.5f, 0.5f, 3, 8, 8, ColorRGBA32(30, 0, 0, 255));
    MakeImage(0.5f, 0.5f, -1, 8, 8, ColorRGBA32(10, 0, 0, 255));
    MakeImage(0.5f, 0.5f, 2, 8, 8, ColorRGBA32(20, 0, 0, 255), 2);
    MakeImage(0.5f, 0.5f, 0, 8, 8, ColorRGBA32(99, 0, 0, 255), 5);
    MakeImage(0.5f, 0.5f, 1, 8, 8, ColorRGBA32(15, 0, 0, 255));
    camera->SetCullingMask(0xFFFFFFFFu & ~(1u << 5));
    vbo().drawnColors.clear();
    layer->Render();
    std::vector<int> order;
    for (const ColorRGBA32& c : vbo().drawnColors)
        order.push_back(c.r);
    EXPECT_EQ(order, (std::vector<int>{10, 15, 20, 30}));
}

// A camera whose game object's GUI layer is disabled draws no elements through the camera's hook.
TEST_F(GUIElementTest, CameraHookNeedsAnEnabledLayer)
{
    MakeImage(0.5f, 0.5f, 0, 8, 8);
    RenderCameraGUILayer(*camera);
    EXPECT_EQ(CountDraws(), 1);
    layer->SetEnabled(false);
    RenderCameraGUILayer(*camera);
    EXPECT_EQ(CountDraws(), 1);
}

// The transform's x and y place the centre, its scale the size in viewport units, and the inset adds pixels;
// borders keep their texel size at the corners and map to the texture's coordinates inside.
TEST_F(GUIElementTest, TextureRectangleAndBorders)
{
    GUITexture* image = MakeImage(0.5f, 0.5f, 0, 64, 64);
    image->SetTexture(MakeTexture(64, 64));
    image->SetBorders(10, 10, 10, 10);
    const Rectf rect = image->GetScreenRect(camera->GetPixelRect(true));
    EXPECT_EQ(rect, Rectf(68, 18, 64, 64));
    GUITexture* scaled = MakeImage(0.5f, 0.25f, 0, 0, 0);
    scaled->GetGameObject().GetTransformComponent()->SetLocalScale(Vector3f(0.5f, 0.5f, 1));
    scaled->SetPixelInset(Rectf(1, 2, 3, 4));
    EXPECT_EQ(scaled->GetScreenRect(Rectf(0, 0, 200, 100)), Rectf(51, 2, 103, 54));

    image->Draw(camera->GetPixelRect(true));
    const std::vector<GUITextureVertex> v = DrawnVertices();
    ASSERT_EQ(v.size(), 16u);
    const float xs[4] = {68, 78, 122, 132};
    const float us[4] = {0, 10.0f / 64, 54.0f / 64, 1};
    const float ys[4] = {18, 28, 72, 82};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const GUITextureVertex& vertex = v[size_t(row * 4 + column)];
            EXPECT_EQ(vertex.x, xs[column]);
            EXPECT_EQ(vertex.y, ys[row]);
            EXPECT_FLOAT_EQ(vertex.u, us[column]);
            EXPECT_FLOAT_EQ(vertex.v, us[row]);
            EXPECT_EQ(vertex.color, ColorRGBA32(0, 0, 0, 0));
        }
    EXPECT_FALSE(vbo().IsChunkLent());
}

// The element's sheet maps 0 to 1 onto a padded texture's own texels and otherwise uses the unit scale, whatever
// the texture's own coordinate scale; a texture that resolves to none keeps the sheet it had.
TEST_F(GUIElementTest, TextureSheetScale)
{
    GetGraphicsCaps().npotSupport = kNPOTNone;
    GUITexture* image = MakeImage(0.5f, 0.5f, 0, 8, 8);
    const int mainTex = FastPropertyName("_MainTex").index;
    auto scale = [&] {
        const Tintora::TextureEntry* entry = image->GetPropertySheet()->FindTextureEntry(mainTex);
        return Vector2f(entry->scaleOffset->x, entry->scaleOffset->y);
    };
    image->SetTexture(MakeTexture(100, 50));
    EXPECT_FLOAT_EQ(scale().x, 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(scale().y, 50.0f / 64.0f);
    Texture2D* exact = MakeTexture(128, 64);
    exact->SetUVScale(0.5f, 0.25f);
    image->SetTexture(exact);
    EXPECT_FLOAT_EQ(scale().x, 1.0f);
    EXPECT_FLOAT_EQ(scale().y, 1.0f);
    Tintora::PropertySheet* sheet = image->GetPropertySheet();
    image->SetTexture(nullptr);
    EXPECT_EQ(image->GetPropertySheet(), sheet);
    image->Draw(Rectf(0, 0, 200, 100));
    EXPECT_EQ(CountDraws(), 0);
}

// Pixel-correct text: its screen rect places it by the window's size and without the alignment shift, while it
// is drawn by the rendering camera's pixel size with the shift; with a camera over half the window they differ.
TEST_F(GUIElementTest, TextRectUsesWindowDrawUsesCamera)
{
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    GUIText* text = MakeText("AB", 0.5f, 0.5f);
    text->SetAlignment(kCenter);
    text->SetPixelOffset(Vector2f(2, 0));
    const Rectf rect = text->GetScreenRect(camera->GetPixelRect(true));
    // 20 wide and one 12-pixel line, from (floor(200 * 0.5 + 2 + 0.5), floor(100 * 0.5 + 0.5)) downwards.
    EXPECT_EQ(rect, Rectf(102, 38, 20, 12));

    Matrix4x4f drawnView;
    vbo().drawnColors.clear();
    device.ClearCalls();
    text->Draw(camera->GetPixelRect(true));
    ASSERT_EQ(CountDraws(), 1);
    drawnView = vbo().lastView;
    // (floor(100 * 0.5 + 2 + 0.5) + 10, 50): the camera's 100 pixels and half the block width.
    EXPECT_FLOAT_EQ(drawnView.Get(0, 3), 62.0f);
    EXPECT_FLOAT_EQ(drawnView.Get(1, 3), 50.0f);
    EXPECT_FLOAT_EQ(drawnView.Get(1, 1), -1.0f);
}

// An empty text neither draws nor covers anything; a font without a material of its own draws with the one set on
// the element, and no font at all with no built-in font is reported on every use.
TEST_F(GUIElementTest, TextFontAndMaterialFallbacks)
{
    GUIText* text = MakeText("", 0.5f, 0.5f);
    EXPECT_EQ(text->GetScreenRect(Rectf(0, 0, 200, 100)), Rectf(0, 0, 0, 0));
    text->Draw(Rectf(0, 0, 200, 100));
    EXPECT_EQ(CountDraws(), 0);

    text->SetText("A");
    Orrin::Material* own = MakeMaterial(guiShader);
    text->SetMaterial(own);
    GUIText::FontAndMaterial fm = text->GetFontAndMaterial();
    EXPECT_EQ(fm.material, own);
    text->SetMaterial(nullptr);
    fm = text->GetFontAndMaterial();
    EXPECT_NE(fm.material, nullptr);
    EXPECT_NE(fm.material, own);

    text->SetFont(nullptr);
    log.Clear();
    fm = text->GetFontAndMaterial();
    EXPECT_EQ(fm.font, nullptr);
    EXPECT_EQ(fm.material, nullptr);
    text->Draw(Rectf(0, 0, 200, 100));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Couldn't load default font!", "Couldn't load default font!"}));
}
