// The character editor's charged buff page: the loaded character's paid effects with their
// start and end, changes of their end times, and new buffs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/gamedb.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormCharEditorChargedBuff : public kit::OperatorPage {
public:
    static constexpr int IDC_LIST = 1456, IDC_CHANGE_END = 1459, IDC_APPLY = 1293,
                         IDC_EFFECT = 1461, IDC_CREATE = 1272;

    CFormCharEditorChargedBuff(ConsoleContext& console, CharEditorHost& host);

    // The buffs to show; null empties the page and leaves it nothing to write. Either way the
    // changed end times not yet written are dropped.
    void ShowBuffs(const ChargedBuffList* buffs);
    const ChargedBuffList* ShownRecord() const { return m_buffs; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnChangeEndTime();
    void OnApply();
    void OnCreate();

    // "%d-%d-%d %d:%d" of a packed date-time.
    static std::string PackedText(std::uint32_t packed);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void ShowRows();
    // Asks a date and time; false when the operator cancels.
    bool AskTime(const char* caption, Timestamp& time);
    void Write(CGameDB& db, ChargedBuffRecord record);
    void Reload();
    CharEditorHost& m_host;
    const ChargedBuffList* m_buffs = nullptr;
    // The shown rows with the ends the operator changed, and the indexes of the changes not yet
    // written, in the order made (an index changed twice is there twice).
    std::vector<ChargedBuffRow> m_edited;
    std::vector<std::size_t> m_pending;
    bool m_mayWrite = false;
};
