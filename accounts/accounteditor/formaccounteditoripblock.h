// The account editor's IP block page: the blocked address ranges of a world's account-log
// database, added, listed, checked and deleted, and an address with a prefix turned into a
// range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounts/accounteditor/accounteditorhost.h"
#include "foundation/db/dbobject.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/worldlink.h"

// What the page's edits and address controls show.
struct IPBlockFields {
    std::uint32_t checkIp = 0;
    std::uint32_t startIp = 0;
    std::uint32_t endIp = 0;
    std::string description;
    std::string cidr;
};

class CFormAccountEditorIPBlock : public kit::OperatorPage {
public:
    static constexpr int IDC_CHECK = 1551, IDC_CHECK_IP = 1554, IDC_ADD = 1555, IDC_START_IP = 1552,
                         IDC_END_IP = 1553, IDC_CIDR = 1610, IDC_TRANSLATE = 1459,
                         IDC_DESCRIPTION = 1560, IDC_GET_LIST = 1557, IDC_DELETE = 1556,
                         IDC_LIST = 1558, IDC_STATUS = 1559;
    // The description the procedure keeps, in bytes of the game's code page.
    static constexpr std::size_t kDescriptionLimit = 28;

    CFormAccountEditorIPBlock(ConsoleContext& console, AccountEditorHost& host);

    void OnBnClickedCheckIP();
    void OnBnClickedAddBlockIP();
    void OnBnClickedGetBlockIPList();
    void OnBnClickedDeleteBlockIP();
    void OnBnClickedTranslate();
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Empties the edits and the list.
    void ForgetOperatorWork() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // The account-log database of the chosen world; null after a line.
    CAccountLogDB* ChosenWorldDB();
    void ReadList(CAccountLogDB& db, kit::World world);

    AccountEditorHost& m_host;
    kit::WorldLink<CAccountLogDB> m_logDB{Console(), &WorldConnector::ConnectAccountLogDB};
    IPBlockFields m_fields;
    // The world the listed ranges came from; none before the first list.
    kit::World m_listWorld;
    std::optional<std::uint8_t> m_level;
};
