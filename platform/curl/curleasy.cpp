/*
 * Wraps one libcurl easy handle reached through the lazily loaded CurlApi table. The constructor
 * makes the handle and applies the standing options through Reset; callers then set options and
 * call Perform, and error() turns the kept code or error buffer into text. Lists made by SetList
 * belong to this object and are freed on each Reset and on destruction.
 */
#include "platform/curl/curleasy.h"

namespace platform {

CurlEasy::CurlEasy() : m_api(CurlApi::Get()) {
    if (!m_api) {
        // With no table, error() reports the loader's reason instead of this code.
        m_code = CURLE_FAILED_INIT;
        return;
    }
    m_handle = m_api->easy_init();
    if (m_handle)
        Reset();
    else
        m_code = CURLE_OUT_OF_MEMORY;
}

void CurlEasy::Reset() {
    if (!m_handle) return;
    m_api->easy_reset(m_handle);
    // The handle no longer points at the lists of the last transfer.
    FreeLists();
    // easy_reset clears every option, the error buffer included, so it must be set again after
    // each reset.
    Set(CURLOPT_ERRORBUFFER, m_errorBuffer.data());
    // Worker threads use these handles: never let name look-ups raise signals.
    Set(CURLOPT_NOSIGNAL, 1L);
}

CurlEasy::~CurlEasy() {
    if (m_handle) m_api->easy_cleanup(m_handle);
    FreeLists();
}

bool CurlEasy::SetList(CURLoption option, const std::string& item) {
    if (!m_handle) return false;
    curl_slist* list = m_api->slist_append(nullptr, item.c_str());
    if (!list) return false;
    // Kept until the next Reset or destruction, because the handle still points at the list while
    // the transfer runs.
    m_lists.push_back(list);
    Set(option, list);
    return true;
}

std::string CurlEasy::Escape(const std::string& text) const {
    if (!m_handle) return {};
    char* escaped = m_api->easy_escape(m_handle, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    m_api->free(escaped);
    return result;
}

bool CurlEasy::Perform() {
    // Cleared first so that error() never shows a message left by an earlier transfer.
    m_errorBuffer[0] = '\0';
    if (!m_handle) return false;
    m_code = m_api->easy_perform(m_handle);
    return m_code == CURLE_OK;
}

std::string CurlEasy::error() const {
    if (!m_api) return CurlApi::error();
    if (m_code == CURLE_OK) return {};
    if (m_errorBuffer[0] != '\0') return m_errorBuffer.data();
    return m_api->easy_strerror(m_code);
}

void CurlEasy::FreeLists() {
    for (curl_slist* list : m_lists) m_api->slist_free_all(list);
    m_lists.clear();
}

}  // namespace platform
