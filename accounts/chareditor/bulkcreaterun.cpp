// The bulk creation run in its create and modify modes.
#include "accounts/chareditor/bulkcreaterun.h"

#include <optional>

#include "accounts/chareditor/formchareditorbase.h"
#include "foundation/bytecursor.h"
#include "foundation/data/itemdatabox.h"
#include "foundation/db/accountdb.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/itemlot.h"
#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"

namespace {

// Message rows whose texts are shown when an item's options cannot be set up and when the item
// cannot be made.
constexpr MsgRow kNoOptionsRow = 348, kNotCreatedRow = 349;

}  // namespace

// Each failure is sent two ways: the shown text goes to the message list at level 1 and the
// written text goes to the report. Modify mode passes the same line for both.
void BulkCreateRun::Fail(const std::string& shown, const std::string& written) {
    m_setup.messages.AddMessage(shown, 1);
    m_setup.report.Write(written);
}

// Writes value's bytes, least significant first, into the block's first width bytes, where width
// comes from the lot of the item's class as read from its item data. For example, value 300 with
// width 2 gives the bytes 0x2C and 0x01. Ids above 0xFFFF and items without data are refused, and
// the result is false then or when the width is 0. GiveItems ignores this result, so the item is
// then made with the options InitItemOptions gave.
bool BulkCreateRun::SetFirstOptionValue(const ItemDataBox& items, std::uint32_t itemId,
                                        ItemOptionBlock& block, std::int32_t value) {
    const ItemDataBox::ItemDataBoxIndex* entry =
        itemId <= 0xFFFF ? items[static_cast<std::uint16_t>(itemId)] : nullptr;
    if (!entry || !entry->data) return false;
    const std::size_t width = LotWidth(LotOfItemClass(ReadU32le(entry->data + ItemInfoRecord::kClass)));
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < width; ++i) block[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return width > 0;
}

// Writes the workbook's row counts to the report, then runs all account rows before any character
// row, so a character row looked up by account id can find an account created in the same run.
void BulkCreateRun::Create(bool accounts, bool characters) {
    const BulkWorkbook& book = m_setup.book;
    m_setup.report.Write(FormatText("SUCCESS - Get Accounts of %zu Characters of %zu\r\n",
                                    book.accounts.size(), book.characters.size()));
    if (accounts)
        for (const BulkAccountRow& row : book.accounts) CreateAccount(row);
    if (characters)
        for (const BulkCharacterRow& row : book.characters) CreateCharacter(row);
}

// The shown line counts what was made; the report's fail line counts the rest as workbook rows
// minus successes, so 10 account rows with 7 made gives 3.
void BulkCreateRun::EndCreate() {
    const BulkWorkbook& book = m_setup.book;
    m_setup.messages.AddMessage(FormatText("SUCCESS - Create Accounts of %d and Characters of %d.",
                                           m_accountsCreated, m_charactersCreated),
                                0);
    m_setup.report.Write(
        FormatText("\r\n\r\nFAIL - Create Accounts of %d and Characters of %d.\r\n\r\n",
                   static_cast<int>(book.accounts.size()) - m_accountsCreated,
                   static_cast<int>(book.characters.size()) - m_charactersCreated));
}

// Copies the row into a new account record; a positive insert result counts as created, and zero
// or less is reported with the account id.
void BulkCreateRun::CreateAccount(const BulkAccountRow& row) {
    NewAccountRecord record;
    record.userId = row.id;
    record.password = row.password;
    record.userName = row.name;
    record.authority = static_cast<std::int8_t>(row.authority);
    CAccountDB& db = m_setup.accountDB;
    if (db.user.usp_UserInsertForAdmin(db, record) > 0) {
        ++m_accountsCreated;
        return;
    }
    Fail(FormatText("FAIL - Create Account %s.", row.id.c_str()),
         FormatText("\r\nFAIL - Create Account, %s", row.id.c_str()));
}

