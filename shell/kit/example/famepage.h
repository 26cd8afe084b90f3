// The worked example of the kit: the smallest complete page. It shows a character's fame and
// flags, writes the operator's changes with one action record per changed field, and enables
// its Apply button by the operator's level. Start a new page by copying this one.
//
// What a page needs, and where it comes from:
//   - controls, bindings, ranges, change subjects: one field table (kFields in the .cpp);
//   - the console's services: the ConsoleContext its form hands it;
//   - what only its form knows (the world's database, the target of its records): a narrow
//     host interface, declared next to the page and implemented by the form;
//   - rows: typed records from foundation (CGameDB::GetBaseData), never columns by position.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"

class CGameDB;

class ExampleFamePage : public ui::Page {
public:
    static constexpr int IDC_NAME = 1001, IDC_FAME = 1002, IDC_FLAGS = 1003, IDC_APPLY = 1004;
    static constexpr std::uint16_t kChangeType = OpLogType(120, 10);

    // What the page asks of its form.
    class Host {
    public:
        virtual ~Host() = default;
        // The world's character database, connected; null after a line in the message list.
        virtual CGameDB* CharDB() = 0;
        // A record of an action on the character, with the form's target numbers.
        virtual OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const = 0;
    };

    ExampleFamePage(ConsoleContext& console, Host& host);

    // Reads the character and shows it; false after a line when it cannot be read.
    bool Load(std::uint32_t charNo);
    void ApplyOperatorLevel(std::uint8_t level);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void OnApply();
    void MarkChanges();

    ConsoleContext& m_console;
    Host& m_host;
    CharacterBaseRecord m_loaded;  // as the database has it
    CharacterBaseRecord m_shown;   // as the controls show it
};
