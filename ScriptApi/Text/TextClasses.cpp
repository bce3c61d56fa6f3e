/*
 * Runs ClassOf over the font and text generator types and discards the results, so the calls
 * matter only for the registration they cause. Enums and structs come ahead of the classes whose
 * methods use them.
 */
#include "ScriptApi/Text/TextClasses.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Text/Font.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace OrrinEngine
{

void DeclareTextClasses()
{
    ScriptRuntime::ClassOf<FontStyle>();
    ScriptRuntime::ClassOf<CharacterInfo>();
    ScriptRuntime::ClassOf<FontTextureRebuildCallback>();
    ScriptRuntime::ClassOf<Font>();
    ScriptRuntime::ClassOf<TextAnchor>();
    ScriptRuntime::ClassOf<TextAlignment>();
    ScriptRuntime::ClassOf<VerticalWrapMode>();
    ScriptRuntime::ClassOf<HorizontalWrapMode>();
    ScriptRuntime::ClassOf<UIVertex>();
    ScriptRuntime::ClassOf<UICharInfo>();
    ScriptRuntime::ClassOf<UILineInfo>();
    ScriptRuntime::ClassOf<TextGenerator>();
}

}
