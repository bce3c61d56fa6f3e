/*
 * Shows localised hints while the loading bar fills. OnEnable counts the hints that exist and lays
 * their numbers in a shuffled array; each Update then reads the bar, asks HintIndexFor which slot
 * of that array the progress falls in, and writes the text to the label. Enabling has to come
 * first, since until then there is no order to pick from and no hint is chosen.
 */
#include "Game/Screens/LoadingPage.h"

#include "Game/GameImage.h"
#include "Game/Shared/Localisation.h"
#include "Game/Screens/UI.h"
#include "ScriptApi/Core/GameObject.h"
#include "Game/Shared/Extensions/CollectionExtensions.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIProgressBar.h"

#include <string>

namespace Game
{

using ScriptRuntime::Literal;
using System::String;

namespace
{
constexpr int32_t kLoadingPageHintSearchLimit = 99;
}

String* LoadingPage::HintId(int32_t n)
{
    return String::New("Hint_" + std::to_string(n));
}

void LoadingPage::OnEnable()
{
    UIScreen::OnEnable();
    LocalisationManager* texts = LocalisationManager::get_Instance();
    int32_t n = 0;
    // n ends as the first number without a text, so it is also the count: with Hint_0, Hint_1 and
    // Hint_3 present it stops at 2. Without a localisation manager it stays 0 and the order is
    // empty.
    while (texts && n <= kLoadingPageHintSearchLimit && texts->HasLocalisation(HintId(n)))
        ++n;
    numberOfLocalisedHints = n;
    // n itself is known to be missing, so the search for stranded hints starts one above it. In
    // that example k = 3 is found and the error names index 2.
    for (int32_t k = n + 1; texts && k <= kLoadingPageHintSearchLimit; ++k)
        if (texts->HasLocalisation(HintId(k)))
        {
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(String::New(
                "Expected hints to have a continuous index, but there is a missing hint at index:" +
                std::to_string(k - 1) + ". No hints above this will be shown")));
            break;
        }
    hintIndexes = ScriptRuntime::ArrayOf<int32_t>::New(n);
    for (int32_t i = 0; i < n; ++i)
        (*hintIndexes)[i] = i;
    Random_Shuffle::Shuffle(hintIndexes);
}

int32_t LoadingPage::HintIndexFor(float progress)
{
    const int32_t thresholds = hintPercentagePositions ? hintPercentagePositions->get_Length() : 0;
    // The first match wins, so the thresholds must ascend. With 0.3, 0.6 and 1.0, a progress of
    // 0.5 picks slot 1.
    for (int32_t i = 0; i < thresholds; ++i)
        if ((*hintPercentagePositions)[i] >= progress)
        {
            // More thresholds than hints (or none at all): those stretches keep the hint already shown.
            if (!hintIndexes || i >= hintIndexes->get_Length())
                return -1;
            return (*hintIndexes)[i];
        }
    return -1;
}

void LoadingPage::Update()
{
    UI* ui = get_UiInstance();
    if (!ui || !OrrinEngine::Object::op_Implicit(ui->m_LoadingBar))
        return;
    const int32_t hint = HintIndexFor(ui->m_LoadingBar->get_value());
    if (hint < 0)
        return;
    bindedHint = String::Concat(String::Concat(LocalisationManager::Localised(Literal<"Hint_Prefix">()), Literal<" ">()),
                                LocalisationManager::Localised(HintId(hint)));
    if (OrrinEngine::Object::op_Implicit(hintLabel))
        hintLabel->set_text(bindedHint);
}

}

SCRIPT_DEFINE_CLASS(Game::LoadingPage, Game::UIScreen, "", "LoadingPage", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = Game::LoadingPage;
    SCRIPT_FIELD(updateRequiredRoot);
    SCRIPT_FIELD(hintRoot);
    SCRIPT_FIELD(hintPercentagePositions);
    SCRIPT_FIELD(bindedHint, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(numberOfLocalisedHints, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(hintIndexes, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(hintLabel);
    builder.Override<&Self::OnEnable>("OnEnable");
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(HintId);
    SCRIPT_METHOD(HintIndexFor);
}
