// The character editor's state page: the abnormal states the loaded character carries, the
// chosen one in edits, and its rewrite or removal, each with a record.
#pragma once

#include <cstdint>
#include <string>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/sortlist.h"

class CFormCharEditorState : public kit::OperatorPage {
public:
    static constexpr int IDC_TYPE = 1297, IDC_LEVEL = 1301, IDC_KEEP_TIME = 1299, IDC_COUNT = 1438,
                         IDC_DAMAGE = 1448, IDC_SP = 1458, IDC_POWER_KEEP = 1478,
                         IDC_POWER_COOL = 1468, IDC_APPLY = 3, IDC_CREATE = 1350, IDC_DELETE = 1351,
                         IDC_LIST = 1349, IDC_NOTE = 1611;
    static constexpr std::uint16_t kModifyType = OpLogType(124, 10),
                                   kDeleteType = OpLogType(124, 12);

    CFormCharEditorState(ConsoleContext& console, CharEditorHost& host);

    // The states to show; null empties the page. Either way no row is chosen any more.
    void ShowStates(const CharacterStateList* states);
    const CharacterStateList* ShownRecord() const { return m_states; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnApply();
    void OnDelete();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void ShowRows();
    void Choose(int row);
    void ClearFields();
    void EnableWrites();
    // The state of the chosen row; null when no row is chosen.
    const StateRecord* ChosenState() const;
    // Records the write, clears the fields and reloads the character.
    void Written(std::uint16_t typeCode, const char* action, std::uint16_t stateNo);
    CharEditorHost& m_host;
    const kit::FieldTable<StateRecord>& m_fields;
    const CharacterStateList* m_states = nullptr;
    // What the edits show.
    StateRecord m_values;
    int m_chosenRow = -1;
    bool m_mayWrite = false;
    CSortList m_sorter;
};
