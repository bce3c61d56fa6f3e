#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Graphics/Texture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

// Textures on a recording device with fresh capabilities and global texture state; the textures a test makes
// are destroyed after it.
class TextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        Texture::ResetGlobalTextureState();
    }
    void TearDown() override
    {
        for (Object* object : m_Made)
            DestroyObjectNow(object);
        Texture::ResetGlobalTextureState();
    }

    template <class T>
    T* Make()
    {
        T* object = CreateObjectFromCode<T>();
        object->Reset();
        m_Made.push_back(object);
        return object;
    }
    // The test no longer owns it (it destroyed it itself).
    void Forget(Object* object) { m_Made.erase(std::remove(m_Made.begin(), m_Made.end(), object), m_Made.end()); }

    TextureTestDevice device;
    LogCapture log;

private:
    std::vector<Object*> m_Made;
};