// A row whose userNo is 0 gets it from its account id, and a failed lookup or a non-positive
// userNo ends the row before anything is made. After that, the start data and the default items,
// skills and quests go into one transaction.
void BulkCreateRun::CreateCharacter(const BulkCharacterRow& row) {
    const char* account = row.accountId.c_str();
    const char* name = row.name.c_str();
    std::uint32_t userNo = row.userNo;
    if (userNo == 0) {
        CAccountDB& db = m_setup.accountDB;
        UserNoRecord record{row.accountId, 0};
        if (!db.user.p_UserGetUserNo(db, record) || record.userNo <= 0) {
            Fail(FormatText("FAIL - Create Character %s - %s(Get UserNo.).", account, name),
                 FormatText("\r\nFAIL - Create Character(Get UserNo.) \t%s \t%s", account, name));
            return;
        }
        userNo = static_cast<std::uint32_t>(record.userNo);
    }
    // The character is made on its own, so that the creation's checks hold no locks while the
    // rest of the row runs; a row that fails after it wipes it again.
    const std::uint32_t charNo = MakeCharacter(row, userNo);
    if (charNo == 0) return;
    CGameDB& db = m_setup.charDB;
    // A failed begin still goes through UndoCreate, which wipes the character made above.
    if (!db.BeginTransaction()) {
        Fail(FormatText("FAIL - Create Character %s - %s (Transaction).", account, name),
             FormatText("\r\nFAIL - Create Character - Transaction \t%s \t%s", account, name));
        UndoCreate(row, charNo);
        return;
    }
    // StartCharacter and GiveDefaults report their own failures, so only the undo is left to do
    // here.
    if (!StartCharacter(row, charNo) || !GiveDefaults(row, charNo)) {
        UndoCreate(row, charNo);
        return;
    }
    if (!db.EndTransaction(true)) {
        Fail(FormatText("FAIL - Create Character %s - %s (Transaction).", account, name),
             FormatText("\r\nFAIL - Create Character - Transaction \t%s \t%s", account, name));
        UndoCreate(row, charNo);
        return;
    }
    // Counted only after the commit succeeds.
    ++m_charactersCreated;
}

// Builds the creation record from the row, with the run's world and a race derived from the class.
// The call returns the new character number; zero or less is reported and turned into 0, which
// CreateCharacter treats as not made.
std::uint32_t BulkCreateRun::MakeCharacter(const BulkCharacterRow& row, std::uint32_t userNo) {
    const char* account = row.accountId.c_str();
    const char* name = row.name.c_str();
    CGameDB& db = m_setup.charDB;

    CharacterCreateRecord create;
    create.userNo = userNo;
    create.world = static_cast<std::uint8_t>(m_setup.worldIndex);
    create.adminLevel = row.adminLevel;
    create.slot = row.slot;
    create.name = row.name;
    create.shape = {CFormCharEditorBase::RaceOfClass(row.characterClass),
                    row.characterClass,
                    row.gender,
                    row.hairType,
                    row.hairColour,
                    row.face};
    const std::int32_t made = db.character.p_Char_Create(db, create);
    if (made <= 0) {
        Fail(FormatText("FAIL - Create Character %s - %s.", account, name),
             FormatText("\r\nFAIL - Create Character \t%s \t%s", account, name));
        return 0;
    }
    return static_cast<std::uint32_t>(made);
}

// Sets the start map and position, the class's start values and the money, then the level and
// experience, with each failing call ending the row. The start values are read from the class
// defaults from index 2 on, so startValues[0] is values[2]. If no class defaults are found, the
// start values stay as the record had them.
bool BulkCreateRun::StartCharacter(const BulkCharacterRow& row, std::uint32_t charNo) {
    const char* account = row.accountId.c_str();
    const char* name = row.name.c_str();
    CGameDB& db = m_setup.charDB;
    CharacterDefaultDataRecord start;
    start.charNo = charNo;
    start.map = row.map;
    start.x = row.x;
    start.y = row.y;
    if (ClassDefaults defaults; m_setup.defaults.FindClassDefaults(&defaults, row.characterClass))
        for (std::size_t i = 0; i < start.startValues.size(); ++i)
            start.startValues[i] = static_cast<std::uint16_t>(defaults.values[i + 2]);
    start.money = static_cast<std::uint64_t>(row.money);
    if (db.character.p_Char_CreateSetDefaultData(db, start) == 0) {
        Fail(FormatText("FAIL - Create Character %s - %s (Default).", account, name),
             FormatText("\r\nFAIL - Create Character - Set Option \t%s \t%s", account, name));
        return false;
    }
    if (!db.character.p_Char_SetLevelExp(db, charNo, row.level,
                                         static_cast<std::uint64_t>(row.experience))) {
        Fail(FormatText("FAIL - Create Character %s - %s.(Level, exp)", account, name),
             FormatText("\r\nFAIL - Create Character - Set Level Exp \t%s \t%s", account, name));
        return false;
    }
    return true;
}

