#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System
{
class String;
}

// One sprite of an atlas: its rectangle in the atlas texture in pixels (y counted from the top), the widths of
// the fixed edges of a nine-slice, and the empty margins that count toward its size but are not drawn.

namespace UiToolkit
{

class UISpriteData : public System::Object
{
    SCRIPT_CLASS(UISpriteData)
public:
    UISpriteData();

    bool get_hasBorder() { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
    bool get_hasPadding() { return (paddingLeft | paddingRight | paddingTop | paddingBottom) != 0; }
    void SetRect(int32_t x, int32_t y, int32_t width, int32_t height);
    // Left, bottom, right, top.
    void SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top);
    void SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top);
    void CopyFrom(UISpriteData* sd);
    void CopyBorderFrom(UISpriteData* sd);

    System::String* name = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t borderLeft = 0;
    int32_t borderRight = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;
    int32_t paddingLeft = 0;
    int32_t paddingRight = 0;
    int32_t paddingTop = 0;
    int32_t paddingBottom = 0;
};

}
