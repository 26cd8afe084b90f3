// The "Misc Log" page of the log viewer: the logs that fit no filter page. The operator picks
// a log, fills in its parameter page, shown in the page's own sheet, and gets its rows in the
// one list; the log exports them.
#pragma once

#include <array>
#include <memory>

#include "logs/logviewer/logviewerhost.h"
#include "logs/misclog/misclogitem.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/world.h"

class CFormLogViewerMiscLog : public kit::OperatorPage {
public:
    static constexpr int IDC_KIND = 1451, IDC_GET_DATA = 1450, IDC_SAVE = 1269,
                         IDC_PARAMETERS = 1079, IDC_LIST = 1283;

    CFormLogViewerMiscLog(ConsoleContext& console, LogViewerHost& host);
    ~CFormLogViewerMiscLog() override;

    void OnCbnSelchangeKind();
    void OnBnClickedGetData();
    void OnBnClickedSave();
    // Empties the rows found and the chosen log's parameters.
    void ForgetOperatorWork() override;

    ui::PropertySheet& ParameterSheet() { return m_sheet; }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // The log of the combo's entry; null when none is chosen.
    MiscLogItem* ItemAt(int index) const;

    LogViewerHost& m_host;
    // The last world passed to the logs.
    kit::World m_world;
    int m_kind = -1;
    // The sheet shows this empty page until a log is chosen.
    ui::Page m_emptyPage{""};
    // In the combo's order.
    std::array<std::unique_ptr<MiscLogItem>, 2> m_items;
    // After the pages it shows, so that it lets go of them before they go.
    ui::PropertySheet m_sheet{"MiscLog Paramiter Sheet"};
};
