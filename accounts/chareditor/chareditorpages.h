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

class CFormCharEditorItem : public CharEditorRecordPage<CharacterItemList> {
public:
    CFormCharEditorItem() : CharEditorRecordPage("Item") {}
};

class CFormCharEditorQuest : public CharEditorRecordPage<QuestList> {
public:
    CFormCharEditorQuest() : CharEditorRecordPage("Quest") {}
};

class CFormCharEditorState : public CharEditorRecordPage<CharacterStateList> {
public:
    CFormCharEditorState() : CharEditorRecordPage("State") {}
};

class CFormCharEditorFriend : public CharEditorRecordPage<FriendList> {
public:
    CFormCharEditorFriend() : CharEditorRecordPage("Friend") {}
};

class CFormCharEditorTitle : public CharEditorRecordPage<TitleRecord> {
public:
    CFormCharEditorTitle() : CharEditorRecordPage("Title") {}
};

class CFormCharEditorMisc : public CharEditorRecordPage<CharacterMiscRecord> {
public:
    CFormCharEditorMisc() : CharEditorRecordPage("Misc") {}
};

class CFormCharEditorChargedBuff : public CharEditorRecordPage<ChargedBuffList> {
public:
    CFormCharEditorChargedBuff() : CharEditorRecordPage("Charged Buff") {}
};

class CFormCharEditorWedding : public CharEditorRecordPage<WeddingData> {
public:
    CFormCharEditorWedding() : CharEditorRecordPage("Wedding") {}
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
