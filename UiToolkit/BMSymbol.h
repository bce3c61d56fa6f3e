#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Maths/Rect.h"

#include <cstdint>

namespace System
{
class String;
}

// A character sequence (an emoticon code, say) that text draws as an atlas sprite in place of its characters.
// The sprite's metrics are resolved once and cached until the symbol is marked changed.

namespace UiToolkit
{

class UIAtlas;
class UISpriteData;

class BMSymbol : public System::Object
{
    SCRIPT_CLASS(BMSymbol)
public:
    BMSymbol() {}

    int32_t get_length();
    int32_t get_offsetX() { return mOffsetX; }
    int32_t get_offsetY() { return mOffsetY; }
    int32_t get_width() { return mWidth; }
    int32_t get_height() { return mHeight; }
    int32_t get_advance() { return mAdvance; }
    OrrinEngine::Rect get_uvRect() { return mUV; }
    void MarkAsChanged() { mIsValid = false; }
    // True when the symbol can be drawn from the atlas; a missing sprite is looked for again next time.
    bool Validate(UIAtlas* atlas);

    System::String* sequence = nullptr;
    System::String* spriteName = nullptr;
    UISpriteData* mSprite = nullptr;
    bool mIsValid = false;
    int32_t mLength = 0;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mAdvance = 0;
    OrrinEngine::Rect mUV;
};

}
