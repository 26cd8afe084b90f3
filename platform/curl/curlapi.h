// The libcurl functions the console uses, taken from the shared library on first use: a console
// that never sends a file or a mail never loads it and the many libraries it pulls in.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform {

struct CurlApi {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_reset)(CURL* handle);
    void (*easy_cleanup)(CURL* handle);
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
    CURLcode (*easy_perform)(CURL* handle);
    const char* (*easy_strerror)(CURLcode code);
    char* (*easy_escape)(CURL* handle, const char* text, int length);
    void (*free)(void* text);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);

    // The functions of the library the process loads once, on the first call, with its
    // process-wide set-up done; null when it cannot be loaded, and error() says why.
    static const CurlApi* Get();
    static const std::string& error();
    // The functions of the named library, without the set-up; null, with why in whyNot, when
    // the library or one of its functions is missing. A loaded library stays for the life of
    // the process: the functions may outlive the table.
    static std::unique_ptr<CurlApi> Load(const char* library, std::string& whyNot);
};

}  // namespace platform
