/*
 * Writes and copies the plain numbers that describe an atlas sprite. Each setter replaces one
 * whole group of values as given, without clamping, and both copy methods go through those
 * setters. CopyFrom takes the name, rectangle, border and padding, while CopyBorderFrom leaves all
 * but the border as it was.
 */
#include "UiToolkit/UISpriteData.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

UISpriteData::UISpriteData() : name(ScriptRuntime::Literal<"Sprite">())
{
}

void UISpriteData::SetRect(int32_t rx, int32_t ry, int32_t rw, int32_t rh)
{
    x = rx;
    y = ry;
    width = rw;
    height = rh;
}

// The arguments run left, bottom, right, top, but the fields are declared left, right, top,
// bottom, so passing values in field order would mix up three of the edges.
void UISpriteData::SetPadding(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
    paddingTop = top;
}

void UISpriteData::SetBorder(int32_t left, int32_t bottom, int32_t right, int32_t top)
{
    borderLeft = left;
    borderBottom = bottom;
    borderRight = right;
    borderTop = top;
}

void UISpriteData::CopyFrom(UISpriteData* sd)
{
    // The check comes before the first write, so a null source cannot leave this sprite half
    // copied.
    ScriptRuntime::NullCheck(sd);
    name = sd->name;
    SetRect(sd->x, sd->y, sd->width, sd->height);
    CopyBorderFrom(sd);
    SetPadding(sd->paddingLeft, sd->paddingBottom, sd->paddingRight, sd->paddingTop);
}

void UISpriteData::CopyBorderFrom(UISpriteData* sd)
{
    ScriptRuntime::NullCheck(sd);
    SetBorder(sd->borderLeft, sd->borderBottom, sd->borderRight, sd->borderTop);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UISpriteData, System::Object, "", "UISpriteData", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(borderLeft);
    SCRIPT_FIELD(borderRight);
    SCRIPT_FIELD(borderTop);
    SCRIPT_FIELD(borderBottom);
    SCRIPT_FIELD(paddingLeft);
    SCRIPT_FIELD(paddingRight);
    SCRIPT_FIELD(paddingTop);
    SCRIPT_FIELD(paddingBottom);
    SCRIPT_METHOD(get_hasBorder);
    SCRIPT_METHOD(get_hasPadding);
    SCRIPT_METHOD(SetRect);
    SCRIPT_METHOD(SetPadding);
    SCRIPT_METHOD(SetBorder);
    SCRIPT_METHOD(CopyFrom);
    SCRIPT_METHOD(CopyBorderFrom);
}
