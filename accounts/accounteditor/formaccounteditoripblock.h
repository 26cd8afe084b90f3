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
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"

// What the page's edits and address controls show.
struct IPBlockFields {
    std::uint32_t checkIp = 0;
    std::uint32_t startIp = 0;
    std::uint32_t endIp = 0;
    std::string description;
    std::string cidr;
};

class CFormAccountEditorIPBlock : public ui::Page {
public:
    static constexpr int IDC_CHECK = 1551, IDC_CHECK_IP = 1554, IDC_ADD = 1555, IDC_START_IP = 1552,
                         IDC_END_IP = 1553, IDC_CIDR = 1610, IDC_TRANSLATE = 1459,
                         IDC_DESCRIPTION = 1560, IDC_GET_LIST = 1557, IDC_DELETE = 1556,
                         IDC_LIST = 1558, IDC_STATUS = 1559;
    // The description the procedure keeps, in characters.
    static constexpr std::size_t kDescriptionChars = 28;

    CFormAccountEditorIPBlock(ConsoleContext& console, AccountEditorHost& host);

    // Connects the world the form's list shows chosen when the page is not connected to it;
    // false after a line.
    bool EnsureAccountLogDB();
    void OnBnClickedCheckIP();
    void OnBnClickedAddBlockIP();
    void OnBnClickedGetBlockIPList();
    void OnBnClickedDeleteBlockIP();
    void OnBnClickedTranslate();
    void ApplyOperatorLevel(std::uint8_t level);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    bool Connect(int world);
    bool ConfirmDelete(const std::vector<int>& rows);
    void ReadList();
    void ShowLine(const std::string& text, int warn = 0) const;

    ConsoleContext& m_console;
    AccountEditorHost& m_host;
    int m_connectedWorld = -1;
    CAccountLogDB m_db;
    IPBlockFields m_fields;
    // The world the listed ranges came from; -1 before the first list.
    int m_listWorld = -1;
    std::optional<std::uint8_t> m_level;
};
