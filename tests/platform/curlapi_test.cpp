// Loading the FTP and mail library on first use: a missing library or function is a clear
// error, and the process's library is complete.
#include "platform/curl/curlapi.h"

#include <gtest/gtest.h>

namespace {

using platform::CurlApi;

TEST(CurlApi, AMissingLibraryOrFunctionIsAClearError) {
    std::string why;
    EXPECT_EQ(CurlApi::Load("libkorvix-no-such-curl.so.4", why), nullptr);
    EXPECT_NE(why.find("libkorvix-no-such-curl.so.4 could not be loaded"), std::string::npos)
        << why;
    // A library without the functions: the C library itself.
    why.clear();
    EXPECT_EQ(CurlApi::Load("libc.so.6", why), nullptr);
    EXPECT_EQ(why, "the FTP and mail library lacks curl_global_init");
}

TEST(CurlApi, TheProcessLibraryIsLoadedOnceAndComplete) {
    const CurlApi* api = CurlApi::Get();
    ASSERT_NE(api, nullptr) << CurlApi::error();
    EXPECT_EQ(CurlApi::Get(), api);
    EXPECT_STREQ(api->easy_strerror(CURLE_OK), "No error");
}

}  // namespace
