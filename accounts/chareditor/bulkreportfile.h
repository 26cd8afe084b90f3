// The report file of a bulk creation run: opened for appending, written as the run goes, and
// closed with the answer whether everything reached the disk.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class BulkReportFile {
public:
    static constexpr const char* kName = "createaccerror.csv";

    BulkReportFile() = default;
    ~BulkReportFile() { Close(); }
    BulkReportFile(const BulkReportFile&) = delete;
    BulkReportFile& operator=(const BulkReportFile&) = delete;

    // Opens the file at the path, made when missing, for writing at its end.
    bool Open(const std::string& path);
    // Writes the text as it stands; a failure is kept for Close.
    void Write(std::string_view text);
    // True when the file was open and every write and the close succeeded.
    bool Close();

private:
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};
