#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Platform/Host/HostFonts.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/RichText.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Tests/Support/BitmapFontSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

// The free font every test machine has (scripts/install-deps installs it).
inline const char* kTestFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kTestBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

inline std::vector<char> ReadFontFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A null device that keeps each texture's texels as the glyph cache's sub-rectangle uploads write them.
class FontTestDevice : public TextureTestDevice
{
public:
    struct Pixels
    {
        int width = 0, height = 0;
        std::vector<uint8_t> texels;
    };
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int, int x, int y, int width,
                                int height, TextureFormat, int) override
    {
        Pixels& pixels = textures[texture.m_ID];
        // The clear covers the whole texture and so gives its size.
        if (x == 0 && y == 0 && (width >= pixels.width || height >= pixels.height))
            pixels = Pixels{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
        for (int row = 0; row < height && y + row < pixels.height; ++row)
            for (int column = 0; column < width && x + column < pixels.width; ++column)
                pixels.texels[size_t(y + row) * size_t(pixels.width) + size_t(x + column)] =
                    data[size_t(row) * size_t(width) + size_t(column)];
        ++subUploads;
    }
    std::map<int, Pixels> textures;
    int subUploads = 0;
};

// Fonts on the recording device with a frame clock: a time manager whose frames the test advances, and the
// font back end started.
class FontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<TimeManager>();
        GetGraphicsCaps().maxTextureSize = 2048;
        // No system fonts unless a test lists its own: what a font draws comes from its own data.
        SetHostFontDirectories({});
        if (!FontBackend::IsInitialized())
            FontBackend::Initialize();
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        TextGeometryCache::Clear();
    }
    void TearDown() override
    {
        TextGeometryCache::Clear();
        Font::SetTextureRebuiltObserver(nullptr);
        ResetHostFontDirectories();
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroyObjectNow(*it);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(m_Time);
    }

    void NextFrame() { m_Time->Update(); }
    int Frame() const { return m_Time->GetFrameCount(); }

    template <class T>
    T* Make()
    {
        T* object = CreateObjectFromCode<T>();
        object->Reset();
        m_Made.push_back(object);
        return object;
    }

    // A dynamic font over a font file, with its texture, loaded as from data.
    Font* MakeDynamicFont(const char* path = kTestFontPath, int size = 16)
    {
        Font* font = Make<Font>();
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(size);
        font->SetLineSpacing(float(size) * 1.2f);
        font->SetAscent(float(size) * 0.9f);
        font->GetFontDataForWrite() = ReadFontFile(path);
        font->SetTexture(Make<Texture2D>());
        font->AwakeFromLoad(kDidLoadFromDisk);
        return font;
    }

    // A bitmap font of fixed metrics: letters and digits 10 wide, 'i' 4 and the space 5, lines 12 high.
    Font* MakeBitmapFont()
    {
        Font* font = MakeFixedBitmapFont();
        m_Made.push_back(font);
        return font;
    }

    FontTestDevice device;
    LogCapture log;

private:
    std::vector<Object*> m_Made;
    TimeManager* m_Time = nullptr;
};
