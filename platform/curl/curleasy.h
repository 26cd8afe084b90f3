// One libcurl transfer handle with its error text; the FTP and SMTP clients share it.
#pragma once

#include <curl/curl.h>

#include <array>
#include <string>
#include <vector>

#include "platform/curl/curlapi.h"

namespace platform {

class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy&) = delete;
    CurlEasy& operator=(const CurlEasy&) = delete;

    // False when the library could not be loaded or could not make a handle; error() says why
    // and every other call then fails.
    bool valid() const { return m_handle != nullptr; }

    template <typename Value>
    void Set(CURLoption option, Value value) {
        if (m_handle) m_api->easy_setopt(m_handle, option, value);
    }
    // Sets a list option to the one item; the list lives until the next Reset. False when it
    // could not be made.
    bool SetList(CURLoption option, const std::string& item);
    // Fills out with what the last transfer learned; out is left alone on a failed handle.
    template <typename Value>
    void GetInfo(CURLINFO info, Value* out) const {
        if (m_handle) m_api->easy_getinfo(m_handle, info, out);
    }
    // The text with every byte outside the URL's plain characters written as %XX.
    std::string Escape(const std::string& text) const;

    // Forgets every option set for the last transfer but keeps the open connections, so the
    // next transfer to the same server reuses them.
    void Reset();

    // Runs the transfer set up on the handle; the result is kept for code() and error().
    bool Perform();
    CURLcode code() const { return m_code; }
    // libcurl's own words for the last failure: its detailed message when it gave one.
    std::string error() const;

private:
    void FreeLists();

    const CurlApi* m_api = nullptr;
    CURL* m_handle = nullptr;
    CURLcode m_code = CURLE_OK;
    std::vector<curl_slist*> m_lists;
    std::array<char, CURL_ERROR_SIZE> m_errorBuffer{};
};

}  // namespace platform
