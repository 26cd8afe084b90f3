#include "platform/curl/curleasy.h"

namespace platform {
namespace {

// libcurl's process-wide set-up must happen once, before the first handle, whichever thread
// makes it.
void InitialiseOnce() {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

}  // namespace

CurlEasy::CurlEasy() {
    InitialiseOnce();
    m_handle = curl_easy_init();
    if (m_handle)
        Reset();
    else
        m_code = CURLE_OUT_OF_MEMORY;
}

void CurlEasy::Reset() {
    if (!m_handle) return;
    curl_easy_reset(m_handle);
    Set(CURLOPT_ERRORBUFFER, m_errorBuffer.data());
    // Worker threads use these handles: never let name look-ups raise signals.
    Set(CURLOPT_NOSIGNAL, 1L);
}

CurlEasy::~CurlEasy() {
    if (m_handle) curl_easy_cleanup(m_handle);
}

bool CurlEasy::Perform() {
    m_errorBuffer[0] = '\0';
    m_code = m_handle ? curl_easy_perform(m_handle) : CURLE_OUT_OF_MEMORY;
    return m_code == CURLE_OK;
}

std::string CurlEasy::error() const {
    if (m_code == CURLE_OK) return {};
    if (m_errorBuffer[0] != '\0') return m_errorBuffer.data();
    return curl_easy_strerror(m_code);
}

}  // namespace platform
