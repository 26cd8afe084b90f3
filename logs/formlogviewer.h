// The log viewer tool form: the world whose logs its pages search, and the sheet of its pages.
#pragma once

#include <memory>
#include <string>

#include "logs/logviewer/logviewerhost.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormLogViewerSheet;

class CFormLogViewer : public CToolForm, public GameDataViewerHost {
public:
    static constexpr int IDC_SERVER = 1073;
    static constexpr int IDC_SHEET = 1079;

    explicit CFormLogViewer(ConsoleContext& context);
    ~CFormLogViewer() override;

    int WorldPosition() override;
    std::string WorldName() override;
    void OpenItem(int worldPosition, std::uint64_t itemKey) override;
    void ApplyOperatorLevel(std::uint8_t level) override;

    CFormLogViewerSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    std::unique_ptr<CFormLogViewerSheet> m_sheet;
    int m_worldIndex = 0;
};
