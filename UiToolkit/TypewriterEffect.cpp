/*
 * Plays a label's text out over time and registers the effect with the script runtime. Enabling or
 * restarting only raises flags; the next Update reads the label's text and then runs as many
 * reveal steps as are due. A step moves the offset on and sets the next due time, and either shows
 * the text directly or queues a fragment for ShowFade, which rebuilds the label each frame. The
 * delegates run once the offset is at the end and no fragment is fading.
 */
#include "UiToolkit/TypewriterEffect.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/RealTime.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>

namespace UiToolkit
{

using String = System::String;

TypewriterEffect::TypewriterEffect()
{
    onFinished = ScriptRuntime::New<EventDelegate::List>();
    mFullText = String::GetEmpty();
    mFade = ScriptRuntime::New<BetterList<FadeEntry*>>();
}

void TypewriterEffect::ResetToBeginning()
{
    Finish();
    mReset = true;
    mActive = true;
    mCurrentOffset = 0;
    // Zero makes the first step due at once and tells RevealStep to start its timing from the
    // current time.
    mNextChar = 0.0f;
    Update();
}

void TypewriterEffect::NotifyFinished()
{
    // Delegates can read `current` to find the effect that called them; it is cleared once they
    // return.
    current = this;
    EventDelegate::Execute(onFinished);
    current = nullptr;
}

void TypewriterEffect::Finish()
{
    if (!mActive)
        return;
    mActive = false;
    // While a reset is still pending the text has not been read for this run, so there is nothing
    // to complete on the label.
    if (!mReset)
    {
        mCurrentOffset = mFullText->get_Length();
        mFade->Clear();
        mLabel->set_text(mFullText);
    }
    if (keepFullDimensions && Exists(scrollView))
        scrollView->UpdatePosition();
    NotifyFinished();
}

void TypewriterEffect::OnEnable()
{
    mReset = true;
    mActive = true;
}

void TypewriterEffect::ShowRevealed()
{
    String* shown = mFullText->Substring(0, mCurrentOffset);
    if (keepFullDimensions && mCurrentOffset < mFullText->get_Length())
        shown = String::Concat(shown, String::New("[00]"), mFullText->Substring(mCurrentOffset));
    mLabel->set_text(shown);
}

void TypewriterEffect::RevealStep()
{
    const int32_t lastOffset = mCurrentOffset;
    // At least 1, because the delay below divides by it.
    charsPerSecond = std::max(1, charsPerSecond);
    // A symbol at the step's start shows together with the character after it.
    while (DORUText::ParseSymbol(mFullText, mCurrentOffset))
    {
    }
    ++mCurrentOffset;
    // Symbols at the very end of the text carry the offset past the length; Update pulls it back
    // and ends the loop.
    if (mCurrentOffset > mFullText->get_Length())
        return;
    const int32_t length = mFullText->get_Length();
    // At 20 characters per second the base delay is 0.05 s; with a `delayOnPeriod` of 0.5, a full
    // stop before a space or the text's end waits 0.55 s. The stop in "3.14" gets no extra wait,
    // since a digit follows it.
    float delay = 1.0f / float(charsPerSecond);
    const char16_t c = lastOffset < length ? mFullText->get_Chars(lastOffset) : u'\n';
    if (c == u'\n')
        delay += delayOnNewLine;
    else if (lastOffset + 1 == length || mFullText->get_Chars(lastOffset + 1) <= u' ')
    {
        if (c == u'.' || c == u'!' || c == u'?')
            delay += delayOnPeriod;
    }
    // Later steps add to the previous due time, not to the current time, so a slow frame is caught
    // up: at 0.05 s a character, a 0.2 s frame reveals about four.
    mNextChar = mNextChar == 0.0f ? RealTime::get_time() + delay : mNextChar + delay;
    if (fadeInTime > 0.0f)
    {
        FadeEntry* fe = ScriptRuntime::New<FadeEntry>();
        fe->index = lastOffset;
        // The fragment includes any symbols skipped in this step, so its formatting is kept when
        // ShowFade joins the pieces.
        fe->text = mFullText->Substring(lastOffset, mCurrentOffset - lastOffset);
        mFade->Add(fe);
        return;
    }
    ShowRevealed();
    // Here the visible text grows with each step, so the scroll view has to follow; with full
    // dimensions it is updated at the reset and in Finish.
    if (!keepFullDimensions && Exists(scrollView))
        scrollView->UpdatePosition();
}

void TypewriterEffect::ShowFade()
{
    // With a fade time of 0.2 s and frames of 0.05 s the step is 0.25, so a fragment is fully
    // shown on its fourth update.
    const float step = RealTime::get_deltaTime() / fadeInTime;
    for (int32_t i = 0; i < mFade->size;)
    {
        FadeEntry* fe = (*mFade)[i];
        fe->alpha += step;
        // Removing an entry moves the next one into slot `i`, so the index advances only when the
        // entry stays.
        if (fe->alpha >= 1.0f)
            mFade->RemoveAt(i);
        else
            ++i;
    }
    if (mFade->size == 0)
    {
        ShowRevealed();
        return;
    }
    // Text before the oldest fragment has finished fading and is copied as it is; each fragment
    // then gets its own alpha code in front.
    std::u16string sb(mFullText->Substring(0, (*mFade)[0]->index)->View());
    for (int32_t i = 0; i < mFade->size; ++i)
    {
        FadeEntry* fe = (*mFade)[i];
        sb += u"[";
        sb += DORUText::EncodeAlpha(fe->alpha)->View();
        sb += u"]";
        sb += fe->text->View();
    }
    if (keepFullDimensions && mCurrentOffset < mFullText->get_Length())
    {
        sb += u"[00]";
        sb += mFullText->Substring(mCurrentOffset)->View();
    }
    mLabel->set_text(String::NewUtf16(sb));
}

void TypewriterEffect::Update()
{
    if (!mActive)
        return;
    if (mReset)
    {
        mCurrentOffset = 0;
        mReset = false;
        // Needs a UILabel on the same object, as its text is read straight away. Reading here and
        // not in OnEnable picks up text assigned in between.
        mLabel = get_gameObject()->GetComponent<UILabel>().Get();
        mFullText = mLabel->get_processedText();
        if (!mFullText)
            mFullText = String::GetEmpty();
        mFade->Clear();
        if (keepFullDimensions && Exists(scrollView))
            scrollView->UpdatePosition();
    }
    while (mCurrentOffset < mFullText->get_Length() && mNextChar <= RealTime::get_time())
    {
        RevealStep();
        if (mCurrentOffset > mFullText->get_Length())
        {
            mCurrentOffset = mFullText->get_Length();
            break;
        }
    }
    // Returning here holds back the end of the run until the last fragment has faded in, even when
    // the offset is already at the end.
    if (mFade->size > 0)
    {
        ShowFade();
        return;
    }
    if (mCurrentOffset == mFullText->get_Length())
    {
        NotifyFinished();
        mActive = false;
    }
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TypewriterEffect::FadeEntry, System::Object, "", "TypewriterEffect/FadeEntry",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(index);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(alpha);
}

SCRIPT_DEFINE_CLASS(UiToolkit::TypewriterEffect, OrrinEngine::ScriptBehaviour, "", "TypewriterEffect",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TypewriterEffect;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(charsPerSecond);
    SCRIPT_FIELD(fadeInTime);
    SCRIPT_FIELD(delayOnPeriod);
    SCRIPT_FIELD(delayOnNewLine);
    SCRIPT_FIELD(scrollView);
    SCRIPT_FIELD(keepFullDimensions);
    SCRIPT_FIELD(onFinished);
    // The label, full text, offset and fragments are not serialized, since the first update after
    // a reset sets them again.
    SCRIPT_FIELD(mLabel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mFullText, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mCurrentOffset, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mNextChar, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mReset, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mActive, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mFade, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_isActive);
    SCRIPT_METHOD(ResetToBeginning);
    SCRIPT_METHOD(Finish);
    SCRIPT_METHOD(OnEnable, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
}
