// The character editor's wedding page: the loaded character's marriage state, and the write
// of an edited state through the form.
#pragma once

#include <cstdint>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/operatorpage.h"

class CFormCharEditorWedding : public kit::OperatorPage {
public:
    static constexpr int IDC_PARTNER_ID = 1602, IDC_PARTNER_NO = 1604, IDC_MAIN_STATUS = 1461,
                         IDC_SUB_STATUS = 1603, IDC_MAIN_DATE = 1612, IDC_MAIN_TIME = 1614,
                         IDC_SUB_DATE = 1613, IDC_SUB_TIME = 1615, IDC_MARRIED = 1617,
                         IDC_DISAGREE = 1616, IDC_APPLY = 1293;

    CFormCharEditorWedding(ConsoleContext& console, CharEditorHost& host);

    // The state to show; null resets the page and leaves it nothing to write.
    void SetWeddingData(const WeddingData* wedding);
    const WeddingData* ShownRecord() const { return m_wedding; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnApply();

    static ui::DateTime DatePart(const Timestamp& t);
    static ui::DateTime TimePart(const Timestamp& t);
    static Timestamp CombineDateTime(const ui::DateTime& date, const ui::DateTime& time);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // The shown record, or the initial values when none is.
    void Show();
    void ResetFields();
    void ShowValues(const WeddingData& values);
    CharEditorHost& m_host;
    const kit::FieldTable<WeddingData>& m_fields;
    const WeddingData* m_wedding = nullptr;
    // What the controls show.
    WeddingData m_values;
    ui::DateTime m_mainDate, m_mainTime, m_subDate, m_subTime;
    bool m_mayWrite = false;
};
