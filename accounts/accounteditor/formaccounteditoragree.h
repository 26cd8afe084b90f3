// The account editor's parents' agreement page: shows the last agreement a parent gave for the
// loaded account's payments, and grants or withdraws it, recording only what was done.
#pragma once

#include <cstdint>

#include "accounts/accounteditor/accounteditorhost.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/db/sqlpuser.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormAccountEditorAgree : public kit::OperatorPage {
public:
    static constexpr int IDC_GET = 1070, IDC_AGREE = 1466, IDC_CANCEL_AGREE = 1467, IDC_ROW = 1360,
                         IDC_PARENT_NAME = 1134, IDC_PARENT_RESIDENT_NO = 1355, IDC_PHONE = 1057,
                         IDC_STATE = 1357, IDC_APPLIED = 1358, IDC_EXPIRES = 1359,
                         IDC_GET_LIST = 1459, IDC_LIST = 1465;
    static constexpr std::uint16_t kAgreeType = OpLogType(114, 10);
    // The kind of agreement the page reads: for payments.
    static constexpr std::uint32_t kPaymentAgreement = 1;

    CFormAccountEditorAgree(ConsoleContext& console, AccountEditorHost& host);

    void OnBnClickedGet();
    void OnBnClickedAgree() { SetAgreement(1); }
    void OnBnClickedCancelAgree() { SetAgreement(0); }
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Shows no agreement.
    void ForgetOperatorWork() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void SetAgreement(std::uint32_t state);

    AccountEditorHost& m_host;
    AgreementRecord m_agreement;
};
