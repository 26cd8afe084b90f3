// The account editor's login authority page: shows which of a world's ten account authorities
// may join the world's servers, and sets that flag per authority in the world it read them
// from, with one action record of what it set.
#pragma once

#include <cstdint>
#include <string>

#include "accounts/accounteditor/accounteditorhost.h"
#include "accounts/accounteditor/authoritytable.h"
#include "foundation/db/oplogrecord.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormAccountEditorAuth : public kit::OperatorPage {
public:
    static constexpr int IDC_TARGET = 1256, IDC_FIRST_BOX = 1246, IDC_GET = 1070, IDC_SET = 1071;
    static constexpr std::uint16_t kSetType = OpLogType(112, 10);

    // The table is the base page's, which names its authority choices from it.
    CFormAccountEditorAuth(ConsoleContext& console, AccountEditorHost& host, AuthorityTable& table);

    void OnBnClickedGet();
    void OnBnClickedSet();
    // Shows the table in the ten boxes: an authority the database did not return reads
    // "Unknown" and cannot be changed.
    void SetButtonState();
    void ApplyOperatorLevel(std::uint8_t level) override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void OnInitDialog() override;
    void ConnectHandlers() override;

private:
    void ShowTarget(kit::World world);
    void ShowWorldRow(std::uint32_t row, kit::World world, int warn = 0) const;

    AccountEditorHost& m_host;
    AuthorityTable& m_table;
};
