// Reads the two sheets of a bulk creation workbook into its rows: the experience table of
// sheet 2 and the keyword rows of sheet 1, with a line for every cell it refuses.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "accounts/chareditor/bulkrows.h"

class MsgList;

class BulkWorkbookScan {
public:
    // The text of a cell of the sheet being read (row and column from 1); "" when empty.
    using CellText = std::function<std::string(int row, int column)>;

    // The widths the databases take, in bytes of the game's code page: a longer text is
    // refused, never cut.
    static constexpr std::size_t kAccountIdLimit = 18, kPasswordLimit = 16, kAccountNameLimit = 20,
                                 kCharacterNameLimit = 20, kMapLimit = 15;
    // An existing character is looked up by its whole ID, which may be longer than a new name.
    static constexpr std::size_t kLookupIdLimit = 40;
    // The default start position of a row without a map.
    static constexpr const char* kDefaultMap = "Rou";
    static constexpr std::uint32_t kDefaultX = 5943, kDefaultY = 9775;

    // path names the workbook in the lines; the rows go into book, the lines to messages.
    BulkWorkbookScan(const std::string& path, BulkWorkbook& book, MsgList& messages)
        : m_path(path), m_book(book), m_messages(messages) {}

    // Column 2 of rows 1 to 150 as the experience of levels 1 to 150.
    void ReadLevelExp(const CellText& cell);
    // The keyword rows from row 1, column 1, up to the last used row; ends at "eof", at an
    // unknown keyword or at a row beyond its capacity.
    void ReadKeywordRows(const CellText& cell, int lastRow, int lastColumn);

private:
    class RowReader;
    enum class Next { kNextRow, kStop };

    Next ReadRow(const std::string& keyword, RowReader& reader);
    void ReadTotal(RowReader& reader);
    Next ReadAccount(RowReader& reader);
    Next ReadCharacter(RowReader& reader);
    Next ReadItem(RowReader& reader);
    Next ReadModify(RowReader& reader);
    // False, after the line, when the kind's rows are full.
    bool HasRoom(std::size_t count, std::int32_t capacity, const char* line);
    std::int64_t ExpOf(std::uint16_t level, std::int64_t experience) const;

    std::string m_path;
    BulkWorkbook& m_book;
    MsgList& m_messages;
};
