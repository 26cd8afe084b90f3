// One libcurl transfer handle with its error text; the FTP and SMTP clients share it.
#pragma once

#include <curl/curl.h>

#include <array>
#include <string>

namespace platform {

class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    // False when libcurl could not make a handle (out of memory); every other call then fails.
    bool valid() const { return m_handle != nullptr; }
    CURL* handle() const { return m_handle; }

    template <typename Value>
    void Set(CURLoption option, Value value) {
        if (m_handle) curl_easy_setopt(m_handle, option, value);
    }

    // Forgets every option set for the last transfer but keeps the open connections, so the
    // next transfer to the same server reuses them.
    void Reset();

    // Runs the transfer set up on the handle; the result is kept for code() and error().
    bool Perform();
    CURLcode code() const { return m_code; }
    // libcurl's own words for the last failure: its detailed message when it gave one.
    std::string error() const;

private:
    CURL* m_handle = nullptr;
    CURLcode m_code = CURLE_OK;
    std::array<char, CURL_ERROR_SIZE> m_errorBuffer{};
};

}  // namespace platform