// Gives the items first, then every default skill and quest listed for the row's class, and the
// first failure stops the row. Each kind is scanned by index up to GetDataCount, skipping indexes
// that hold no entry of that kind or hold one for another class.
bool BulkCreateRun::GiveDefaults(const BulkCharacterRow& row, std::uint32_t charNo) {
    if (!GiveItems(row, charNo)) return false;
    const char* account = row.accountId.c_str();
    const char* name = row.name.c_str();
    CGameDB& db = m_setup.charDB;
    const DefaultCharacterData& defaults = m_setup.defaults;
    for (int i = 0; i < defaults.GetDataCount(); ++i) {
        DefaultSkill skill;
        if (!defaults.GetDefaultSkill(&skill, i) || skill.classNumber != row.characterClass)
            continue;
        SkillRecord record;
        record.charNo = charNo;
        record.skillId = static_cast<std::uint16_t>(skill.skillId);
        record.value3 = 1;
        // A skill id the skill table cannot hold is refused, not cut to another skill.
        const bool fits = skill.skillId >= 0 && skill.skillId <= 0xFFFF;
        if (!fits || !db.skill.p_Skill_Set(db, record)) {
            Fail(FormatText("FAIL - Create Character - Set Base Skill. %s, %s, %d", account, name,
                            skill.skillId),
                 FormatText("\r\nFAIL - Create Character - Set Base Skill. \t%s \t%s \t%d", account,
                            name, skill.skillId));
            return false;
        }
    }
    for (int i = 0; i < defaults.GetDataCount(); ++i) {
        DefaultQuest quest;
        if (!defaults.GetDefaultQuest(&quest, i) || quest.classNumber != row.characterClass)
            continue;
        QuestRecord record;
        record.charNo = charNo;
        record.questId = static_cast<std::uint32_t>(quest.questId);
        // Quests start in progress; a negative quest id is refused at the check below, so the cast
        // above is never sent for it.
        record.state = kProgressive;
        if (quest.questId < 0 || !db.quest.p_Quest_Set(db, record)) {
            Fail(FormatText("FAIL - Create Character - Set Base Quest. %s, %s, %d", account, name,
                            quest.questId),
                 FormatText("\r\nFAIL - Create Character - Set Base Quest. \t%s \t%s \t%d", account,
                            name, quest.questId));
            return false;
        }
    }
    return true;
}

// Each default item of the class gets a new item key, which is shown as a message, and goes into
// the inventory at the next slot counted from 0, so the third item made lands in slot 2. Options
// start from the item's own defaults, and the first option is then overwritten with the item's
// value when its class has a lot width. A create result other than 0 fails the row.
bool BulkCreateRun::GiveItems(const BulkCharacterRow& row, std::uint32_t charNo) {
    const char* account = row.accountId.c_str();
    const char* name = row.name.c_str();
    CGameDB& db = m_setup.charDB;
    const DefaultCharacterData& defaults = m_setup.defaults;
    std::uint16_t slot = 0;
    for (int i = 0; i < defaults.GetDataCount(); ++i) {
        DefaultItem item;
        if (!defaults.GetDefaultItem(&item, i) || item.classNumber != row.characterClass) continue;
        const auto itemId = static_cast<std::uint32_t>(item.itemId);
        ItemRecord record;
        record.nItemKey = m_setup.keys.MakeItemKey(m_setup.worldNumber, kMadeAsDefault);
        m_setup.messages.AddMessage(
            FormatRow64(m_setup.msg.GetText(msgrow::kNewItemKey), record.nItemKey), 0);
        record.nOwner = charNo;
        record.nStorageType = kInventory;
        record.nStorage = slot;
        record.nItemID = itemId;
        ItemOptionBlock block{};
        if (item.itemId < 0 || !db.gameItem.InitItemOptions(itemId, &block)) {
            Fail(m_setup.msg.GetText(kNoOptionsRow),
                 FormatText("\r\nFAIL - Create Character - Set Item Option \t%s \t%s \t%d", account,
                            name, item.itemId));
            return false;
        }
        SetFirstOptionValue(m_setup.items, itemId, block, item.value);
        if (db.gameItem.CreateItem(db, record, block, false) != 0) {
            Fail(m_setup.msg.GetText(kNotCreatedRow),
                 FormatText("\r\nFAIL - Create Character - Set Item \t%s \t%s \t%d", account, name,
                            item.itemId));
            return false;
        }
        ++slot;
    }
    return true;
}

// Rolls back the open transaction and then wipes the character, which was made outside the
// transaction. The undo counts as done only when the wipe returns 0 and a fresh lookup says the
// character is gone. If that lookup fails, Exists gives nothing, which does not equal false, so
// the character is reported as staying.
void BulkCreateRun::UndoCreate(const BulkCharacterRow& row, std::uint32_t charNo) {
    CGameDB& db = m_setup.charDB;
    db.EndTransaction(false);
    if (db.character.p_Char_Wipe(db, charNo) == 0 && Exists(charNo) == false) return;
    Fail(FormatText("FAIL - Create Character %s - %s (Undo): the half-made character %u stays.",
                    row.accountId.c_str(), row.name.c_str(), charNo),
         FormatText("\r\nFAIL - Create Character - Undo \t%s \t%s \t%u", row.accountId.c_str(),
                    row.name.c_str(), charNo));
}

