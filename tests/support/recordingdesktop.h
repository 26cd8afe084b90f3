// xdg-open, run for real, on a desktop of a test's making: a display name (xdg-open only looks
// whether one is set) and file associations that hand every plain text, workbook and folder to
// a recorder that writes down what it was asked to open. The environment comes back with the
// object's end.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class RecordingDesktop {
public:
    // Keeps the desktop's files in dir, which must exist.
    explicit RecordingDesktop(const std::filesystem::path& dir);
    ~RecordingDesktop();
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    // Where the recorder writes the path it was asked to open.
    const std::filesystem::path& Record() const { return m_record; }
    // The path the recorder was asked to open, once it has written it; empty when it did not
    // within the patience.
    std::string AwaitOpened(int patienceMs = 20000) const;

private:
    std::filesystem::path m_record;
    std::map<std::string, std::optional<std::string>> m_saved;
};
