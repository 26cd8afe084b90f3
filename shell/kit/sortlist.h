// The list helper all forms share: columns from a specification text, combo filling,
// sorting by a clicked column, the row a key moves to, and export of a list to a CSV file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"

class CSortList {
public:
    virtual ~CSortList() = default;

    // Deletes every row and column, then appends one column per entry of the column list
    // ("Name,width,align;..."). Nonzero when at least one column was added.
    int SetColumns(ui::ReportList& list, std::string_view spec);
    // Empties the combo and adds every non-empty ";"-separated item in order; the OR of the
    // add results.
    int FillComboBox(ui::ComboCtrl& combo, std::string_view items);
    static void Split(std::string_view text, std::vector<std::string>* pieces, char separator);

    // Sorts the rows by the column: ascending on a new column or after a descending sort,
    // descending after an ascending one. Each list remembers its own last sort.
    void SortColumn(ui::ReportList& list, int column);
    // The order (old row indexes) that sorts the texts: numerically when every text is a
    // number or date, chronologically between dates, else case-insensitively as text.
    static std::vector<int> SortOrder(const std::vector<std::string>& texts, bool ascending);
    static std::vector<int> SortOrder(const std::vector<std::string_view>& texts, bool ascending);

    // The row a key moves the selection to.
    void GetKeyTargetRow(ui::ReportList& list, ui::Key key, int* row);
    static int KeyTargetRow(ui::Key key, int rowCount, int rowsPerPage, int mark, int top, int row);

    // Sets the target's text to the row's column texts joined by ", ".
    void ShowRowText(ui::ReportList& list, ui::Control& target, int row);

    // Writes the list to "<name>(YYMMDDhhmm).csv" in the folder "Log" of the current
    // directory, replacing a file of that name; name becomes the file's full path. The first
    // line is the header given, or the column titles each followed by ',' when it is empty. 1
    // written, 0 when the file could not be written.
    int SaveCSV(ui::ReportList& list, std::string* name, std::string_view header = {});
    // The file's content: a header line of the column titles, each followed by ",", then one
    // line per row; a field holding a comma, quote or line break is quoted.
    static std::string CsvText(const ui::ReportList& list);
    // The field as a CSV file holds it: quoted when it holds a comma, quote or line break.
    static std::string CsvField(std::string_view text);
};
