#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/GenericInterfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Color.h"

namespace OrrinEngine
{
class Texture2D;
}

// The kit's colour, string and texture helpers.

namespace RevuRizad::Shared
{

class ColorExtensions : public System::Object
{
    SCRIPT_CLASS(ColorExtensions)
public:
    // The colour's bytes as one number, red in the top byte and alpha in the bottom one.
    static int32_t PackColor(OrrinEngine::Color colorToPack);
    // Reads the bytes in the order PackColor writes them, so a packed colour comes back whole.
    static OrrinEngine::Color UnPackColor(int32_t packedColor);
};

using SplitController = System::Func<bool, char16_t>;
using Substrings = System::Collections::Generic::IEnumerable<System::String*>;

// The pieces of a text, made while they are walked: the controller is asked once a character, in order, whether
// it separates. A command-line walk also trims each piece, strips one pair of enclosing double quotes and skips
// what is then empty.
class SplitSequence : public System::Object, public Substrings
{
    SCRIPT_CLASS(SplitSequence)
public:
    SplitSequence(System::String* text, SplitController* controller, bool commandLine)
        : text(text), controller(controller), commandLine(commandLine)
    {
    }
    System::Collections::Generic::IEnumerator<System::String*>* GetEnumerator();

    System::String* text = nullptr;
    SplitController* controller = nullptr;
    bool commandLine = false;
};

class StringExtensions : public System::Object
{
    SCRIPT_CLASS(StringExtensions)
public:
    // n separators give n + 1 pieces, empty ones included.
    static Substrings* Split(System::String* str, SplitController* controller);
    // Tokens split at spaces outside double quotes; tabs do not separate. The quoting state is kept by the
    // sequence, so after an unbalanced quote a second walk starts inside quotes.
    static Substrings* SplitCommandLine(System::String* commandLine);
    // The text between the first and last characters when both are the quote, else the input.
    static System::String* TrimMatchingQuotes(System::String* input, char16_t quote);
};

class UIExtensions : public System::Object
{
    SCRIPT_CLASS(UIExtensions)
public:
    // A repeating texture of one colour, hidden and never saved when dontSave is set (the default).
    static OrrinEngine::Texture2D* CreateTexture(int32_t width, int32_t height, OrrinEngine::Color colour)
    {
        return CreateTexture(width, height, colour, true);
    }
    static OrrinEngine::Texture2D* CreateTexture(int32_t width, int32_t height, OrrinEngine::Color colour,
                                                 bool dontSave);
    static OrrinEngine::Texture2D* Create1x1Texture(OrrinEngine::Color colour)
    {
        return CreateTexture(1, 1, colour, true);
    }
    static OrrinEngine::Texture2D* Create1x1Texture(OrrinEngine::Color colour, bool dontSave)
    {
        return CreateTexture(1, 1, colour, dontSave);
    }
};

} // namespace RevuRizad::Shared
