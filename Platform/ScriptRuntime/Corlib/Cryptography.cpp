/*
 * Offers the script hash classes on top of the platform's digest. HashAlgorithm does the work: its
 * ComputeHash methods feed a fresh PlatformDigest, Finish turns it into a script array, and the
 * result is kept in m_Hash for get_Hash. The MD5, SHA1 and SHA256 classes only choose the digest
 * kind, and their Create functions return a concrete subclass. Apart from get_HashSize, the
 * members defined here refuse to hash or return a hash once the object is disposed.
 */
#include "Platform/ScriptRuntime/Corlib/Cryptography.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/Stream.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/System/PlatformDigest.h"

#include <cstring>

using namespace ScriptRuntime;

namespace System::Security::Cryptography
{

namespace
{
// Ends the digest and copies the result into a new script array. The local buffer has room for the
// largest digest, while only digest.Size() bytes are copied, such as 16 for MD5 or 32 for SHA-256.
// The array is created only after the digest succeeded.
ArrayOf<uint8_t>* Finish(PlatformDigest& digest)
{
    uint8_t out[kPlatformDigestMaxSize];
    if (!digest.Finish(out, sizeof out))
        Throw(ScriptRuntime::New<SystemException>(String::New("The system's digest failed.")));
    auto* hash = ArrayOf<uint8_t>::New(int32_t(digest.Size()));
    std::memcpy(hash->Data(), out, digest.Size());
    return hash;
}
}

void HashAlgorithm::CheckOpen() const
{
    if (m_Disposed)
        Throw(ScriptRuntime::New<ObjectDisposedException>(String::New("Cannot access a disposed object.")));
}

// The null test has to come first because the length is read here; the disposed check follows in
// the overload it calls.
ArrayOf<uint8_t>* HashAlgorithm::ComputeHash(ArrayOf<uint8_t>* buffer)
{
    if (!buffer)
        RaiseArgumentNullException("buffer");
    return ComputeHash(buffer, 0, buffer->get_Length());
}

ArrayOf<uint8_t>* HashAlgorithm::ComputeHash(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    CheckOpen();
    if (!buffer)
        RaiseArgumentNullException("buffer");
    // The subtraction runs only for a non-negative count, so it can't overflow as offset + count
    // could. A count of 0 is allowed and gives the hash of empty input.
    if (offset < 0 || count < 0 || offset > buffer->get_Length() - count)
        RaiseArgumentOutOfRangeException("offset", "Offset and length were out of bounds.");
    // A new digest for each call means nothing carries over from an earlier one, so the object can
    // be used again.
    PlatformDigest digest{PlatformDigestKind(m_Kind)};
    if (!digest.Update(buffer->Data() + offset, size_t(count)))
        Throw(ScriptRuntime::New<SystemException>(String::New("The system's digest failed.")));
    // Assigned only after Finish returned, so a failed call leaves the previous hash in place.
    m_Hash = Finish(digest);
    return m_Hash;
}

// Hashes from the stream's current position to its end, without rewinding or closing it. Memory
// use stays at one buffer, whatever the length of the stream.
ArrayOf<uint8_t>* HashAlgorithm::ComputeHash(IO::Stream* stream)
{
    CheckOpen();
    if (!stream)
        RaiseArgumentNullException("inputStream");
    PlatformDigest digest{PlatformDigestKind(m_Kind)};
    auto* buffer = ArrayOf<uint8_t>::New(65536);
    // A read may return fewer bytes than asked for, so only the bytes just read are passed on; the
    // rest of the buffer still holds older data. A result of 0 or less ends the loop.
    for (int32_t read; (read = stream->Read(buffer, 0, buffer->get_Length())) > 0;)
        if (!digest.Update(buffer->Data(), size_t(read)))
            Throw(ScriptRuntime::New<SystemException>(String::New("The system's digest failed.")));
    m_Hash = Finish(digest);
    return m_Hash;
}

ArrayOf<uint8_t>* HashAlgorithm::get_Hash()
{
    CheckOpen();
    if (!m_Hash)
        RaiseInvalidOperationException("Hash must be finalized before the hash value is retrieved.");
    // Hands out a copy, so a caller who changes the returned array does not alter the stored hash.
    auto* copy = ArrayOf<uint8_t>::New(m_Hash->get_Length());
    std::memcpy(copy->Data(), m_Hash->Data(), size_t(m_Hash->get_Length()));
    return copy;
}

// The size is in bits, as .NET defines it: 16 bytes give 128 for MD5. It depends on the kind
// alone, so it needs neither a computed hash nor an open object.
int32_t HashAlgorithm::get_HashSize()
{
    return int32_t(PlatformDigestSize(PlatformDigestKind(m_Kind)) * 8);
}

// The kind travels to the base class as a plain integer, and the hashing code casts m_Kind back to
// PlatformDigestKind.
MD5::MD5() : HashAlgorithm(int32_t(PlatformDigestKind::MD5))
{
}

SHA1::SHA1() : HashAlgorithm(int32_t(PlatformDigestKind::SHA1))
{
}

SHA256::SHA256() : HashAlgorithm(int32_t(PlatformDigestKind::SHA256))
{
}

// MD5 is registered as abstract, so the instance has to be of a concrete subclass.
MD5* MD5::Create()
{
    return ScriptRuntime::New<MD5CryptoServiceProvider>();
}

SHA1* SHA1::Create()
{
    return ScriptRuntime::New<SHA1CryptoServiceProvider>();
}

SHA256* SHA256::Create()
{
    return ScriptRuntime::New<SHA256Managed>();
}

}

