// A game installation written by the sandbox's generator into a fresh temporary folder,
// removed again with the object; and a scope that works in another current directory.
#pragma once

#include <string>
#include <string_view>

#include "foundation/data/datafiledigests.h"

// A world name longer than an action record's target text takes: 30 Hangul syllables, 60 bytes
// in the game's code page ("--world-names" with it names the first world so); and the 25 of
// them, 50 bytes, that the target text keeps.
inline constexpr std::string_view kLongWorldName =
    "가나다라마바사아자차가나다라마바사아자차가나다라마바사아자차";
inline constexpr std::string_view kLongWorldNameAsTarget = kLongWorldName.substr(0, 25 * 3);

// A console started on it finds the process's data-file digest registry empty, as a freshly
// started console does: the registry takes a console's one load of the tables, and refuses
// loads once full, so the loads of earlier tests of the process must not count. The registry is
// given back as it was with the object.
class GameInstallation {
public:
    // Runs sandbox/generate/installation.py (with the test run's database port when the
    // sandbox database runs) plus extraArguments; the test fails when it cannot.
    explicit GameInstallation(const std::string& extraArguments = "");
    ~GameInstallation();
    GameInstallation(const GameInstallation&) = delete;
    GameInstallation& operator=(const GameInstallation&) = delete;

    const std::string& Dir() const { return m_dir; }
    std::string Path(const std::string& relative) const { return m_dir + "/" + relative; }

private:
    std::string m_dir;
    DataFileDigests m_digestsBefore;
};

// A fresh, empty temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Dir() const { return m_dir; }
    std::string Path(const std::string& relative) const { return m_dir + "/" + relative; }
    // Writes bytes to a file under the folder (creating its folders) and gives its path.
    std::string Write(const std::string& relative, const std::string& bytes) const;

private:
    std::string m_dir;
};

// Makes dir the current directory for the scope's life (the console takes its data files
// relative to the current directory).
class CurrentDir {
public:
    explicit CurrentDir(const std::string& dir);
    ~CurrentDir();
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    std::string m_previous;
};
