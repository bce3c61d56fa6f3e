#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

// System.Security.Cryptography digests over the system's crypto library: MD5, SHA-1 and SHA-256, each made by
// its Create() and computing over bytes or a whole stream.

namespace System::IO
{
class Stream;
}

namespace System::Security::Cryptography
{

class HashAlgorithm : public Object, public IDisposable
{
    SCRIPT_CLASS(HashAlgorithm)
public:
    ScriptRuntime::ArrayOf<uint8_t>* ComputeHash(ScriptRuntime::ArrayOf<uint8_t>* buffer);
    ScriptRuntime::ArrayOf<uint8_t>* ComputeHash(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    // Reads the stream to its end.
    ScriptRuntime::ArrayOf<uint8_t>* ComputeHash(IO::Stream* stream);
    // The last digest computed; System.InvalidOperationException before the first.
    ScriptRuntime::ArrayOf<uint8_t>* get_Hash();
    // In bits.
    int32_t get_HashSize();
    void Clear() { Dispose(); }
    void Dispose() { m_Disposed = true; }

protected:
    explicit HashAlgorithm(int32_t kind) : m_Kind(kind) {}

private:
    void CheckOpen() const;

    int32_t m_Kind;
    ScriptRuntime::ArrayOf<uint8_t>* m_Hash = nullptr;
    bool m_Disposed = false;
};

class MD5 : public HashAlgorithm
{
    SCRIPT_CLASS(MD5)
public:
    static MD5* Create();
    MD5();
};

class SHA1 : public HashAlgorithm
{
    SCRIPT_CLASS(SHA1)
public:
    static SHA1* Create();
    SHA1();
};

class SHA256 : public HashAlgorithm
{
    SCRIPT_CLASS(SHA256)
public:
    static SHA256* Create();
    SHA256();
};

class MD5CryptoServiceProvider : public MD5
{
    SCRIPT_CLASS(MD5CryptoServiceProvider)
};

class SHA1CryptoServiceProvider : public SHA1
{
    SCRIPT_CLASS(SHA1CryptoServiceProvider)
};

class SHA1Managed : public SHA1
{
    SCRIPT_CLASS(SHA1Managed)
};

class SHA256Managed : public SHA256
{
    SCRIPT_CLASS(SHA256Managed)
};

}
