// The levels of the four grades of every character title, the pairs changed since the last
// reset, and the title currently chosen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class CharacterTitleTable;

// Title 0 is the choice of no title; title 10 is chosen together with a value, and both count
// as holding every grade. Titles are record positions in the character-title table.
class TitleGradeStates {
public:
    static constexpr std::uint8_t kTitles = 57;
    static constexpr std::uint8_t kGrades = 4;
    static constexpr std::uint8_t kNoTitle = 0;
    static constexpr std::uint8_t kValueTitle = 10;

    explicit TitleGradeStates(const CharacterTitleTable& titles);

    // Every level 0, the no-title choice (0, 0, 0xFFFF), no changes.
    void Reset();
    // Title 10 counts 4; every other title 1 for each grade of level 1 or more.
    int CountLevelled() const;

    // The title's four levels in one byte, grade 0 in the low two bits; nothing past the titles.
    std::optional<std::uint8_t> EntryByte(std::uint8_t title) const;
    // Stores all four levels of a title at once, not as a change.
    bool SetEntryByte(std::uint8_t title, std::uint8_t levels);
    // 0 to 3; 0 past the titles or grades.
    std::uint8_t GetLevel(std::uint8_t title, std::uint8_t grade) const;
    // Stores the level's low two bits and records the pair as changed.
    bool SetLevel(std::uint8_t title, std::uint8_t grade, std::uint8_t level);

    // The value is not looked at by these three; titles 0 and 10 hold every grade.
    bool IsUnset(std::uint8_t title, std::uint8_t grade, std::uint16_t value) const;
    bool HasLevel1(std::uint8_t title, std::uint8_t grade, std::uint16_t value) const;
    bool HasLevel2(std::uint8_t title, std::uint8_t grade, std::uint16_t value) const;
    // Title 0 while no title is chosen; title 10 when exactly (10, grade, value) is chosen;
    // else level 3.
    bool HasLevel3(std::uint8_t title, std::uint8_t grade, std::uint16_t value) const;

    // Records the pair once, in the order of first change; false when it is recorded already
    // or lies outside the titles and grades.
    bool MarkChanged(std::uint8_t title, std::uint8_t grade);
    int ChangedCount() const { return m_changedCount; }
    std::pair<std::uint8_t, std::uint8_t> Changed(int i) const { return m_changed[i]; }

    // Chooses a title of level 2 or more (or title 0 or 10). The chosen name is the name
    // given, else empty for title 0, else the grade's name in the title table. False, keeping
    // the old choice, when the title does not reach level 2.
    bool Select(std::uint8_t title, std::uint8_t grade, std::uint16_t value,
                std::optional<std::string> name = std::nullopt);
    // Title 10 is matched with its value, every other title with its grade.
    bool IsSelected(std::uint8_t title, std::uint8_t grade, std::uint16_t value) const;
    std::uint8_t SelectedTitle() const { return m_selectedTitle; }
    std::uint8_t SelectedGrade() const { return m_selectedGrade; }
    std::uint16_t SelectedValue() const { return m_selectedValue; }
    const std::string& SelectedName() const { return m_selectedName; }

private:
    static bool HoldsEveryGrade(std::uint8_t title);
    static bool InRange(std::uint8_t title, std::uint8_t grade);

    const CharacterTitleTable& m_titles;
    std::array<std::uint8_t, kTitles> m_levels{};
    int m_changedCount = 0;
    std::array<std::pair<std::uint8_t, std::uint8_t>, kTitles * kGrades> m_changed{};
    std::uint8_t m_selectedTitle = 0;
    std::uint8_t m_selectedGrade = 0;
    std::uint16_t m_selectedValue = 0;
    std::string m_selectedName;
};
