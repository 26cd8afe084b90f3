// The worked example of the kit: the smallest complete editor page. It shows a character's fame
// and flags, writes the operator's changes to the world it read them from with one action
// record per changed field, and enables its Apply button by the operator's level. Start a new
// page by copying this one.
//
// What a page needs, and where it comes from:
//   - controls, bindings, ranges, change subjects, which controls write: one field table
//     (kFields in the .cpp), handed to kit::EditorPage with the page's authority row;
//   - the loaded record with its world, what the controls show, change marking, the copy of the
//     edits, the change records, the message lines and the write gate: kit::EditorPage;
//   - the console's services: the ConsoleContext its form hands it;
//   - what only its form knows (a world's database, the target of its records): a narrow host
//     interface, declared next to the page and implemented by the form, asked by world;
//   - rows: typed records from foundation (CGameDB::GetBaseData), never columns by position;
//   - the level and the logoff: the form's kit::OperatorSheet hands them to the page.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/editorpage.h"

class CGameDB;

class ExampleFamePage : public kit::EditorPage<CharacterBaseRecord> {
public:
    static constexpr int IDC_NAME = 1001, IDC_FAME = 1002, IDC_FLAGS = 1003, IDC_APPLY = 1004;
    static constexpr std::uint16_t kChangeType = OpLogType(120, 10);

    // What the page asks of its form.
    class Host {
    public:
        virtual ~Host() = default;
        // The world's character database, connected; null after a line in the message list.
        virtual CGameDB* CharDB(kit::World world) = 0;
        // A record of an action on the character in the world, with the form's target numbers.
        virtual OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                                         std::string text) const = 0;
    };

    ExampleFamePage(ConsoleContext& console, Host& host);

    // Reads the character from the world and shows it; false after a line when it cannot be
    // read.
    bool Load(kit::World world, std::uint32_t charNo);

protected:
    void ConnectHandlers() override;
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

private:
    void OnApply();

    Host& m_host;
};
