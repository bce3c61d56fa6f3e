/*
 * Lets scripts set a text mesh's text: the script string becomes UTF-8 and goes to SetText, while
 * a script object without a native one throws.
 */
#include "Runtime/TextMesh/TextMeshBindings.h"

#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/TextMesh/TextMesh.h"

namespace
{
void TextMesh_set_text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    ScriptingObjectToNativeOrThrow<TextMesh>(self)->SetText(ScriptingStringToUTF8(text));
}
} // namespace

void RegisterTextMeshBindings()
{
    REGISTER_BINDING("TextMesh", "set_text", TextMesh_set_text);
}
