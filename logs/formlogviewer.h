// The log viewer tool form: the world whose logs its pages search, and the sheet of its pages.
#pragma once

#include <cstdint>

#include "logs/logviewer/formlogviewersheet.h"
#include "logs/logviewer/logviewerhost.h"
#include "logs/worldchoiceform.h"
#include "shell/kit/toolkeys.h"

class CFormLogViewer : public WorldChoiceForm<GameDataViewerHost, CFormLogViewerSheet> {
public:
    explicit CFormLogViewer(ConsoleContext& context);
    ~CFormLogViewer() override;

    void OpenItem(kit::World world, std::uint64_t itemKey) override;

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
};