// Nothing when the lookup call fails; otherwise whether the record's found flag is 1.
std::optional<bool> BulkCreateRun::Exists(std::uint32_t charNo) {
    CGameDB& db = m_setup.charDB;
    CharacterIdRecord record{charNo, "", 0};
    if (!db.character.p_Char_GetCharID(db, record)) return std::nullopt;
    return record.found == 1;
}

// Nothing when the lookup call fails; otherwise the number from the record, which starts at 0.
std::optional<std::uint32_t> BulkCreateRun::CharNoOf(const std::string& id) {
    CGameDB& db = m_setup.charDB;
    CharacterNoRecord record{0, id};
    if (!db.character.p_Char_GetCharNo(db, record)) return std::nullopt;
    return record.charNo;
}

// Runs every modify row, then shows how many were changed and writes to the report how many were
// not, as rows minus successes.
void BulkCreateRun::Modify() {
    const BulkWorkbook& book = m_setup.book;
    m_setup.report.Write(
        FormatText("SUCCESS - Get Characters of %zu for Modify\r\n", book.modifies.size()));
    for (const BulkModifyRow& row : book.modifies) ModifyCharacter(row);
    m_setup.messages.AddMessage(
        FormatText("SUCCESS - Modify Characters of %d.", m_charactersModified), 0);
    m_setup.report.Write(FormatText("\r\n\r\nFAIL - Modify Characters of %d.\r\n\r\n",
                                    static_cast<int>(book.modifies.size()) - m_charactersModified));
}

// A failed lookup and an old id that is not found both give 0 and end the row as not found. All
// four changes run in one transaction, and UndoModify follows any failure after it began.
void BulkCreateRun::ModifyCharacter(const BulkModifyRow& row) {
    const std::uint32_t charNo = CharNoOf(row.oldId).value_or(0);
    if (charNo == 0) {
        const std::string line =
            FormatText("\r\nFAIL - Modify Character - Cannot Find Data, %s", row.oldId.c_str());
        Fail(line, line);
        return;
    }
    CGameDB& db = m_setup.charDB;
    if (!db.BeginTransaction()) {
        const std::string line =
            FormatText("\r\nFAIL - Modify Character - Transaction, %s", row.oldId.c_str());
        Fail(line, line);
        return;
    }
    if (!ChangeCharacter(row, charNo)) {
        UndoModify(row, charNo);
        return;
    }
    // A failed commit is reported first, and UndoModify then tries the rollback.
    if (!db.EndTransaction(true)) {
        const std::string line =
            FormatText("\r\nFAIL - Modify Character - Transaction, %s", row.oldId.c_str());
        Fail(line, line);
        UndoModify(row, charNo);
        return;
    }
    ++m_charactersModified;
}

// The id is changed first, so the failure line names the old id for that step and the new id for
// the later steps, which run after the rename. The first failing step ends the change.
bool BulkCreateRun::ChangeCharacter(const BulkModifyRow& row, std::uint32_t charNo) {
    CGameDB& db = m_setup.charDB;
    const auto fail = [this](const char* step, const std::string& id) {
        const std::string line =
            FormatText("\r\nFAIL - Modify Character - %s, %s", step, id.c_str());
        Fail(line, line);
        return false;
    };
    if (!db.character.p_Char_ChangeID(db, charNo, row.newId)) return fail("Change ID", row.oldId);
    if (!db.character.p_Char_SetLevelExp(db, charNo, row.level,
                                         static_cast<std::uint64_t>(row.experience)))
        return fail("Set Level Exp", row.newId);
    if (!db.character.p_Char_MoneySet(db, charNo, static_cast<std::uint64_t>(row.money)))
        return fail("Set Money", row.newId);
    if (!db.character.p_Char_SetAdminLevel(db, charNo, row.adminLevel))
        return fail("Set Admin Level", row.newId);
    return true;
}

// Rolls back, then checks that the old id maps to this character again, which shows the rename was
// undone. A failed rollback, a failed lookup or any other number is reported.
void BulkCreateRun::UndoModify(const BulkModifyRow& row, std::uint32_t charNo) {
    CGameDB& db = m_setup.charDB;
    const bool rolledBack = db.EndTransaction(false);
    if (rolledBack && CharNoOf(row.oldId) == charNo) return;
    const std::string line =
        FormatText("\r\nFAIL - Modify Character - Undo, %s", row.oldId.c_str());
    Fail(line, line);
}
