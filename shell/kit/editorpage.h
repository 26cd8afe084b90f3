// The base of a page that edits one record: the loaded record with the world it was read from,
// what the controls show, the field table that binds them, change marking as the operator
// types, the copy of the edits into the loaded record, the action records of the changes and
// the write gate. A page adds its loads and writes; see the worked example (kit/example).
//
//   class FamePage : public kit::EditorPage<CharacterBaseRecord> {
//       FamePage(ConsoleContext& console, Host& host)
//           : EditorPage("Fame", console, Fields(), MenuAuthorityTable::kCharacterBase) ...
//   };
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/db/oplogrecord.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/oplogwriter.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/loaded.h"
#include "shell/kit/operatorpage.h"

namespace kit {

template <class Record>
class EditorPage : public OperatorPage {
public:
    // The rows marked kit::Writes follow the page's authority row; with none they are always
    // enabled.
    void ApplyOperatorLevel(std::uint8_t level) override {
        m_fields.EnableWrites(*this, !m_authority || Console().authority.Allows(*m_authority, level));
    }
    // Shows no record.
    void ForgetOperatorWork() override { Show({}); }

    const Loaded<Record>& LoadedRecord() const { return m_loaded; }

protected:
    EditorPage(std::string caption, ConsoleContext& console, const FieldTable<Record>& fields,
               std::optional<MenuAuthorityTable::Row> authority)
        : OperatorPage(std::move(caption), console), m_fields(fields), m_authority(authority) {}

    std::span<const ui::ControlSpec> ControlTable() const override { return m_fields.Controls(); }
    void DoDataExchange(ui::DataExchange& dx) override { m_fields.Exchange(dx, m_shown); }
    // A page that connects handlers of its own calls this one too.
    void ConnectHandlers() override {
        m_fields.ForEachBound([this](int id, ui::Event event) {
            On(id, event, [this](const ui::Notify&) { MarkChanges(); });
        });
    }

    // Keeps the record as the loaded one and shows it, unmarked; {} shows none.
    void Show(Loaded<Record> loaded) {
        m_loaded = std::move(loaded);
        m_shown = ShownOf(m_loaded.record);
        if (!IsCreated()) return;
        UpdateData(false);
        MarkChanges();
    }
    // Draws the controls whose value differs from the loaded record's as shown in the changed
    // colour.
    void MarkChanges() {
        if (IsCreated()) m_fields.MarkChanges(*this, ShownOf(m_loaded.record));
    }
    // What the controls show of a loaded record, and so what they are compared with; a page
    // that keeps part of its record from some operators leaves that part out here.
    virtual Record ShownOf(const Record& loaded) const { return loaded; }
    // The loaded record with the values of the writable rows; nothing after the range refusal
    // of a value that does not fit.
    std::optional<Record> TakeEdits() {
        if (!UpdateData(true)) return std::nullopt;
        Record edited = m_loaded.record;
        m_fields.TakeEdits(m_shown, edited);
        return edited;
    }
    // One action record for each recorded field that differs, in the table's order and text
    // format, naming the world the record was written to.
    void RecordChanges(World world, const Record& before, const Record& after,
                       std::uint16_t typeCode, OpLogKind kind) const {
        for (std::string& text : m_fields.ChangeTexts(before, after))
            Console().actions.Write(ActionRecord(world, typeCode, std::move(text)), kind);
    }
    // A record of an action on the page's subject in that world.
    virtual OpLogRecord ActionRecord(World world, std::uint16_t typeCode,
                                     std::string text) const = 0;

    Loaded<Record> m_loaded;  // as the database has it, with its world
    Record m_shown{};         // as the controls show it

private:
    const FieldTable<Record>& m_fields;
    std::optional<MenuAuthorityTable::Row> m_authority;
};

}  // namespace kit
