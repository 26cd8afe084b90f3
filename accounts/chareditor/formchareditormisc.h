// The character editor's client options page: whether the game keeps client options for the
// loaded character, and their deletion, so that the client starts with its defaults.
#pragma once

#include <cstdint>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/oplogrecord.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/operatorpage.h"

class CFormCharEditorMisc : public kit::OperatorPage {
public:
    static constexpr int IDC_CHAR_ID = 1113, IDC_CHAR_NO = 1080, IDC_OPTIONS_EXIST = 1442,
                         IDC_DELETE_OPTIONS = 1441;
    static constexpr std::uint16_t kDeleteType = OpLogType(133, 10);

    CFormCharEditorMisc(ConsoleContext& console, CharEditorHost& host);

    // The record to show; null empties the page and leaves nothing to delete.
    void ShowOptions(const CharacterMiscRecord* record);
    const CharacterMiscRecord* ShownRecord() const { return m_record; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnDeleteOptions();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    CharEditorHost& m_host;
    const kit::FieldTable<CharacterMiscRecord>& m_fields;
    const CharacterMiscRecord* m_record = nullptr;
    // What the page shows; a copy, as the page clears its flag after a delete.
    CharacterMiscRecord m_values;
    bool m_mayWrite = false;
};
