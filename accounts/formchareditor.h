// The character editor tool form: finds one character of one world, loads it and hands each
// page its record; the pages write through its character database and reload through it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "accounts/chareditor/chareditorhost.h"
#include "accounts/chareditor/loadedcharacter.h"
#include "accounts/chareditor/skillpagefactory.h"
#include "foundation/db/gamedb.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/formattext.h"
#include "shell/kit/characteropener.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormCharEditorSheet;

class CFormCharEditor : public CToolForm, public CharEditorHost, public CharacterOpener {
public:
    static constexpr int IDC_SERVER = 1073;
    static constexpr int IDC_USER_ID = 1077;
    static constexpr int IDC_LOAD_USER_ID = 1092;
    static constexpr int IDC_USER_NO = 1078;
    static constexpr int IDC_LOAD_USER_NO = 1093;
    static constexpr int IDC_EDIT_USER = 1094;
    static constexpr int IDC_CHAR_ID = 1113;
    static constexpr int IDC_LOAD_CHAR_ID = 1095;
    static constexpr int IDC_CHAR_NO = 1080;
    static constexpr int IDC_LOAD_CHAR_NO = 1096;
    static constexpr int IDC_INCLUDE_DELETED = 1137;
    static constexpr int IDC_SHEET = 1079;

    // The sheet's skill page comes from makeSkillPage, the program's edition's.
    explicit CFormCharEditor(ConsoleContext& context,
                             SkillPageFactory makeSkillPage = &MakeCurrentSkillPage);
    ~CFormCharEditor() override;

    void OnWorldSelection() override { OnCbnSelchangeServer(); }
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Forgets the account and character found and empties every page; the world stays chosen.
    void ForgetOperatorWork() override;
    // Lists the account's characters as Load by user no does.
    void LoadAccount(int world, std::uint32_t userNo) override;
    void ShowCharacter(kit::World world, std::uint32_t charNo) override;
    void RefreshCharacter(kit::World world, std::uint32_t charNo) override;

    void OnCbnSelchangeServer();
    bool EnsureCharDB() override;
    void OnBnClickedLoadUserID();
    void OnBnClickedLoadUserNo();
    // Opens the account editor on the account of the loaded character.
    void OnBnClickedEditUser();
    void OnBnClickedLoadCharID();
    std::uint32_t OnBnClickedLoadCharNo();
    bool LoadCharacter(std::uint32_t charNo) override;
    bool ReloadSkills(std::uint32_t charNo) override;
    // Writes the wedding record of the loaded character and reloads it.
    bool WriteWedding(const WeddingData& wedding) override;
    const ChargedBuffList* ReloadChargedBuffs() override;

    // A record of an action on the loaded character: the operator's, with the world name,
    // the account number and the character number this form set last.
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;
    int WorldIndex() const override { return m_worldIndex; }
    kit::World ChosenWorld() override;
    std::uint32_t UserNo() const override { return m_userNo; }
    std::uint32_t CharNo() const override { return m_charNo; }

    CGameDB& CharDB() override { return m_db; }
    CGameDB* LoadedWorldDB() override;
    void OpenCharacter(std::uint32_t charNo) override;
    std::uint32_t LoadedCharNo() const override { return m_loaded.base.charNo; }
    const CLoadedCharacter& Loaded() const { return m_loaded; }
    CFormCharEditorSheet& Sheet() const { return *m_sheet; }

    // The fields other forms set before they call a load.
    int m_worldIndex = 0;
    std::string m_charId;
    std::string m_userId;
    std::uint32_t m_charNo = 0;
    std::uint32_t m_userNo = 0;
    int m_includeDeleted = 0;

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void ForgetCharacter();
    void ListCharacters();
    void HandOver(CLoadedCharacter::Step loadedUpTo);
    void NoteTarget();
    void OnEnter(const ui::Notify& notify);
    void ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                       int warn = 0) const;

    SkillPageFactory m_makeSkillPage;
    std::unique_ptr<CFormCharEditorSheet> m_sheet;
    int m_connectedWorld = -1;
    // The world of the shown character; -1 when the last load failed.
    int m_loadedWorld = -1;
    CGameDB m_db;
    CLoadedCharacter m_loaded;
    // The target fields of this form's action records.
    std::string m_opWorldName;
    std::int32_t m_opUserNo = 0;
    std::int32_t m_opCharNo = 0;
};

