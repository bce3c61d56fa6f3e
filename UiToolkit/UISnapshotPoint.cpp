/*
 * Tags the object on start and registers the snapshot settings, with their public names, as script
 * fields.
 */
#include "UiToolkit/UISnapshotPoint.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Texture.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

void UISnapshotPoint::Start()
{
    System::String* editorOnly = ScriptRuntime::Literal<"EditorOnly">();
    // The tag is written only when it differs, so an object that was already tagged in the scene
    // is left untouched.
    if (!System::String::op_Equality(get_tag(), editorOnly))
        set_tag(editorOnly);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UISnapshotPoint, OrrinEngine::ScriptBehaviour, "", "UISnapshotPoint",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(isOrthographic);
    SCRIPT_FIELD(nearClip);
    SCRIPT_FIELD(farClip);
    SCRIPT_FIELD(fieldOfView);
    SCRIPT_FIELD(orthoSize);
    SCRIPT_FIELD(thumbnail);
    SCRIPT_METHOD(Start, kMethodPrivate);
}
