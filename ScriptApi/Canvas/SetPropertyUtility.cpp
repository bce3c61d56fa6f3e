/*
 * Registers the helper as a static class, abstract and sealed, with SetColor alone; the template
 * setters have no single function to register.
 */
#include "ScriptApi/Canvas/SetPropertyUtility.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/OrrinEngineImage.h"

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::SetPropertyUtility, System::Object, "OrrinEngine.UI", "SetPropertyUtility",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    builder.Method<&OrrinEngine::UI::SetPropertyUtility::SetColor>("SetColor");
}
