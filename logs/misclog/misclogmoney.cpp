/*
 * Builds the money viewer: a query collects accounts into m_records from three reads in a fixed
 * order, indexing them by account number in m_recordOfUser while it runs. Characters holding at
 * least the minimum come first, then account storages holding at least it, then every character of
 * each record found, so an account shows all four slots and not only its rich character. The
 * records are sorted by total and written to the list largest first. Save writes the list, as it
 * stands, to a CSV file in the Log folder of the current directory.
 */
#include "logs/misclog/misclogmoney.h"

#include <ctime>
#include <filesystem>

#include "foundation/db/misclogrows.h"
#include "foundation/debuglog.h"
#include "foundation/fileaccess.h"
#include "foundation/formattext.h"
#include "foundation/script/serverinfo.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Parameters = CFormMiscLogMoney::Parameters;

// The blanks before some titles are part of the titles.
constexpr const char* kColumns =
    "Total, 90, 1; User, 90, 1; Storage, 90, 1;Char0, 90, 1; Lv0, 30, 1; Money0, 90, 1;"
    "Char1, 90, 1; Lv1, 30, 1; Money1, 90, 1;Char2, 90, 1; Lv2, 30, 1; Money2, 90, 1;"
    "Char3, 90, 1; Lv3, 30, 1; Money3, 90, 1;";
constexpr const char* kCharactersFailed = "FAILE - Get Character Money Greater Then.";
constexpr const char* kCsvHeader =
    "Total, User, Storage, Char0, Lv0, Money0, Char1, Lv1, Money1, Char2, Lv2, Money2, Char3, "
    "Lv3, Money3\r\n";

// Fifteen texts in the order of kColumns: total, ID and storage, then name, level and money for
// each of the four slots, with Empty Slot and two blanks where a slot has no name.
std::vector<std::string> RowTexts(const MoneyUserRecord& record) {
    std::vector<std::string> texts{std::to_string(record.Total()), record.userId,
                                   std::to_string(record.storageMoney)};
    for (std::size_t slot = 0; slot < MoneyUserRecord::kSlots; ++slot) {
        if (record.charName[slot].empty()) {
            texts.insert(texts.end(), {"Empty Slot", "", ""});
            continue;
        }
        texts.insert(texts.end(), {record.charName[slot], std::to_string(record.charLevel[slot]),
                                   std::to_string(record.charMoney[slot])});
    }
    return texts;
}

// The row's slot, which Shows has bounded, takes the character.
void PutInSlot(MoneyUserRecord& record, const MoneyCharacterRow& row) {
    record.charName[row.slot] = row.name;
    record.charMoney[row.slot] = row.money;
    record.charLevel[row.slot] = row.level;
}

// The list's rows as the export holds them: every field quoted where it must be.
std::string CsvText(const ui::ReportList& list) {
    // Each row ends with CR LF, as the header does.
    std::string text = kCsvHeader;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        text.append(list.RowTexts(row).CsvLine());
        text += "\r\n";
    }
    return text;
}

}  // namespace

void MiscLogMoney::SetListColumns() { m_console.sortList.SetColumns(*m_list, kColumns); }

// The default minimum is the least the query accepts.
void MiscLogMoney::ResetParameters() { m_page.Show({kLeastMinimum, 0}); }

bool MiscLogMoney::Query() {
    // The rows and records of the last query are dropped before the parameters are read, so a
    // refused query leaves an empty list.
    m_list->DeleteAllItems();
    m_records.clear();
    m_recordOfUser.clear();
    Parameters parameters;
    if (!m_page.Read(parameters)) return false;
    // For example, a minimum of 500000 is refused with a warning box, and the query returns true
    // because no message line was written.
    if (parameters.minimumMoney < kLeastMinimum) {
        ui::MessageBox(
            FormatText("Too Small Value! Min Value(%d)", static_cast<int>(kLeastMinimum)),
            "Warning", ui::Buttons::Ok);
        return true;
    }
    // With no world nothing is connected, and the first query has nothing to run on.
    if (m_world.IsNone()) {
        m_console.messages.AddMessage(kCharactersFailed, 1);
        return false;
    }
    CAccountDB* accountDB = Connect(m_accountDB, "FAIL - Connect AccountDB.");
    if (!accountDB) return false;
    CGameDB* charDB = Connect(m_charDB, "FAIL - Connect CharacterDB.");
    if (!charDB || !ReadCharacters(*accountDB, *charDB, parameters) ||
        !ReadStorages(*accountDB, *charDB, parameters) || !ReadSlots(*charDB, parameters))
        return false;
    // The records are sorted ascending here and listed back to front by FillList, so the largest
    // total becomes the list's first row.
    SortByTotal();
    FillList();
    return true;
}

bool MiscLogMoney::ReadCharacters(CAccountDB& accountDB, CGameDB& charDB,
                                  const Parameters& parameters) {
    const auto rows = GetCharactersWithMoney(charDB, parameters.minimumMoney);
    if (!rows) {
        m_console.messages.AddMessage(kCharactersFailed, 1);
        return false;
    }
    for (const MoneyCharacterRow& row : *rows) {
        if (!Shows(row, parameters)) continue;
        // An account with several rich characters gets one record, with each character in its own
        // slot.
        MoneyUserRecord& record = RecordOf(row.userNo);
        PutInSlot(record, row);
        LookUpId(accountDB, record);
    }
    return true;
}

