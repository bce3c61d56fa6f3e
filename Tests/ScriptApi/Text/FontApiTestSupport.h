/*
 * Sets up a native dynamic font with its texture and time manager, and offers it to tests both as
 * the native object and as its script wrapper. Derived fixtures call this SetUp before using
 * either one, and this TearDown last.
 */
#pragma once

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/FontBindings.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Text/Font.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

// Script code over a dynamic font of the machine's DejaVu Sans, with the script manager that gives engine objects
// their wrappers and the font and text bindings registered.
class FontApiTestBase : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterFontBindings();
        EnsureEngineClassesRegistered();
        // The backend is shared by the whole process and stays up between tests, so only the first
        // one initializes it.
        if (!FontBackend::IsInitialized())
            FontBackend::Initialize();
        GetGraphicsCaps().maxTextureSize = 2048;
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        m_Texture = CreateObjectFromCode<Texture2D>();
        m_Font = MakeDejaVuDynamicFont(m_Texture, 16, 19, 15);
        font = reinterpret_cast<OrrinEngine::Font*>(GetOrCreateScriptingWrapper(m_Font));
    }
    void TearDown() override
    {
        // Cached geometry is dropped while the font it was laid out with still exists.
        TextGeometryCache::Clear();
        DestroyObjectNow(m_Font);
        DestroyObjectNow(m_Texture);
        // The slot is emptied first so that it does not point at a destroyed manager.
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(m_Time);
        CoreApiTest::TearDown();
    }

    TextureTestDevice device;
    OrrinEngine::Font* font = nullptr;
    Font* m_Font = nullptr;

private:
    Texture2D* m_Texture = nullptr;
    TimeManager* m_Time = nullptr;
};
