// The character editor's master and pupils page: the loaded character's master and up to three
// pupils, each looked up by ID or number, emptied, and written back together in one Apply that
// records every changed or emptied link.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormCharEditorMP : public kit::OperatorPage {
public:
    static constexpr int kRows = 4;
    // Per row (master, pupil 1 to 3): ID edit, number edit, look-up by ID, look-up by number,
    // Delete.
    static constexpr int IDC_ID[kRows] = {1177, 1182, 1188, 1194};
    static constexpr int IDC_NUMBER[kRows] = {1178, 1183, 1189, 1195};
    static constexpr int IDC_FIND_ID[kRows] = {1179, 1184, 1190, 1196};
    static constexpr int IDC_FIND_NUMBER[kRows] = {1180, 1185, 1191, 1197};
    static constexpr int IDC_DELETE[kRows] = {1181, 1186, 1192, 1198};
    static constexpr int IDC_APPLY = 1091;
    static constexpr std::uint16_t kChangeType = 33034, kDeleteType = 33036;

    CFormCharEditorMP(ConsoleContext& console, CharEditorHost& host);

    // The links of the character just loaded; null after a failed load, which forgets them.
    void ShowMasterPupils(const MasterPupilRecord* record);
    const MasterPupilRecord* ShownRecord() const { return m_record; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnFindById(int row);
    void OnFindByNumber(int row);
    void OnDelete(int row);
    void OnApply();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // A row as the edits show it, and as the last successful look-up confirmed it.
    struct Row {
        std::string id;
        std::uint32_t number = 0;
        std::string confirmedId;
        std::uint32_t confirmedNumber = 0;
    };

    bool WriteLinks(CGameDB& db, std::uint32_t charNo, const std::array<std::uint32_t, kRows>& to);
    void WriteRecords(const std::array<std::uint32_t, kRows>& to);
    std::string IdOf(std::uint32_t charNo) const;
    void MarkRows();
    void Show();
    CharEditorHost& m_host;
    const MasterPupilRecord* m_record = nullptr;
    // The loaded character, its world, and its links as the database held them at the load
    // or the last Apply.
    std::uint32_t m_charNo = 0;
    kit::World m_world;
    std::array<std::uint32_t, kRows> m_previous{};
    std::array<std::string, kRows> m_loadedIds;
    std::array<Row, kRows> m_rows;
};
