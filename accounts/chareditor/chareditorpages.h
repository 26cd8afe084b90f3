// The character editor's pages other than the base page, as the sheet holds them: each takes
// the record the form loaded for it (none: the page is empty), or has no record at all.
#pragma once

#include <span>

#include "accounts/chareditor/characterrecords.h"
#include "platform/ui/controlspec.h"
#include "platform/ui/propertysheet.h"

// A page that shows one record of the loaded character.
template <class Record>
class CharEditorRecordPage : public ui::Page {
public:
    using ui::Page::Page;
    // The record to show; null empties the page. The record stays the form's.
    void ShowRecord(const Record* record) { m_record = record; }
    const Record* ShownRecord() const { return m_record; }

private:
    const Record* m_record = nullptr;
};

class CFormCharEditorSkill : public CharEditorRecordPage<CharacterSkillList> {
public:
    CFormCharEditorSkill() : CharEditorRecordPage("Skill") {}
    // The skills with the character's class; fromLoad 1 when a whole load handed them over.
    void ShowSkills(const CharacterSkillList* skills, std::uint8_t characterClass, int fromLoad) {
        ShowRecord(skills);
        m_class = characterClass;
        m_fromLoad = fromLoad;
    }
    std::uint8_t Class() const { return m_class; }
    int FromLoad() const { return m_fromLoad; }

private:
    std::uint8_t m_class = 0;
    int m_fromLoad = 0;
};

class CFormCharEditorMP : public CharEditorRecordPage<MasterPupilRecord> {
public:
    CFormCharEditorMP() : CharEditorRecordPage("Master and Pupils") {}
};

class CFormCharEditorHolyPromise : public CharEditorRecordPage<HolyPromiseData> {
public:
    CFormCharEditorHolyPromise() : CharEditorRecordPage("Holy Promise") {}
};

// The game-log page: every load empties its result list.
class CFormCharEditorLog : public ui::Page {
public:
    CFormCharEditorLog() : ui::Page("Log") {}
    void ClearResults() { ++m_clears; }
    int Clears() const { return m_clears; }

private:
    int m_clears = 0;
};

class CFormCharEditorCreate : public ui::Page {
public:
    CFormCharEditorCreate() : ui::Page("Character Create") {}
};

// A page that holds only its name and the two dialog buttons.
class CharEditorNamePage : public ui::Page {
public:
    explicit CharEditorNamePage(const char* name);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override { return m_controls; }

private:
    ui::ControlSpec m_controls[3];
};

class CFormCharEditorArena : public CharEditorNamePage {
public:
    CFormCharEditorArena() : CharEditorNamePage("Arena") {}
};

class CFormCharEditorEmblem : public CharEditorNamePage {
public:
    CFormCharEditorEmblem() : CharEditorNamePage("Emblem") {}
};

class CFormCharEditorHouse : public CharEditorNamePage {
public:
    CFormCharEditorHouse() : CharEditorNamePage("House") {}
};
