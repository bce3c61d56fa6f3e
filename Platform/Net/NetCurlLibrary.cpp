/*
 * Stands in for a linked libcurl by defining the library's functions and forwarding each call
 * through a table of pointers resolved at run time. One macro list drives the table's members and
 * their lookup, while the forwarders are written out by hand below. Curl() yields the table, or
 * null when loading failed. Functions that create something or need no handle test for that null
 * and return a libcurl failure; functions that take a handle test the handle instead, since
 * without the library none was ever created.
 */
#include <curl/curl.h>

#include "Platform/System/PlatformLibrary.h"

#include <cstdarg>
#include <cstdio>

// libcurl is opened on the first web call instead of being linked: it and the TLS, compression and name
// libraries it pulls in are dozens of shared objects mapped at every start-up, and most runs make no request.
// The functions the web layer calls are defined here under the library's own names and forward to the opened
// library, so that code calls libcurl as the library documents it. When the library cannot be opened, every
// call fails as the library's own failures do and the reason is printed once.
namespace
{
// A new libcurl function needs an entry here and a forwarder below. The name is used both as an
// identifier and as the text of the symbol to look up.
#define NET_CURL_FUNCTIONS(X)                                                                                   \
    X(curl_easy_cleanup)                                                                                        \
    X(curl_easy_getinfo)                                                                                        \
    X(curl_easy_init)                                                                                           \
    X(curl_easy_setopt)                                                                                         \
    X(curl_easy_strerror)                                                                                       \
    X(curl_free)                                                                                                \
    X(curl_global_init)                                                                                         \
    X(curl_multi_add_handle)                                                                                    \
    X(curl_multi_cleanup)                                                                                       \
    X(curl_multi_info_read)                                                                                     \
    X(curl_multi_init)                                                                                          \
    X(curl_multi_perform)                                                                                       \
    X(curl_multi_poll)                                                                                          \
    X(curl_multi_remove_handle)                                                                                 \
    X(curl_slist_append)                                                                                        \
    X(curl_slist_free_all)                                                                                      \
    X(curl_url)                                                                                                 \
    X(curl_url_cleanup)                                                                                         \
    X(curl_url_get)                                                                                             \
    X(curl_url_set)                                                                                             \
    X(curl_url_strerror)

struct CurlFunctions
{
// The type is taken from the declaration in curl.h, so a forwarder that passes the wrong arguments
// does not compile. The leading :: reaches the global function rather than the member of the same
// name.
#define NET_CURL_MEMBER(name) decltype(&::name) name = nullptr;
    NET_CURL_FUNCTIONS(NET_CURL_MEMBER)
#undef NET_CURL_MEMBER
};

void ReportCurlLibrary(const std::string& reason)
{
    std::fprintf(stderr, "%s; web requests fail\n", reason.c_str());
}

// Returns null when the library cannot be opened or lacks a listed function, which the forwarders
// turn into an error value.
const CurlFunctions* Curl()
{
    return PlatformLibraryFunctions<CurlFunctions>(
        "libcurl.so.4",
        [](void* library, CurlFunctions& table) {
#define NET_CURL_RESOLVE(name) PlatformResolveFunction(library, #name, table.name) &&
            // Expands to one lookup per name joined by &&, such as
            // PlatformResolveFunction(library, "curl_free", table.curl_free) && ..., and the final
            // true closes the last &&. One missing symbol therefore rejects the whole library, so
            // a table in use has no null members.
            return NET_CURL_FUNCTIONS(NET_CURL_RESOLVE) true;
#undef NET_CURL_RESOLVE
        },
        &ReportCurlLibrary);
}

// Handed out by both strerror forwarders, whose callers expect a string and not null.
constexpr const char* kNotLoaded = "libcurl could not be loaded";
} // namespace

