/*
 * Hands out asset tokens by path from per-theme pool groups, guided by a stack of theme contexts.
 * CreatePoolGroup fills themedPools, and a take walks the themes of the top context from last to
 * first until a group knows the path. A context has to be pushed before TryTake or Take, while
 * TryTakeWithContext is given its own. The public TryTake, Take and get_currentContext dispatch
 * virtually to their Base bodies. Instance counts are brought up to date by a walk that can spread
 * over several frames.
 */
#include "Game/Track/Pools/ThemePoolGroup.h"

#include "Game/GameImage.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Shared/GameLog.h"
#include "Game/Track/Pools/AssetPool.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/TrackAssetPoolGroup.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Queue.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

namespace Game
{

using System::String;
using ThemeContextStack = System::Collections::Generic::Stack<Context*>;

ThemePoolGroup::ThemePoolGroup()
    : themedPools(ScriptRuntime::New<ThemedPools>()), contextStack(ScriptRuntime::New<ThemeContextStack>())
{
}

// Goes through the virtual slot, so an override also decides the context that BaseTryTake searches
// and that the errors of BaseTake print.
Context* ThemePoolGroup::get_currentContext()
{
    return ScriptRuntime::CallVirtual<&ThemePoolGroup::BaseCurrentContext>(this);
}

Context* ThemePoolGroup::BaseCurrentContext()
{
    return contextStack->Peek();
}

// Makes state the context for later takes until the matching pop, which brings back the one below
// it.
void ThemePoolGroup::PushThemeContext(Context* state)
{
    contextStack->Push(state);
}

void ThemePoolGroup::PopThemeContext()
{
    contextStack->Pop();
}

int32_t ThemePoolGroup::get_stateStackCount()
{
    return contextStack->get_Count();
}

int32_t ThemePoolGroup::get_themedPoolCount()
{
    return themedPools->get_Count();
}

bool ThemePoolGroup::TryGetAssetPoolGroup(String* pTheme, TrackAssetPoolGroup*& pPool)
{
    return themedPools->TryGetValue(pTheme, pPool);
}

// The group becomes reachable for takes, resets and updates through the themedPools entry. Each
// theme that a take's search can reach needs its group made first, since TryTakeWithContext raises
// on a missing one.
TrackAssetPoolGroup* ThemePoolGroup::CreatePoolGroup(String* theme)
{
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(String::Concat(ScriptRuntime::Literal<"PoolGroup:">(), theme));
    ScriptRuntime::Ref<TrackAssetPoolGroup> group = gameObject->AddComponent<TrackAssetPoolGroup>();
    gameObject->get_transform()->SetParent(get_transform().Get(), true);
    themedPools->Add(theme, group.Get());
    return group.Get();
}

// Only the targets drop to zero here; the instances stay until a later UpdatePoolInstanceCounts
// whose update type includes Destroy.
void ThemePoolGroup::ResetAllTargetInstances()
{
    themedPools->ForEach([](String*, TrackAssetPoolGroup* group) { group->ResetAllTargetInstances(); });
}

ScriptRuntime::Enumerator ThemePoolGroup::UpdatePoolInstanceCounts(UpdateType pUpdateType, YieldTimer* pYieldTimer,
                                                                   ProgressReport* pOnProgressReport)
{
    ScriptRuntime::Ref<YieldTimer> timer(pYieldTimer);
    // The groups are copied out because the walk can pause between frames, and a group created
    // meanwhile must not disturb an iteration over the dictionary. Such a group is not part of
    // this walk.
    auto* groups = ScriptRuntime::ArrayOf<TrackAssetPoolGroup*>::New(themedPools->get_Count());
    themedPools->get_Values()->CopyTo(groups, 0);
    for (int32_t i = 0; i < groups->get_Length(); ++i)
    {
        ProgressReport* report = nullptr;
        if (pOnProgressReport != nullptr)
        {
            ThemePoolGroup* self = this;
            const float done = float(i);
            // Each group fills an equal share of the whole: with 4 groups, the second (done = 1)
            // at 0.5 reports (0.5 + 1) / 4 = 0.375. The delegate is made only when someone
            // listens, and the inner walk accepts null.
            report = ProgressReport::FromLambda([self, done, pOnProgressReport](float progress) {
                pOnProgressReport->Invoke((progress + done) / float(self->get_themedPoolCount()));
            });
        }
        System::Collections::IEnumerator* inner =
            (*groups)[i]->UpdateInstanceCounts(pUpdateType, timer.Get(), report).GetEnumerator();
        // The inner walk yields when the shared timer says so; this one passes that on only when the timer
        // still asks, never the inner values themselves.
        while (inner->MoveNext())
            if (timer->ShouldYield())
            {
                co_yield nullptr;
                timer->ResumedFromYield();
            }
    }
}

// Three outcomes: true with a token, true with null when the pool is exhausted, and false when no
// theme of the context pools the path. BaseTake relies on the difference for its messages.
bool ThemePoolGroup::TryTakeWithContext(String* pAssetPath, Context* state, AssetToken*& pAssetToken)
{
    pAssetToken = nullptr;
    ScriptRuntime::Ref<Context> context(state);
    AssetPool* found = nullptr;
    // The last theme is the most specific, so its pool wins. For a context of "Core" then "Snow",
    // a path pooled under "Snow" ends the loop before "Core" is looked at.
    for (int32_t i = context->get_count() - 1; i >= 0 && found == nullptr; --i)
    {
        TrackAssetPoolGroup* group = nullptr;
        // A theme without a group raises as soon as the search reaches it, even if an earlier
        // theme of the context pools the path. The message lists the themes that do have groups.
        if (!themedPools->TryGetValue(context->get_Item(i), group))
        {
            std::string built;
            themedPools->ForEach([&](String* theme, TrackAssetPoolGroup*) { built += TrackText(theme) + ", "; });
            const std::string message = "Fatal error; Asset:" + TrackText(pAssetPath) + " requested of theme:" +
                                        TrackText(context->ContextText()) +
                                        " but this theme context doesn't exist in the built ThemePoolGroups:" + built;
            ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(String::New(message)));
        }
        group->TryGetAssetPool(pAssetPath, found);
    }
    if (found == nullptr)
        return false;
    // An exhausted pool does not send the search on to a more general theme; the token stays null
    // and the result is still true.
    if (found->get_freeInstances() > 0)
        pAssetToken = found->Take();
    return true;
}

