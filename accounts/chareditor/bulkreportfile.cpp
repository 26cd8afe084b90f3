// The bulk creation run's report file.
#include "accounts/chareditor/bulkreportfile.h"

// Any file already open is closed first and its result dropped; the failure flag is reset only
// after that close, so the new file starts with no failure.
bool BulkReportFile::Open(const std::string& path) {
    Close();
    m_file = std::fopen(path.c_str(), "ab");
    m_failed = false;
    return m_file != nullptr;
}

void BulkReportFile::Write(std::string_view text) {
    if (!m_file || std::fwrite(text.data(), 1, text.size(), m_file) != text.size()) m_failed = true;
}

// Clearing m_file makes a later Close, such as the destructor's, return false without closing
// again.
bool BulkReportFile::Close() {
    if (!m_file) return false;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed && !m_failed;
}
