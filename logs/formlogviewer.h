// The log viewer tool form: the world whose logs its pages search, and the sheet of its pages.
#pragma once

#include <memory>
#include <string>

#include "logs/logviewer/logviewerhost.h"
#include "logs/worldchoiceform.h"
#include "shell/kit/toolkeys.h"

class CFormLogViewerSheet;

class CFormLogViewer : public WorldChoiceForm<GameDataViewerHost> {
public:
    explicit CFormLogViewer(ConsoleContext& context);
    ~CFormLogViewer() override;

    void OpenItem(int worldPosition, std::uint64_t itemKey) override;
    void ApplyOperatorLevel(std::uint8_t level) override;

    CFormLogViewerSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;

private:
    std::unique_ptr<CFormLogViewerSheet> m_sheet;
};
