/*
 * Lowers the process's soft file-size limit while the object lives, ignoring SIGXFSZ so oversize
 * writes fail with an error instead of ending the process; the destructor restores both the limit
 * and the signal action.
 */
#include "tests/support/filesizelimit.h"

#include <cerrno>
#include <system_error>

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0 ||
        ::getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
        throw std::system_error(errno, std::generic_category(), "file size limit");
    // Only the soft limit changes; the hard limit is copied unchanged, which lets the destructor
    // raise the soft limit back.
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::system_error(errno, std::generic_category(), "setrlimit");
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
}
