/*
 * Reworks runtime strings and byte arrays in native buffers and returns the results as new runtime
 * objects, and also reads text, computes digests and writes log lines. The file scrambler reads
 * its whole source, passes it through the byte scrambler and only then replaces the target.
 * Scrambling is a plain XOR, so a second pass with the same key restores the input. The log
 * helpers build their full text first and emit it in one call.
 */
#include "Game/Shared/Extensions/ZERudid.h"

#include "Game/Shared/GameLog.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Char.h"
#include "Platform/ScriptRuntime/Corlib/Convert.h"
#include "Platform/ScriptRuntime/Corlib/Cryptography.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/System/PlatformAtomicFile.h"
#include "Platform/System/PlatformFile.h"
#include "ScriptApi/Assets/TextAsset.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Services/Debug.h"

#include <string>

namespace Game
{

using ScriptRuntime::ArrayOf;
using ScriptRuntime::Ref;
using System::String;

// A character that upper-casing leaves unchanged gets a space before it, which includes digits and
// punctuation as well as capitals: "myVar2" becomes "my Var 2" and "ABC" becomes "A B C".
String* ZERudid::CamelCaseSplitToString(String* camelCaseString)
{
    const std::u16string_view text = Ref<String>(camelCaseString)->View();
    if (text.empty())
        return String::New("");
    // The first character is copied outside the loop so that the result never gains a leading
    // space.
    std::u16string result(1, text[0]);
    for (size_t i = 1; i < text.size(); ++i)
    {
        if (ScriptRuntime::ToUpperInvariant(text[i]) == text[i])
            result += u' ';
        result += text[i];
    }
    return String::NewUtf16(result);
}

// Lower-cases the trimmed text, then raises the first non-space character at the start and after
// each full stop: "hELLO. world" becomes "Hello. World". Other end marks, such as "!", do not
// start a sentence.
String* ZERudid::CapitalizeText(String* text)
{
    if (!text || text->get_Length() == 0)
        return text;
    const std::u16string_view lower = text->Trim()->ToLowerInvariant()->View();
    std::u16string result;
    bool capitalise = true;
    for (char16_t c : lower)
    {
        if (capitalise)
        {
            // A space leaves the pending capital in force for the next character.
            if (c == u' ')
                result += c;
            else
            {
                result += ScriptRuntime::ToUpperInvariant(c);
                capitalise = false;
            }
        }
        else
        {
            // Any non-space character uses up the pending capital, so in "3.5 apples" the 5 takes
            // it and the word stays lower case.
            result += c;
            if (c == u'.')
                capitalise = true;
        }
    }
    return String::NewUtf16(result);
}

String* ZERudid::CapitalizeFirst(String* word)
{
    if (!word)
        return nullptr;
    // The empty word is handled here too, so the indexing of character 0 below always has a
    // character to work on.
    if (word->get_Length() < 2)
        return word->ToUpperInvariant();
    // Only the first character changes; "abC" becomes "AbC".
    std::u16string result(word->View());
    result[0] = ScriptRuntime::ToUpperInvariant(result[0]);
    return String::NewUtf16(result);
}

String* ZERudid::CapitalizeNames(String* names)
{
    auto* parts = Ref<String>(names)->Split(u' ');
    std::u16string result;
    for (int32_t i = 0; i < parts->get_Length(); ++i)
    {
        // The separator depends on the result so far, so leading spaces vanish while inner ones
        // survive: "red  fox" keeps both spaces as "Red  Fox".
        if (!result.empty())
            result += u' ';
        result += CapitalizeFirst((*parts)[i])->View();
    }
    return String::NewUtf16(result);
}

String* ZERudid::ReadTextFile(String* filename)
{
    // Only a missing file is turned into empty text here; the read below has no handler for its
    // own failures.
    if (!System::IO::File::Exists(filename))
    {
        Game::GameLog(String::Concat(String::New("Filed to load file, unable to locate file: "), filename));
        return String::New("");
    }
    return System::IO::File::ReadAllText(filename);
}

// Null means that no asset was found, which a caller can tell apart from an asset with empty text.
String* ZERudid::LoadStringFromResource(String* resourcePath)
{
    auto* asset = OrrinEngine::Resources::Load<OrrinEngine::TextAsset>(resourcePath);
    String* result = nullptr;
    // The text is fetched before the asset is unloaded.
    if (OrrinEngine::Object::op_Implicit(asset))
        result = asset->get_text();
    OrrinEngine::Resources::UnloadAsset(asset);
    return result;
}

// Works on UTF-16 units, so only the low 16 bits of the key count. With key 1, "A" (0x41) becomes
// "@" (0x40), and the same call turns it back.
String* ZERudid::XORString(String* stringData, int32_t xorKey)
{
    std::u16string result(Ref<String>(stringData)->View());
    for (char16_t& c : result)
        c = char16_t(uint32_t(xorKey) ^ uint32_t(c));
    return String::NewUtf16(result);
}

// Only the low 8 bits of the key count, so 0x101 acts like 0x01. The input array is left
// unchanged.
ArrayOf<uint8_t>* ZERudid::XORBytes(ArrayOf<uint8_t>* bytes, int32_t xorKey)
{
    Ref<ArrayOf<uint8_t>> source(bytes);
    auto* result = ArrayOf<uint8_t>::New(source->get_Length());
    for (int32_t i = 0; i < source->get_Length(); ++i)
        result->Data()[i] = uint8_t(uint32_t(xorKey) ^ uint32_t(source->Data()[i]));
    return result;
}

namespace
{
// The target is replaced in one step: a failed or interrupted write leaves it as it was.
void ZEReplaceFile(String* path, ArrayOf<uint8_t>* bytes)
{
    // The same folders as every script file call: the target must lie in the save folder.
    const std::string target = ScriptRuntime::ResolveScriptPath(path, true);
    // Failure is raised with the script's own path, not the resolved one.
    if (PlatformReplaceFile(target.c_str(), bytes->Data(), size_t(bytes->get_Length())) ==
        PlatformReplaceResult::Failed)
        ScriptRuntime::RaiseFileError(path, PlatformLastError());
}
}

// Source and target may be the same file because the source is fully in memory before the target
// is replaced.
void ZERudid::XORFile(String* filename, int32_t xorKey)
{
    XORFile(filename, filename, xorKey);
}

void ZERudid::XORFile(String* fromFilename, String* toFilename, int32_t xorKey)
{
    if (!System::IO::File::Exists(fromFilename))
        return;
    ArrayOf<uint8_t>* scrambled = XORBytes(System::IO::File::ReadAllBytes(fromFilename), xorKey);
    ZEReplaceFile(toFilename, scrambled);
}

String* ZERudid::HashString(String* text)
{
    auto* bytes = System::Text::Encoding::get_ASCII()->GetBytes(text);
    auto* digest = System::Security::Cryptography::MD5::Create()->ComputeHash(bytes);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t b : *digest)
    {
        // The high half of the byte comes first: 0xAF gives index 10, "A", then index 15, "F".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return String::New(hex);
}

// The log line is written before the file is read, so it appears even when the read fails.
// Comparing this result with one from HashString must ignore case.
String* ZERudid::GenerateChecksum(String* filepath)
{
    Game::GameLog(String::Concat(String::New("Generating Checksum for file: "), filepath));
    auto* digest = System::Security::Cryptography::MD5::Create()->ComputeHash(System::IO::File::ReadAllBytes(filepath));
    std::u16string text(System::BitConverter::ToString(digest)->View());
    std::u16string result;
    // BitConverter separates the bytes with dashes, so "AF-01" becomes "af01" here.
    for (char16_t c : text)
        if (c != u'-')
            result += ScriptRuntime::ToLowerInvariant(c);
    return String::NewUtf16(result);
}

// A null element raises before anything is logged, because the text goes out only at the end. An
// empty array logs "ArrayData: ()".
void ZERudid::LogArray(System::Array* data)
{
    Ref<System::Array> array(data);
    std::u16string text = u"ArrayData: (";
    for (int32_t i = 0; i < array->get_Length(); ++i)
    {
        if (i > 0)
            text += u", ";
        text += Ref<String>(Ref<System::Object>(array->GetValue(i))->ToString())->View();
    }
    text += u")";
    Game::GameLog(String::NewUtf16(text));
}

void ZERudid::LogDictionary(System::Object* data)
{
    // The object must implement the non-generic IDictionary interface; null or another type raises
    // here, before any entry is read.
    auto* dictionary = reinterpret_cast<System::Collections::IDictionary*>(
        ScriptRuntime::CastOrThrow(ScriptRuntime::NullCheck(data), ScriptRuntime::ClassOf<System::Collections::IDictionary>()));
    System::Collections::IDictionaryEnumerator* entries = dictionary->GetEnumerator();
    std::u16string text;
    bool first = true;
    while (entries->MoveNext())
    {
        // The break goes before each entry except the first, so the text has no trailing line; an
        // empty dictionary logs an empty text.
        if (!first)
            text += u"\n";
        first = false;
        text += u"[";
        text += Ref<String>(System::Convert::ToString(entries->get_Key()))->View();
        text += u", ";
        text += Ref<String>(System::Convert::ToString(entries->get_Value()))->View();
        text += u"]";
    }
    Game::GameLog(String::NewUtf16(text));
}

}