using namespace System::Security::Cryptography;

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Security::Cryptography::HashAlgorithm, System::Object,
                             "System.Security.Cryptography", "HashAlgorithm", ScriptRuntime::GetCorlibImage)
{
    using Bytes = ArrayOf<uint8_t>*;
    builder.Implements<System::IDisposable>();
    // Registered under the name "HashValue" with family access, which is the .NET term for
    // protected.
    builder.Field<&HashAlgorithm::m_Hash>("HashValue", kFieldFamily);
    builder.Method<static_cast<Bytes (HashAlgorithm::*)(Bytes)>(&HashAlgorithm::ComputeHash)>("ComputeHash");
    builder.Method<static_cast<Bytes (HashAlgorithm::*)(Bytes, int32_t, int32_t)>(&HashAlgorithm::ComputeHash)>(
        "ComputeHash");
    builder.Method<static_cast<Bytes (HashAlgorithm::*)(System::IO::Stream*)>(&HashAlgorithm::ComputeHash)>(
        "ComputeHash");
    builder.Method<&HashAlgorithm::get_Hash>("get_Hash");
    builder.Method<&HashAlgorithm::get_HashSize>("get_HashSize");
    builder.Method<&HashAlgorithm::Clear>("Clear");
    builder.Method<&HashAlgorithm::Dispose>("Dispose");
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Security::Cryptography::MD5, System::Security::Cryptography::HashAlgorithm,
                             "System.Security.Cryptography", "MD5", ScriptRuntime::GetCorlibImage)
{
    // Create is registered on the abstract class, which gives scripts a way to obtain an instance
    // without naming a concrete class.
    builder.Method<&MD5::Create>("Create");
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Security::Cryptography::SHA1, System::Security::Cryptography::HashAlgorithm,
                             "System.Security.Cryptography", "SHA1", ScriptRuntime::GetCorlibImage)
{
    builder.Method<&SHA1::Create>("Create");
}

SCRIPT_DEFINE_ABSTRACT_CLASS(System::Security::Cryptography::SHA256, System::Security::Cryptography::HashAlgorithm,
                             "System.Security.Cryptography", "SHA256", ScriptRuntime::GetCorlibImage)
{
    builder.Method<&SHA256::Create>("Create");
}

SCRIPT_DEFINE_CLASS(System::Security::Cryptography::MD5CryptoServiceProvider, System::Security::Cryptography::MD5,
                    "System.Security.Cryptography", "MD5CryptoServiceProvider", ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(System::Security::Cryptography::SHA1CryptoServiceProvider, System::Security::Cryptography::SHA1,
                    "System.Security.Cryptography", "SHA1CryptoServiceProvider", ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<>();
}

// SHA1Managed has the same parent as SHA1CryptoServiceProvider, whose constructor sets the digest
// kind, so the class adds just a name and a constructor here.
SCRIPT_DEFINE_CLASS(System::Security::Cryptography::SHA1Managed, System::Security::Cryptography::SHA1,
                    "System.Security.Cryptography", "SHA1Managed", ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(System::Security::Cryptography::SHA256Managed, System::Security::Cryptography::SHA256,
                    "System.Security.Cryptography", "SHA256Managed", ScriptRuntime::GetCorlibImage)
{
    builder.Constructor<>();
}
