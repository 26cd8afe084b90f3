// The event editor tool form: the world list and a sheet with the event-settings page.
#pragma once

#include <memory>

#include "items/event/formeventeditorset.h"
#include "shell/kit/operatorsheet.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormEventEditor : public CToolForm {
public:
    static constexpr int IDC_SERVER = 1073, IDC_SHEET = 1079;

    explicit CFormEventEditor(ConsoleContext& context);
    ~CFormEventEditor() override;

    CFormEventEditorSet& SetPage() { return m_set; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;

private:
    // The page is built before the sheet and destroyed after it.
    CFormEventEditorSet m_set{Context()};
    std::unique_ptr<kit::OperatorSheet> m_sheet;
};
