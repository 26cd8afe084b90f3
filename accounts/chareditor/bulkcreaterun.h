// What the bulk creation page does with its rows: creates the accounts and the characters with
// their class defaults, or renames and re-levels characters. Every character row is made or
// changed whole or not at all; each failure goes to the message list and the report file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/chareditor/bulkreportfile.h"
#include "accounts/chareditor/bulkrows.h"
#include "accounts/chareditor/defaultcharacterdata.h"
#include "foundation/db/dbrecords.h"
#include "foundation/itemkey.h"

class CAccountDB;
class CGameDB;
class CTextTable;
class ItemDataBox;
class MsgList;

class BulkCreateRun {
public:
    // The item storage of a character's inventory, and the quest state "Progressive".
    static constexpr std::uint8_t kInventory = 9;
    static constexpr std::int8_t kProgressive = 6;

    struct Setup {
        const BulkWorkbook& book;
        const DefaultCharacterData& defaults;
        CAccountDB& accountDB;
        CGameDB& charDB;
        const ItemDataBox& items;
        const CTextTable& msg;
        MsgList& messages;
        BulkReportFile& report;
        ItemKeyMaker& keys;
        // The world the characters are made in: its position in the server-info script, which
        // the characters keep as their creation world, and its number, which their item keys
        // carry.
        int worldIndex;
        std::uint32_t worldNumber;
    };

    explicit BulkCreateRun(const Setup& setup) : m_setup(setup) {}

    // Creates the account rows (when accounts) and the character rows (when characters), after
    // the report's opening line.
    void Create(bool accounts, bool characters);
    // The success line of a create run and the report's closing line.
    void EndCreate();
    // Changes the characters of the modify rows, with the report's opening and closing lines.
    void Modify();

    int AccountsCreated() const { return m_accountsCreated; }
    int CharactersCreated() const { return m_charactersCreated; }
    int CharactersModified() const { return m_charactersModified; }

    // Writes the value into the first option of the item's block by the item's class; false,
    // and the block unchanged, when the item or its class gives the option no width.
    static bool SetFirstOptionValue(const ItemDataBox& items, std::uint32_t itemId,
                                    ItemOptionBlock& block, std::int32_t value);

private:
    void CreateAccount(const BulkAccountRow& row);
    void CreateCharacter(const BulkCharacterRow& row);
    // The new character's number; 0 after the line when none was made.
    std::uint32_t MakeCharacter(const BulkCharacterRow& row, std::uint32_t userNo);
    // The row's steps on the character database; false after the failing step's lines.
    bool StartCharacter(const BulkCharacterRow& row, std::uint32_t charNo);
    bool GiveDefaults(const BulkCharacterRow& row, std::uint32_t charNo);
    bool GiveItems(const BulkCharacterRow& row, std::uint32_t charNo);
    // Rolls back the row's steps, wipes its character and checks that it is gone.
    void UndoCreate(const BulkCharacterRow& row, std::uint32_t charNo);
    void ModifyCharacter(const BulkModifyRow& row);
    bool ChangeCharacter(const BulkModifyRow& row, std::uint32_t charNo);
    // Rolls back the row's changes and checks that the character has its old ID again.
    void UndoModify(const BulkModifyRow& row, std::uint32_t charNo);
    // The character number of the whole ID, 0 when none has it; nothing when the call fails.
    std::optional<std::uint32_t> CharNoOf(const std::string& id);
    // Whether the character exists; nothing when the call fails.
    std::optional<bool> Exists(std::uint32_t charNo);

    // A failure: shown as an error, and written to the report.
    void Fail(const std::string& shown, const std::string& written);

    Setup m_setup;
    int m_accountsCreated = 0;
    int m_charactersCreated = 0;
    int m_charactersModified = 0;
};
