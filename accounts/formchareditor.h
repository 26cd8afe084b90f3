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
#include "shell/kit/worldlink.h"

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
    void OnBnClickedLoadUserID();
    void OnBnClickedLoadUserNo();
    // Opens the account editor on the account of the loaded character.
    void OnBnClickedEditUser();
    void OnBnClickedLoadCharID();
    std::uint32_t OnBnClickedLoadCharNo();

    CGameDB* LoadedCharDB() override { return m_charDB.For(m_loaded.world); }
    kit::World LoadedWorld() const override { return m_loaded.world; }
    bool ReloadCharacter() override;
    bool ReloadSkills() override;
    bool ReloadHolyPromise() override;
    // Writes the wedding record of the loaded character and reloads it.
    bool WriteWedding(const WeddingData& wedding) override;
    const ChargedBuffList* ReloadChargedBuffs() override;

    // A record of an action on the loaded character: the operator's, with the world name,
    // the account number and the character number this form set last.
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;
    kit::World ChosenWorld() override { return m_world; }
    std::uint32_t UserNo() const override { return m_userNo; }
    std::uint32_t CharNo() const override { return m_charNo; }

    void OpenCharacter(std::uint32_t charNo) override;
    std::uint32_t LoadedCharNo() const override { return m_loaded.base.charNo; }
    const CLoadedCharacter& Loaded() const { return m_loaded; }
    CFormCharEditorSheet& Sheet() const { return *m_sheet; }

    // The fields other forms set before they call a load.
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
    // Shows the world in the list and makes it the chosen one.
    void ShowWorld(kit::World world);
    // Loads the character from the world and hands every page its part; false when a step
    // failed.
    bool LoadCharacter(kit::World world, std::uint32_t charNo);
    void ForgetCharacter();
    void ListCharacters();
    void HandOver(CLoadedCharacter::Step loadedUpTo);
    void NoteTarget();
    void OnEnter(const ui::Notify& notify);
    void ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                       int warn = 0) const;

    SkillPageFactory m_makeSkillPage;
    std::unique_ptr<CFormCharEditorSheet> m_sheet;
    kit::World m_world;
    kit::WorldLink<CGameDB> m_charDB{Context(), &WorldConnector::ConnectCharDB};
    // The records of the loaded character, with the world they were read from.
    CLoadedCharacter m_loaded;
    // The target numbers of this form's action records.
    std::int32_t m_opUserNo = 0;
    std::int32_t m_opCharNo = 0;
};