bool ThemePoolGroup::TryTake(String* pAssetPath, AssetToken*& pAssetToken)
{
    return ScriptRuntime::CallVirtual<&ThemePoolGroup::BaseTryTake>(this, pAssetPath, pAssetToken);
}

bool ThemePoolGroup::BaseTryTake(String* pAssetPath, AssetToken*& pAssetToken)
{
    return TryTakeWithContext(pAssetPath, get_currentContext(), pAssetToken);
}

void ThemePoolGroup::Take(String* pAssetPath, AssetToken*& pAssetToken)
{
    ScriptRuntime::CallVirtual<&ThemePoolGroup::BaseTake>(this, pAssetPath, pAssetToken);
}

void ThemePoolGroup::BaseTake(String* pAssetPath, AssetToken*& pAssetToken)
{
    // Cleared first, so each path that only logs an error leaves the caller with null instead of
    // an old token.
    pAssetToken = nullptr;
    if (String::IsNullOrEmpty(pAssetPath))
    {
        GameLogError("[TrackBuilder] ThemePoolGroup.Take: Expected non-null AssetPath to Take", this);
        return;
    }
    // Calls the dispatching TryTake and not BaseTryTake, so an override of TryTake also serves
    // Take.
    if (TryTake(pAssetPath, pAssetToken))
    {
        // The path is pooled but nothing is free, which is a matter of pool size or of tokens not
        // returned; the error at the end means that no pool was built for the path.
        if (pAssetToken == nullptr)
            GameLogError("[TrackBuilder] ThemePoolGroup: Asset Pool exhausted for Asset:" + TrackText(pAssetPath) +
                             " in theme: " + TrackText(get_currentContext()->ContextText()) +
                             " You need to increase pool sizes, or check assets are being returned",
                         this);
        return;
    }
    GameLogError("[TrackBuilder] ThemePoolGroup: Expected: " + TrackText(pAssetPath) +
                     " to be built. Current context:" + TrackText(get_currentContext()->ContextText()),
                 this);
}

}

SCRIPT_DEFINE_CLASS(Game::ThemePoolGroup, OrrinEngine::ScriptBehaviour, "", "ThemePoolGroup", Game::GetScriptImage)
{
    using Self = Game::ThemePoolGroup;
    builder.Implements<Game::IThemedAssetPool>();
    SCRIPT_FIELD(themedPools, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(contextStack, ScriptRuntime::kFieldPrivate);
    // The Base bodies are registered under the public names, the slots that the CallVirtual
    // wrappers dispatch to. Calling a Base method directly skips an override.
    builder.Virtual<&Self::BaseTryTake>("TryTake");
    builder.Virtual<&Self::BaseTake>("Take");
    builder.Virtual<&Self::BaseCurrentContext>("get_currentContext");
    SCRIPT_METHOD(PushThemeContext);
    SCRIPT_METHOD(PopThemeContext);
    SCRIPT_METHOD(get_stateStackCount);
    SCRIPT_METHOD(get_themedPoolCount);
    SCRIPT_METHOD(GetThemedPoolEnumerator);
    SCRIPT_METHOD(TryGetAssetPoolGroup);
    SCRIPT_METHOD(CreatePoolGroup);
    SCRIPT_METHOD(ResetAllTargetInstances);
    SCRIPT_METHOD(UpdatePoolInstanceCounts);
    SCRIPT_METHOD(TryTakeWithContext);
}
