// The account editor's PC room page: lists the PC rooms of a world and sets the grade of the
// chosen rooms in the world the list came from, recording each grade set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/accounteditor/accounteditorhost.h"
#include "foundation/db/oplogrecord.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormAccountEditorPCRoom : public kit::OperatorPage {
public:
    static constexpr int IDC_GET_LIST = 1461, IDC_CONFIRM = 1475, IDC_PREMIUM_CONFIRM = 1462,
                         IDC_DISCONFIRM = 1460, IDC_LIST = 1474;
    static constexpr std::uint16_t kListType = OpLogType(115, 15), kGradeType = OpLogType(115, 10);
    static constexpr int kNotConfirmed = 0, kConfirmed = 1, kPremiumConfirmed = 2;

    CFormAccountEditorPCRoom(ConsoleContext& console, AccountEditorHost& host);

    // Reads the list from the world the form's list shows chosen.
    void OnBnClickedGetList();
    void OnBnClickedConfirm() { SetGrades(kConfirmed); }
    void OnBnClickedPremiumConfirm() { SetGrades(kPremiumConfirmed); }
    void OnBnClickedDisconfirm() { SetGrades(kNotConfirmed); }
    // Sets the grade of the room of a list row in the list's world; false after a line.
    bool SetGrade(int row, int grade);
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Empties the list.
    void ForgetOperatorWork() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void ReadList(kit::World world);
    void SetGrades(int grade);
    void Record(std::uint16_t type, const std::string& text) const;
    AccountEditorHost& m_host;
    // The world the rows on view came from; none before the first list.
    kit::World m_listWorld;
    // The operator level last applied: the page is built when first opened, maybe after it.
    std::optional<std::uint8_t> m_level;
};