// Without the storages the list would lack the accounts that are rich in storage only.
bool MiscLogMoney::ReadStorages(CAccountDB& accountDB, CGameDB& charDB,
                                const Parameters& parameters) {
    const auto rows = GetStoragesWithMoney(charDB, parameters.minimumMoney);
    if (!rows) {
        m_console.messages.AddMessage("FAILE - Get User Money Greater Then.", 1);
        return false;
    }
    for (const StorageMoneyRow& row : *rows) {
        MoneyUserRecord& record = RecordOf(row.userNo);
        record.storageMoney = row.money;
        LookUpId(accountDB, record);
    }
    return true;
}

bool MiscLogMoney::ReadSlots(CGameDB& charDB, const Parameters& parameters) {
    // This loop only fills slots of existing records and appends none, so the references and
    // indexes stay valid while it runs.
    for (MoneyUserRecord& record : m_records) {
        const auto rows =
            GetAccountCharacterMoney(charDB, static_cast<std::uint32_t>(record.userNo));
        if (!rows) {
            m_console.messages.AddMessage("FAILE - GetCharsMoneyByUserNo.", 1);
            return false;
        }
        for (const MoneyCharacterRow& row : *rows)
            if (Shows(row, parameters)) PutInSlot(record, row);
    }
    return true;
}

bool MiscLogMoney::Shows(const MoneyCharacterRow& row, const Parameters& parameters) {
    // The admin level is compared as a signed number: with a limit of 0, only characters whose
    // admin level reads 0 or less are kept.
    if (row.deleted != 0 || static_cast<std::int32_t>(row.adminLevel) > parameters.adminLevel)
        return false;
    // A slot of 4 or more would index past the record's four-entry arrays in PutInSlot, so such a
    // row is skipped with a warning.
    if (row.slot < MoneyUserRecord::kSlots) return true;
    m_console.messages.AddMessage(FormatText("WARNING - Character %s(%d) of account %d is in slot %u; an account has "
                        "slots 0 to 3 only.",
                        row.name.c_str(), row.charNo, row.userNo, static_cast<unsigned>(row.slot)),
             1);
    return false;
}

MoneyUserRecord& MiscLogMoney::RecordOf(std::int32_t userNo) {
    // Account number -1 is never indexed, so every row with it gets a record of its own.
    if (userNo != -1) {
        if (const auto found = m_recordOfUser.find(userNo); found != m_recordOfUser.end())
            return m_records[found->second];
        // The index stored is the position the record is about to take.
        m_recordOfUser.emplace(userNo, m_records.size());
    }
    MoneyUserRecord& record = m_records.emplace_back();
    record.userNo = userNo;
    return record;
}

void MiscLogMoney::LookUpId(CAccountDB& accountDB, MoneyUserRecord& record) {
    // A record whose ID is already known costs no look-up, while one whose look-up failed is tried
    // again by the next row of its account.
    if (!record.userId.empty()) return;
    UserIdRecord lookup;
    lookup.userNo = static_cast<std::uint32_t>(record.userNo);
    if (accountDB.user.p_UserGetUserID(accountDB, lookup))
        record.userId = lookup.userId;
    else
        m_console.messages.AddMessage("FAILE - Get User ID.", 1);
}

// An exchange sort, so that accounts of one total keep the order they have always been listed in.
void MiscLogMoney::SortByTotal() {
    for (std::size_t i = 0; i < m_records.size(); ++i)
        for (std::size_t j = i + 1; j < m_records.size(); ++j)
            if (m_records[i].Total() > m_records[j].Total()) std::swap(m_records[i], m_records[j]);
    // Sorting moved the records, so the indexes no longer match them; the next query rebuilds the
    // index from empty.
    m_recordOfUser.clear();
}

void MiscLogMoney::FillList() {
    for (auto record = m_records.rbegin(); record != m_records.rend(); ++record)
        m_list->AddRow(RowTexts(*record));
}

bool MiscLogMoney::Save() {
    // An empty list writes no file and counts as done.
    if (m_list->GetItemCount() == 0) return true;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error) / "Log";
    // Errors of these two calls land in error and are not reported; only the open below writes a
    // failure line.
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / FileName()).string();
    FileAccess file;
    if (!file.OpenWrite(path)) {
        m_console.messages.AddMessage(FormatText("FAIL - File Crate or Open, %s", path.c_str()), 1);
        return false;
    }
    const std::string text = CsvText(*m_list);
    if (!file.Write(text.data(), text.size())) {
        m_console.messages.AddMessage(FormatText("FAIL - Data Save to File - %s", path.c_str()), 1);
        return false;
    }
    file.Close();
    m_console.messages.AddMessage(FormatText("SUCCESS - Data Save to File - %s", path.c_str()), 0);
    return true;
}

std::string MiscLogMoney::FileName() const {
    const std::time_t now = LogClock::Now();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    // The stamp is ten digits, two each for year, month, day, hour and minute, which fit in 16
    // bytes with the terminator.
    std::strftime(stamp, sizeof stamp, "%y%m%d%H%M", &local);
    WORLD_INFO world;
    // The file is named with the world's name when the server info has a world at this position,
    // and with the stamp alone otherwise.
    if (m_console.serverInfo.GetWorld(world, m_world.position))
        return FormatText("MoneyLog(%s_%s).csv", world.name.c_str(), stamp);
    return FormatText("MoneyLog(%s).csv", stamp);
}
