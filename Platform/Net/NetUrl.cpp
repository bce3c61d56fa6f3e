/*
 * Splits a URL into parts through libcurl's URL API, then rebuilds it without user information,
 * works out its port and compares origins. Parse does the normalising, and the other methods rely
 * on it by comparing plain strings.
 */
#include "Platform/Net/NetUrl.h"

#include <curl/curl.h>

#include <cstdlib>

namespace
{
// Reads one part; false when the URL has none.
bool GetPart(CURLU* handle, CURLUPart part, unsigned flags, std::string& out)
{
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, flags) != CURLUE_OK || !value)
        return false;
    // libcurl allocated the string, so it is copied first and then handed back through curl_free.
    out = value;
    curl_free(value);
    return true;
}
} // namespace

bool NetUrl::Parse(const std::string& text, NetUrl& url, std::string* error)
{
    // Clears what an earlier parse left behind. A failed parse can still leave a scheme here, so
    // the parts count only when the result is true.
    url = NetUrl();
    CURLU* handle = curl_url();
    if (!handle)
    {
        if (error)
            *error = "out of memory";
        return false;
    }
    // Unknown schemes still parse, so the caller can refuse them with a message of its own.
    CURLUcode rc = curl_url_set(handle, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
    bool ok = rc == CURLUE_OK && GetPart(handle, CURLUPART_SCHEME, 0, url.scheme) &&
              GetPart(handle, CURLUPART_HOST, 0, url.host) && !url.host.empty();
    if (ok)
    {
        url.hasUser = GetPart(handle, CURLUPART_USER, CURLU_URLDECODE, url.user);
        url.hasPassword = GetPart(handle, CURLUPART_PASSWORD, CURLU_URLDECODE, url.password);
        GetPart(handle, CURLUPART_PORT, 0, url.port);
        if (!GetPart(handle, CURLUPART_PATH, 0, url.path) || url.path.empty())
            url.path = "/";
        url.hasQuery = GetPart(handle, CURLUPART_QUERY, 0, url.query);
        url.hasFragment = GetPart(handle, CURLUPART_FRAGMENT, 0, url.fragment);
        for (char& c : url.scheme)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // SameOrigin compares hosts byte for byte, so case has to go here.
        for (char& c : url.host)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    else if (error)
        *error = rc != CURLUE_OK ? curl_url_strerror(rc) : "no host";
    curl_url_cleanup(handle);
    return ok;
}

std::string NetUrl::WithoutUserInfo() const
{
    std::string text = scheme + "://" + host;
    if (!port.empty())
        text += ":" + port;
    text += path;
    if (hasQuery)
        text += "?" + query;
    if (hasFragment)
        text += "#" + fragment;
    return text;
}

int NetUrl::EffectivePort() const
{
    if (!port.empty())
        return std::atoi(port.c_str());
    if (scheme == "http")
        return 80;
    if (scheme == "https")
        return 443;
    return 0;
}

bool NetUrl::SameOrigin(const NetUrl& other) const
{
    // Comparing the ports in effect makes an https URL without a port match one that names 443,
    // which the raw port strings would not.
    return scheme == other.scheme && host == other.host && EffectivePort() == other.EffectivePort();
}
