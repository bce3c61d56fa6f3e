/*
 * Requests the runtime classes of six localisation types in one call and discards the results, so
 * the call matters for what requesting a class does.
 */
#include "Game/MetaGame/MetaGameClasses.h"

#include "Game/MetaGame/Localisation.h"
#include "Game/MetaGame/LocalisationEnum.h"
#include "Platform/ScriptRuntime/ClassOf.h"

namespace Game
{

void DeclareMetaGameClasses()
{
    ScriptRuntime::ClassOf<LanguageEnum>();
    ScriptRuntime::ClassOf<LocalisationEnum>();
    ScriptRuntime::ClassOf<FontLanguageOverride>();
    ScriptRuntime::ClassOf<LocalisationManager>();
    ScriptRuntime::ClassOf<UILocalisation>();
    ScriptRuntime::ClassOf<UILocalisationAttribute>();
}

}
