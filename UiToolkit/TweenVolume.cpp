/*
 * Fades the volume of the AudioSource on the tween's own object and switches the source on or off
 * to match. Reads and writes share one lookup that caches the source, so a missing source is
 * handled in a single place and the callers only need to test the result.
 */
#include "UiToolkit/TweenVolume.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Services/Debug.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

OrrinEngine::AudioSource* TweenVolume::get_audioSource()
{
    if (!Exists(mSource))
    {
        // A failed lookup leaves nothing cached, so the next call searches and logs again. A
        // source added later is found, but this method does not enable the tween again.
        mSource = get_gameObject()->GetComponent<OrrinEngine::AudioSource>().Get();
        if (!Exists(mSource))
        {
            OrrinEngine::Debug::LogError(AsObject(System::String::New("TweenVolume needs an AudioSource to work with")),
                                         reinterpret_cast<OrrinEngine::Object*>(this));
            set_enabled(false);
        }
    }
    return mSource;
}

float TweenVolume::get_value()
{
    OrrinEngine::AudioSource* source = get_audioSource();
    return Exists(source) ? source->get_volume() : 0.0f;
}

void TweenVolume::set_value(float value)
{
    OrrinEngine::AudioSource* source = get_audioSource();
    if (Exists(source))
        source->set_volume(value);
}

void TweenVolume::VolumeOnUpdate(float factor, bool)
{
    set_value(from * (1.0f - factor) + to * factor);
    OrrinEngine::AudioSource* source = get_audioSource();
    if (Exists(source))
        source->set_enabled(source->get_volume() > 0.01f);
}

TweenVolume* TweenVolume::Begin(OrrinEngine::GameObject* go, float duration, float targetVolume)
{
    TweenVolume* comp = UITweener::Begin<TweenVolume>(go, duration);
    if (!comp)
        return nullptr;
    // Starts from the volume heard now, so a new fade replacing a running one does not jump.
    // Without a source the start is 0.
    comp->from = comp->get_value();
    comp->to = targetVolume;
    return comp;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::TweenVolume, UiToolkit::UITweener, "", "TweenVolume", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::TweenVolume;
    SCRIPT_FIELD(from);
    SCRIPT_FIELD(to);
    SCRIPT_FIELD(mSource, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_audioSource);
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_volume);
    SCRIPT_METHOD(set_volume);
    SCRIPT_METHOD(Begin);
    builder.Override<&Self::VolumeOnUpdate>("OnUpdate", kMethodFamily);
    builder.Override<&Self::VolumeSetStartToCurrentValue>("SetStartToCurrentValue");
    builder.Override<&Self::VolumeSetEndToCurrentValue>("SetEndToCurrentValue");
}
