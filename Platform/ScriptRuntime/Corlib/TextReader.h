#pragma once

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.IO text readers over text held whole: StringReader over a string, StreamReader over the decoded
// content of a stream or file (UTF-8 unless a byte-order mark names another encoding). Peek and Read give -1 at
// the end; ReadLine ends a line at "\n", "\r" or "\r\n" and gives null at the end.

namespace System::Text
{
class Encoding;
}

namespace System::IO
{

class Stream;

class TextReader : public Object, public IDisposable
{
    SCRIPT_CLASS(TextReader)
public:
    int32_t Peek();
    int32_t Read();
    String* ReadLine();
    String* ReadToEnd();
    void Dispose();
    void Close() { Dispose(); }

protected:
    void SetText(String* text)
    {
        m_Text = text;
        m_Position = 0;
    }
    void CheckOpen() const;

    String* m_Text = nullptr;
    int32_t m_Position = 0;
};

class StringReader : public TextReader
{
    SCRIPT_CLASS(StringReader)
public:
    // A null string raises System.ArgumentNullException.
    explicit StringReader(String* text);
};

class StreamReader : public TextReader
{
    SCRIPT_CLASS(StreamReader)
public:
    explicit StreamReader(Stream* stream);
    // The file at the path (see File.h).
    explicit StreamReader(String* path);
    StreamReader(String* path, Text::Encoding* encoding);
};

}
