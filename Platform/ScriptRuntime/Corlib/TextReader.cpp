/*
 * Reads text that is already held whole in memory, moving a position forward through one string.
 * The constructors differ just in where that string comes from: a caller's string, a decoded
 * stream or a file. They finish by calling SetText, after which the shared reading methods work
 * the same for both reader classes. Closing drops the string, and a null string is what later
 * reads recognise as closed.
 */
#include "Platform/ScriptRuntime/Corlib/TextReader.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/File.h"
#include "Platform/ScriptRuntime/Corlib/Stream.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"

using namespace ScriptRuntime;

namespace System::IO
{

void TextReader::CheckOpen() const
{
    if (!m_Text)
        Throw(ScriptRuntime::New<ObjectDisposedException>(String::New("Cannot read from a closed TextReader.")));
}

int32_t TextReader::Peek()
{
    CheckOpen();
    // A UTF-16 unit widens to 0 through 65535, so -1 cannot be mistaken for a character.
    return m_Position < m_Text->get_Length() ? m_Text->GetChars()[m_Position] : -1;
}

int32_t TextReader::Read()
{
    CheckOpen();
    return m_Position < m_Text->get_Length() ? m_Text->GetChars()[m_Position++] : -1;
}

String* TextReader::ReadLine()
{
    CheckOpen();
    const int32_t length = m_Text->get_Length();
    // Tested before scanning, so text ending in a line break gives no extra empty line: "a\n"
    // yields "a", then null.
    if (m_Position >= length)
        return nullptr;
    const char16_t* chars = m_Text->GetChars();
    const int32_t start = m_Position;
    while (m_Position < length && chars[m_Position] != u'\n' && chars[m_Position] != u'\r')
        ++m_Position;
    String* line = m_Text->Substring(start, m_Position - start);
    // Steps over the line break, taking "\r\n" as one. For "a\r\nb" the scan stops at 1, the
    // increment here moves to 2, and the "\n" found there moves the position to 3, where "b"
    // starts.
    if (m_Position < length && chars[m_Position++] == u'\r' && m_Position < length && chars[m_Position] == u'\n')
        ++m_Position;
    return line;
}

String* TextReader::ReadToEnd()
{
    CheckOpen();
    String* rest = m_Text->Substring(m_Position);
    m_Position = m_Text->get_Length();
    return rest;
}

void TextReader::Dispose()
{
    // Closing twice is harmless, and a stream given to the constructor is not closed here.
    m_Text = nullptr;
}

StringReader::StringReader(String* text)
{
    if (!text)
        RaiseArgumentNullException("s");
    SetText(text);
}

StreamReader::StreamReader(Stream* stream)
{
    if (!stream)
        RaiseArgumentNullException("stream");
    if (!stream->get_CanRead())
        RaiseArgumentException("Stream was not readable.");
    // The content is copied and decoded at once, so later reads never go back to the stream. The
    // null last argument names no encoding, which leaves the choice to the decoder.
    auto* memory = ScriptRuntime::New<MemoryStream>();
    stream->CopyTo(memory);
    ArrayOf<uint8_t>* bytes = memory->ToArray();
    auto* text = DecodeFileText(reinterpret_cast<const char*>(bytes->Data()), size_t(bytes->get_Length()), nullptr);
    SetText(text);
}

StreamReader::StreamReader(String* path) : StreamReader(path, nullptr)
{
}

StreamReader::StreamReader(String* path, Text::Encoding* encoding)
{
    // A null encoding selects the overload that works out the encoding itself; the path-only
    // constructor relies on this.
    SetText(encoding ? File::ReadAllText(path, encoding) : File::ReadAllText(path));
}

}

SCRIPT_DEFINE_CLASS(System::IO::TextReader, System::Object, "System.IO", "TextReader", ScriptRuntime::GetCorlibImage)
{
    using System::IO::TextReader;
    builder.Implements<System::IDisposable>();
    builder.Field<&TextReader::m_Text>("_s", kFieldPrivate);
    builder.Field<&TextReader::m_Position>("_pos", kFieldPrivate);
    builder.Method<&TextReader::Peek>("Peek");
    builder.Method<&TextReader::Read>("Read");
    builder.Method<&TextReader::ReadLine>("ReadLine");
    builder.Method<&TextReader::ReadToEnd>("ReadToEnd");
    builder.Method<&TextReader::Dispose>("Dispose");
    builder.Method<&TextReader::Close>("Close");
}

SCRIPT_DEFINE_CLASS(System::IO::StringReader, System::IO::TextReader, "System.IO", "StringReader",
                    ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<System::String*>();
}

SCRIPT_DEFINE_CLASS(System::IO::StreamReader, System::IO::TextReader, "System.IO", "StreamReader",
                    ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<System::IO::Stream*>();
    builder.Constructor<System::String*>();
    builder.Constructor<System::String*, System::Text::Encoding*>();
}
