/*
 * Keeps each title's four grade levels packed two bits per grade in one byte per title, the
 * (title, grade) pairs changed since the last reset, and the chosen title with its grade, value
 * and name. SetLevel writes a level and records the pair through MarkChanged, while SetEntryByte
 * loads a whole byte without recording anything. The level queries read the packed bytes but treat
 * titles 0 and 10 as holding every grade, and Select admits only what HasLevel2 accepts. The
 * constructor calls Reset, so a new object starts with the no-title choice already made.
 */
#include "earlier/data/titlegradestates.h"

#include "foundation/data/gamedatatables.h"

TitleGradeStates::TitleGradeStates(const CharacterTitleTable& titles) : m_titles(titles) {
    // m_titles is bound in the initializer list before Reset runs.
    Reset();
}

void TitleGradeStates::Reset() {
    m_levels.fill(0);
    // Always succeeds, since HasLevel2 holds for title 0, and clears the chosen name; the change
    // count is zeroed afterwards, and Select records no change in any case.
    Select(kNoTitle, 0, 0xFFFF);
    m_changedCount = 0;
}

int TitleGradeStates::CountLevelled() const {
    int count = 0;
    for (std::uint8_t title = 0; title < kTitles; ++title) {
        // Title 10 counts all four grades whatever its stored byte holds; title 0 is counted from
        // its stored levels like the rest.
        if (title == kValueTitle) {
            count += kGrades;
            continue;
        }
        for (std::uint8_t grade = 0; grade < kGrades; ++grade)
            count += GetLevel(title, grade) >= 1 ? 1 : 0;
    }
    return count;
}

std::optional<std::uint8_t> TitleGradeStates::EntryByte(std::uint8_t title) const {
    if (title >= kTitles) return std::nullopt;
    return m_levels[title];
}

bool TitleGradeStates::SetEntryByte(std::uint8_t title, std::uint8_t levels) {
    if (title >= kTitles) return false;
    m_levels[title] = levels;
    return true;
}

std::uint8_t TitleGradeStates::GetLevel(std::uint8_t title, std::uint8_t grade) const {
    if (!InRange(title, grade)) return 0;
    // For example, byte 0xB4 (1011 0100) gives grade 0 level 0, grade 1 level 1, grade 2 level 3
    // and grade 3 level 2.
    return (m_levels[title] >> (2 * grade)) & 3;
}

bool TitleGradeStates::SetLevel(std::uint8_t title, std::uint8_t grade, std::uint8_t level) {
    if (!InRange(title, grade)) return false;
    const int shift = 2 * grade;
    // Clears the pair's two bits and ORs in the level's low two bits. For example, with byte 0xB4,
    // setting grade 1 to 2 clears 0x0C to give 0xB0, then adds 0x08 to give 0xB8; a level of 5
    // would store 1.
    m_levels[title] =
        static_cast<std::uint8_t>((m_levels[title] & ~(3 << shift)) | ((level & 3) << shift));
    // The pair is recorded even when the new level equals the old.
    MarkChanged(title, grade);
    return true;
}

bool TitleGradeStates::IsUnset(std::uint8_t title, std::uint8_t grade, std::uint16_t) const {
    return !HoldsEveryGrade(title) && GetLevel(title, grade) == 0;
}

bool TitleGradeStates::HasLevel1(std::uint8_t title, std::uint8_t grade, std::uint16_t) const {
    return HoldsEveryGrade(title) || GetLevel(title, grade) >= 1;
}

bool TitleGradeStates::HasLevel2(std::uint8_t title, std::uint8_t grade, std::uint16_t) const {
    return HoldsEveryGrade(title) || GetLevel(title, grade) >= 2;
}

bool TitleGradeStates::HasLevel3(std::uint8_t title, std::uint8_t grade,
                                 std::uint16_t value) const {
    // Title 0 reaches level 3 only while no other title is chosen.
    if (title == kNoTitle && m_selectedTitle == kNoTitle) return true;
    // Title 10 never reads its stored bits; it is level 3 only for the exact grade and value
    // chosen.
    if (title == kValueTitle)
        return m_selectedTitle == kValueTitle && m_selectedGrade == grade &&
               m_selectedValue == value;
    return GetLevel(title, grade) == 3;
}

bool TitleGradeStates::MarkChanged(std::uint8_t title, std::uint8_t grade) {
    if (!InRange(title, grade)) return false;
    // Linear search over the recorded pairs. The array holds kTitles * kGrades = 228 pairs, and
    // duplicates and out-of-range pairs are rejected before any write, so every distinct pair
    // fits.
    for (int i = 0; i < m_changedCount; ++i)
        if (m_changed[i] == std::pair(title, grade)) return false;
    m_changed[m_changedCount++] = {title, grade};
    return true;
}

bool TitleGradeStates::Select(std::uint8_t title, std::uint8_t grade, std::uint16_t value,
                              std::optional<std::string> name) {
    // An out-of-range title or grade reads as level 0 and is rejected here, leaving the old choice
    // intact.
    if (!HasLevel2(title, grade, value)) return false;
    m_selectedTitle = title;
    m_selectedGrade = grade;
    m_selectedValue = value;
    if (name)
        m_selectedName = std::move(*name);
    else if (title == kNoTitle)
        m_selectedName.clear();
    else
        m_selectedName = m_titles.GetTitleName(title, grade);
    return true;
}

bool TitleGradeStates::IsSelected(std::uint8_t title, std::uint8_t grade,
                                  std::uint16_t value) const {
    if (m_selectedTitle != title) return false;
    // For title 10 the grade is ignored and only the value must match.
    return title == kValueTitle ? m_selectedValue == value : m_selectedGrade == grade;
}

bool TitleGradeStates::HoldsEveryGrade(std::uint8_t title) {
    return title == kNoTitle || title == kValueTitle;
}

bool TitleGradeStates::InRange(std::uint8_t title, std::uint8_t grade) {
    return title < kTitles && grade < kGrades;
}
