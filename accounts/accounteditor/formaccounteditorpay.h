// The account editor's cash page: reads the loaded account's cash and event cash with its
// charges and purchases, and changes a balance by the difference from the balance it read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "accounts/accounteditor/accounteditorhost.h"
#include "foundation/db/oplogrecord.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

// The two balances as the page's edits show them.
struct PayPoints {
    std::int32_t gamePoint = 0;
    std::int32_t eventPoint = 0;
};

class CFormAccountEditorPay : public kit::OperatorPage {
public:
    static constexpr int IDC_GAME_POINT = 1468, IDC_EVENT_POINT = 1355, IDC_READ_DATA = 1460,
                         IDC_APPLY_POINT = 1459, IDC_PAY_LIST = 1469, IDC_BUY_LIST = 1470;
    static constexpr std::uint16_t kCashType = OpLogType(111, 10);
    // The language of the systems that may change balances: Korean.
    static constexpr int kCashLanguage = 1042;

    CFormAccountEditorPay(ConsoleContext& console, AccountEditorHost& host);

    void OnBnClickedReadData();
    void OnBnClickedApplyPoint();
    void ReadPayList();
    void ReadBuyList();
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Shows no balance and empties the lists.
    void ForgetOperatorWork() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // The balances of one account as read from its world; a balance whose read failed is
    // nothing.
    struct ReadBalances {
        kit::World world;
        std::uint32_t userNo = 0;
        std::array<std::optional<std::int32_t>, 2> cash;
    };
    // Reads the balance of the kind's position (0 cash, 1 event cash) into its point.
    std::optional<std::int32_t> ReadCash(CAccountDB& db, std::size_t kind);
    void SetCash(CAccountDB& db, std::size_t kind, const std::string& reason);
    AccountEditorHost& m_host;
    PayPoints m_points;
    std::optional<ReadBalances> m_read;
};
