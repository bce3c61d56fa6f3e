/*
 * Packs colours into integers, splits text lazily and builds one-colour textures, then describes
 * these classes to the script runtime. Asking for a split cuts nothing yet: a SplitSequence holds
 * the text and the controller, and an enumerator made from it cuts pieces as it is stepped. The
 * enumerator owns its position but the controller belongs to the sequence, so state inside a
 * controller carries over between walks. The command-line form relies on such state to know
 * whether it is inside quotes, which is why characters must be asked about once and in order.
 */
#include "Game/Sequencer/Kit/Extensions.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Rendering/Texture.h"

namespace RevuRizad::Shared
{

int32_t ColorExtensions::PackColor(OrrinEngine::Color colorToPack)
{
    const OrrinEngine::Color32 bytes(colorToPack);
    // The bytes are widened to unsigned before the shifts, since a red of 128 or more would reach
    // the sign bit of an int. Red 255, green 128, blue 0 and alpha 255 give 0xFF8000FF, a negative
    // int32_t, so treat the result as bits and not as an ordered number.
    return int32_t((uint32_t(bytes.r) << 24) | (uint32_t(bytes.g) << 16) | (uint32_t(bytes.b) << 8) | bytes.a);
}

OrrinEngine::Color ColorExtensions::UnPackColor(int32_t packedColor)
{
    // Narrowing to uint8_t keeps the low eight bits of each shifted value, so 0xFF8000FF gives
    // 255, 128, 0 and 255. A channel comes back as one of 256 steps, not as the exact float that
    // was packed.
    const uint32_t bits = uint32_t(packedColor);
    return OrrinEngine::Color32(uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits));
}

namespace
{
// One walk of a SplitSequence.
class SplitEnumerator : public System::Object,
                        public System::Collections::IEnumerator,
                        public System::Collections::Generic::IEnumerator<System::String*>,
                        public System::IDisposable
{
    SCRIPT_CLASS(SplitEnumerator)
public:
    explicit SplitEnumerator(SplitSequence* sequence) : sequence(sequence) {}

    bool MoveNext()
    {
        if (!sequence->commandLine)
            return NextPiece();
        // With run "a b"  x, two spaces before the x, the walk yields run, then a b, then x. The
        // piece between the two spaces is empty and is passed over, and so is a quoted empty
        // argument.
        while (NextPiece())
        {
            // Trim comes first so that a tab beside a quoted piece does not hide its quotes;
            // blanks inside the quotes survive.
            current = StringExtensions::TrimMatchingQuotes(current->Trim(), u'"');
            if (current->get_Length() > 0)
                return true;
        }
        return false;
    }
    System::String* get_Current() { return current; }
    System::Object* CurrentObject() { return current; }
    void Reset() { ScriptRuntime::RaiseNotSupportedException(); }
    void Dispose() {}

    SplitSequence* sequence = nullptr;
    // Start is where the next piece begins and position is the next character to ask about; the
    // two are equal right after a separator.
    int32_t start = 0;
    int32_t position = 0;
    bool finished = false;
    System::String* current = nullptr;

private:
    bool NextPiece()
    {
        if (finished)
            return false;
        System::String* text = ScriptRuntime::NullCheck(sequence->text);
        // For a,,b split at commas, the calls cut a from 0 to 1, an empty piece at 2, and then
        // fall out of the loop with start at 3.
        for (; position < text->get_Length(); ++position)
            if (ScriptRuntime::NullCheck(sequence->controller)->Invoke(text->get_Chars(position)))
            {
                current = text->Substring(start, position - start);
                // The return skips the loop's own increment, so the separator is stepped over
                // here; otherwise the next call would ask about it again.
                start = ++position;
                return true;
            }
        // What follows the last separator is a piece even when it is empty, so an empty text gives
        // one empty piece. The finished flag is needed because position alone cannot tell whether
        // this piece was already handed out.
        current = text->Substring(start);
        finished = true;
        return true;
    }
};
} // namespace

System::Collections::Generic::IEnumerator<System::String*>* SplitSequence::GetEnumerator()
{
    return ScriptRuntime::New<SplitEnumerator>(this);
}

Substrings* StringExtensions::Split(System::String* str, SplitController* controller)
{
    return ScriptRuntime::New<SplitSequence>(str, controller, false);
}

Substrings* StringExtensions::SplitCommandLine(System::String* commandLine)
{
    // One quoting flag for the whole result, kept in script memory beside it.
    ScriptRuntime::ArrayOf<bool>* inQuotes = ScriptRuntime::ArrayOf<bool>::New(1);
    // The controller is called after this method has returned, so its flag cannot be a local
    // variable.
    SplitController* controller = SplitController::FromLambda(
        [inQuotes](char16_t c)
        {
            // Flipping comes before the test, and the quote stays in the piece for MoveNext to
            // strip later.
            if (c == u'"')
                inQuotes->Data()[0] = !inQuotes->Data()[0];
            return !inQuotes->Data()[0] && c == u' ';
        });
    return ScriptRuntime::New<SplitSequence>(commandLine, controller, true);
}

