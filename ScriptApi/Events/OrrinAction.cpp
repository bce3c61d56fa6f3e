#include "ScriptApi/Events/OrrinAction.h"

#include "Platform/ScriptRuntime/GenericClass.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::Events
{
ScriptRuntime::Class* DeclareEngineDelegateClass(const char* nameSpace, const char* name,
                                                 std::vector<ScriptRuntime::Class*> arguments,
                                                 void (*define)(ScriptRuntime::Class*))
{
    using namespace ScriptRuntime;
    ClassDeclaration declaration;
    declaration.nameSpace = nameSpace;
    declaration.name = name;
    declaration.image = &GetScriptImage;
    declaration.parent = System::MulticastDelegate::GetScriptClass();
    declaration.flags = kTypePublic | kTypeSealed | kTypeSerializable;
    declaration.traits = kClassDelegate;
    declaration.instanceSize = int32_t(sizeof(System::MulticastDelegate));
    declaration.define = define;
    if (arguments.empty())
        return DeclareClass(declaration);
    return DeclareGenericInstance(declaration, std::move(arguments));
}
} // namespace OrrinEngine::Events
