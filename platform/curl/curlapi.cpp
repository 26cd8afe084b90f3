/*
 * Loads libcurl at run time and collects the functions the console uses into a CurlApi table.
 * Process loads the library and runs curl_global_init once, the first time Get or error is called,
 * and keeps the table or the reason it is missing for the process's whole life. Get returns null
 * whenever loading or initialisation failed, and error then holds the reason.
 */
#include "platform/curl/curlapi.h"

#include <dlfcn.h>

#include <memory>

namespace platform {
namespace {

constexpr const char* kLibrary = "libcurl.so.4";

template <typename Function>
bool Take(void* library, const char* name, Function& function, std::string& whyNot) {
    // A null result from dlsym means the symbol is missing. The first missing name becomes the
    // reason, and the && chain in Load stops there.
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (!function) whyNot = std::string("the FTP and mail library lacks ") + name;
    return function != nullptr;
}

struct Loaded {
    std::unique_ptr<CurlApi> api;
    std::string error;
};

const Loaded& Process() {
    // A function-local static, so loading and initialisation happen once, even when several
    // threads call at the same time.
    static const Loaded loaded = [] {
        Loaded result;
        result.api = CurlApi::Load(kLibrary, result.error);
        // A library that loads but cannot initialise is treated as missing, so Get returns null.
        if (result.api && result.api->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            result.api.reset();
            result.error = "the FTP and mail library could not start";
        }
        return result;
    }();
    return loaded;
}

}  // namespace

const CurlApi* CurlApi::Get() { return Process().api.get(); }

const std::string& CurlApi::error() { return Process().error; }

std::unique_ptr<CurlApi> CurlApi::Load(const char* library, std::string& whyNot) {
    // RTLD_NOW resolves all of the library's symbols at load time, so unresolved dependencies fail
    // here. RTLD_LOCAL keeps its symbols out of the global namespace.
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        whyNot = std::string("the FTP and mail library ") + library + " could not be loaded" +
                 (why ? std::string(": ") + why : std::string());
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    const bool complete = Take(handle, "curl_global_init", api->global_init, whyNot) &&
                          Take(handle, "curl_easy_init", api->easy_init, whyNot) &&
                          Take(handle, "curl_easy_reset", api->easy_reset, whyNot) &&
                          Take(handle, "curl_easy_cleanup", api->easy_cleanup, whyNot) &&
                          Take(handle, "curl_easy_setopt", api->easy_setopt, whyNot) &&
                          Take(handle, "curl_easy_getinfo", api->easy_getinfo, whyNot) &&
                          Take(handle, "curl_easy_perform", api->easy_perform, whyNot) &&
                          Take(handle, "curl_easy_strerror", api->easy_strerror, whyNot) &&
                          Take(handle, "curl_easy_escape", api->easy_escape, whyNot) &&
                          Take(handle, "curl_free", api->free, whyNot) &&
                          Take(handle, "curl_slist_append", api->slist_append, whyNot) &&
                          Take(handle, "curl_slist_free_all", api->slist_free_all, whyNot);
    if (!complete) {
        ::dlclose(handle);
        return nullptr;
    }
    return api;
}

}  // namespace platform