System::String* StringExtensions::TrimMatchingQuotes(System::String* input, char16_t quote)
{
    // The length test keeps a lone quote from matching as both first and last character, which
    // would ask Substring for a length of -1.
    const int32_t length = ScriptRuntime::NullCheck(input)->get_Length();
    if (length >= 2 && input->get_Chars(0) == quote && input->get_Chars(length - 1) == quote)
        return input->Substring(1, length - 2);
    return input;
}

OrrinEngine::Texture2D* UIExtensions::CreateTexture(int32_t width, int32_t height, OrrinEngine::Color colour,
                                                    bool dontSave)
{
    // One colour per texel, so a 4 by 2 texture takes 8 entries.
    ScriptRuntime::Ref<ScriptRuntime::ArrayOf<OrrinEngine::Color>> pixels(
        ScriptRuntime::ArrayOf<OrrinEngine::Color>::New(width * height));
    for (OrrinEngine::Color& pixel : *pixels)
        pixel = colour;
    ScriptRuntime::Ref<OrrinEngine::Texture2D> texture(ScriptRuntime::New<OrrinEngine::Texture2D>(width, height));
    texture->set_wrapMode(OrrinEngine::TextureWrapMode::Repeat);
    texture->SetPixels(pixels.Get());
    texture->Apply();
    texture->set_hideFlags(dontSave ? OrrinEngine::HideFlags::HideAndDontSave : OrrinEngine::HideFlags::None);
    return texture.Get();
}

} // namespace RevuRizad::Shared

SCRIPT_DEFINE_CLASS_FLAGS(RevuRizad::Shared::ColorExtensions, System::Object, "RevuRizad.Shared", "ColorExtensions",
                          Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    SCRIPT_METHOD(PackColor);
    SCRIPT_METHOD(UnPackColor);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::SplitSequence, System::Object, "RevuRizad.Shared", "SplitSequence",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    builder.Implements<RevuRizad::Shared::Substrings>();
    SCRIPT_FIELD(text, kFieldPrivate);
    SCRIPT_FIELD(controller, kFieldPrivate);
    SCRIPT_FIELD(commandLine, kFieldPrivate);
    SCRIPT_METHOD(GetEnumerator);
}

SCRIPT_DEFINE_CLASS(RevuRizad::Shared::SplitEnumerator, System::Object, "RevuRizad.Shared", "SplitEnumerator",
                    Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = RevuRizad::Shared::SplitEnumerator;
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::Collections::Generic::IEnumerator<System::String*>>();
    builder.Implements<System::IDisposable>();
    SCRIPT_FIELD(sequence, kFieldPrivate);
    SCRIPT_FIELD(start, kFieldPrivate);
    SCRIPT_FIELD(position, kFieldPrivate);
    SCRIPT_FIELD(finished, kFieldPrivate);
    SCRIPT_FIELD(current, kFieldPrivate);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
    // Registered under the interface's full name, because it would otherwise differ from the typed
    // get_Current by return type alone.
    builder.Method<&Self::CurrentObject>("System.Collections.IEnumerator.get_Current", kMethodPrivate);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Dispose);
}

SCRIPT_DEFINE_CLASS_FLAGS(RevuRizad::Shared::StringExtensions, System::Object, "RevuRizad.Shared", "StringExtensions",
                          Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    SCRIPT_METHOD(Split);
    SCRIPT_METHOD(SplitCommandLine);
    SCRIPT_METHOD(TrimMatchingQuotes);
}

SCRIPT_DEFINE_CLASS_FLAGS(RevuRizad::Shared::UIExtensions, System::Object, "RevuRizad.Shared", "UIExtensions",
                          Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using Self = RevuRizad::Shared::UIExtensions;
    using OrrinEngine::Color;
    using OrrinEngine::Texture2D;
    // The casts pick one overload each, as the bare name of an overloaded function does not say
    // which is meant.
    builder.Method<static_cast<Texture2D* (*)(int32_t, int32_t, Color)>(&Self::CreateTexture)>("CreateTexture");
    builder.Method<static_cast<Texture2D* (*)(int32_t, int32_t, Color, bool)>(&Self::CreateTexture)>("CreateTexture");
    builder.Method<static_cast<Texture2D* (*)(Color)>(&Self::Create1x1Texture)>("Create1x1Texture");
    builder.Method<static_cast<Texture2D* (*)(Color, bool)>(&Self::Create1x1Texture)>("Create1x1Texture");
}