// The names are parenthesised so that the header's argument-count macros do not apply. Handles exist only when
// the library is open, so a call given one finds the table.
extern "C"
{
// Without the library this reports CURLE_FAILED_INIT, libcurl's own code for a failed start.
CURLcode(curl_global_init)(long flags)
{
    const CurlFunctions* curl = Curl();
    return curl ? curl->curl_global_init(flags) : CURLE_FAILED_INIT;
}

// Null is also libcurl's own sign of failure here, so callers need no separate test for a missing
// library.
CURL*(curl_easy_init)(void)
{
    const CurlFunctions* curl = Curl();
    return curl ? curl->curl_easy_init() : nullptr;
}

// Null is ignored, as libcurl does, which also covers a handle that was never created because the
// library is absent.
void(curl_easy_cleanup)(CURL* handle)
{
    if (handle != nullptr)
        Curl()->curl_easy_cleanup(handle);
}

// The value's type follows from the option's number range, as the library reads it.
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...)
{
    if (handle == nullptr)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    // Not tested for null: a handle can only have come from curl_easy_init, which needs the table.
    const CurlFunctions* curl = Curl();
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    // Variadic arguments cannot be passed on as they are, so the value is read with its exact type
    // and given again. Option numbers are grouped by type in steps of 10000: CURLOPT_URL is 10002
    // and reads a pointer, CURLOPT_WRITEFUNCTION is 20011 and reads a function pointer,
    // CURLOPT_POSTFIELDSIZE_LARGE is 30120 and reads a curl_off_t. Reading a long where a
    // curl_off_t was passed would be undefined behaviour.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = curl->curl_easy_setopt(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

// Every query writes through a pointer.
CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...)
{
    if (handle == nullptr)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list arguments;
    va_start(arguments, info);
    // One void* serves whether the caller passed a long*, a char** or another pointer, because the
    // library picks the type to write from info.
    void* out = va_arg(arguments, void*);
    va_end(arguments);
    return Curl()->curl_easy_getinfo(handle, info, out);
}

const char*(curl_easy_strerror)(CURLcode code)
{
    const CurlFunctions* curl = Curl();
    return curl ? curl->curl_easy_strerror(code) : kNotLoaded;
}

// Memory allocated by libcurl goes back to libcurl, whose allocator need not be the program's.
void(curl_free)(void* pointer)
{
    if (pointer != nullptr)
        Curl()->curl_free(pointer);
}

// Returns the new head of the list, or null on failure.
curl_slist*(curl_slist_append)(curl_slist* list, const char* text)
{
    const CurlFunctions* curl = Curl();
    return curl ? curl->curl_slist_append(list, text) : nullptr;
}

void(curl_slist_free_all)(curl_slist* list)
{
    if (list != nullptr)
        Curl()->curl_slist_free_all(list);
}

CURLM*(curl_multi_init)(void)
{
    const CurlFunctions* curl = Curl();
    return curl ? curl->curl_multi_init() : nullptr;
}

// The multi functions answer a null handle with CURLM_BAD_HANDLE. That is the handle
// curl_multi_init gives when the library is absent, so a session can run its usual calls and see
// them fail.
CURLMcode(curl_multi_cleanup)(CURLM* multi)
{
    return multi ? Curl()->curl_multi_cleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_add_handle)(CURLM* multi, CURL* handle)
{
    return multi ? Curl()->curl_multi_add_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_remove_handle)(CURLM* multi, CURL* handle)
{
    return multi ? Curl()->curl_multi_remove_handle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode(curl_multi_perform)(CURLM* multi, int* running)
{
    return multi ? Curl()->curl_multi_perform(multi, running) : CURLM_BAD_HANDLE;
}

// Null means no more messages, so a loop that drains them ends at once when there is no multi
// handle.
CURLMsg*(curl_multi_info_read)(CURLM* multi, int* left)
{
    return multi ? Curl()->curl_multi_info_read(multi, left) : nullptr;
}

// With a null handle this returns immediately and does not wait out the timeout.
CURLMcode(curl_multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeout, int* ready)
{
    return multi ? Curl()->curl_multi_poll(multi, extra, count, timeout, ready) : CURLM_BAD_HANDLE;
}

CURLU*(curl_url)(void)
{
    const CurlFunctions* curl = Curl();
    return curl ? curl->curl_url() : nullptr;
}

void(curl_url_cleanup)(CURLU* handle)
{
    if (handle != nullptr)
        Curl()->curl_url_cleanup(handle);
}

// On a null handle the out pointer is not written.
CURLUcode(curl_url_get)(CURLU* handle, CURLUPart part, char** out, unsigned flags)
{
    return handle ? Curl()->curl_url_get(handle, part, out, flags) : CURLUE_BAD_HANDLE;
}

CURLUcode(curl_url_set)(CURLU* handle, CURLUPart part, const char* text, unsigned flags)
{
    return handle ? Curl()->curl_url_set(handle, part, text, flags) : CURLUE_BAD_HANDLE;
}

const char*(curl_url_strerror)(CURLUcode code)
{
    const CurlFunctions* curl = Curl();
    return curl ? curl->curl_url_strerror(code) : kNotLoaded;
}
}
