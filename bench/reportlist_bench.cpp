// Fills a report list with 100,000 rows of 8 columns, then, round by round, sorts it by a
// date column against sorting it by a number column, and exports it to CSV against a plain
// write of the same bytes. Last, round by round, fills lists whose columns must grow to show
// their cells whole against the same texts in columns wide enough from the start.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/benchreport.h"
#include "platform/ui/form.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/sortlist.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 100000;
constexpr int kColumns = 8;
constexpr int kList = 1000;
constexpr int kRounds = 7;

class ListForm : public ui::Form {
protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {{kList, ui::Kind::ReportList}};
        return kControls;
    }
};

constexpr int kFillRows = 20000;
constexpr int kFillRounds = 5;
// Every column narrower than its texts, as the log viewer's dates are; and every column wide
// enough for them, though not so wide that the list stops fitting its cells.
constexpr const char* kGrowingColumns =
    "No,20;ID,20;Name,20;Level,20,2;Map,20;Date,20;Note,20;Count,20,2";
constexpr const char* kWideColumns =
    "No,250;ID,250;Name,250;Level,250,2;Map,250;Date,250;Note,250;Count,250,2";

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double PlainWrite(const std::string& path, const std::string& bytes) {
    auto start = Clock::now();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror(path.c_str());
    ::close(fd);
    return Seconds(start);
}

// count rows of a list's texts, as a log search lists them.
void FillRows(ui::ReportList& list, int count) {
    for (int row = 0; row < count; ++row) {
        int index = list.InsertItem(row, std::to_string((row * 7919) % kRows));
        list.SetItemText(index, 1, "user" + std::to_string(row));
        list.SetItemText(index, 2, "Name, the " + std::to_string(row % 977));
        list.SetItemText(index, 3, std::to_string(row % 250));
        list.SetItemText(index, 4, "Map " + std::to_string(row % 40));
        list.SetItemText(index, 5, "2009-03-" + std::to_string(10 + row % 18) + " 14:05:00");
        list.SetItemText(index, 6, "said \"hi\"");
        list.SetItemText(index, 7, std::to_string(row % 13));
    }
}

// Seconds to fill a new list of those columns with kFillRows rows.
double FillNewList(const char* columns) {
    ListForm form;
    form.Create(nullptr, 1);
    ui::ReportList& list = form.List(kList);
    CSortList().SetColumns(list, columns);
    const auto start = Clock::now();
    FillRows(list, kFillRows);
    return Seconds(start);
}

}  // namespace

int main() {
    ui::TestDriver driver;
    ListForm form;
    form.Create(nullptr, 1);
    ui::ReportList& list = form.List(kList);
    CSortList sorter;
    sorter.SetColumns(list, "No,60;ID,120;Name,120;Level,60,2;Map,120;Date,150;Note,200;Count,60,2");

    auto start = Clock::now();
    FillRows(list, kRows);
    const double fill = Seconds(start);
    const double perThousand = 1000.0 / kRows * 1000.0;

    std::vector<double> sortRatios, csvRatios;
    double sortNumbers = 0, sortDates = 0, csv = 0, plain = 0;
    std::size_t bytes = 0;
    int saved = 1;
    for (int round = 0; round < kRounds; ++round) {
        start = Clock::now();
        sorter.SortColumn(list, 0);
        sortNumbers = Seconds(start);
        start = Clock::now();
        sorter.SortColumn(list, 5);
        sortDates = Seconds(start);
        sortRatios.push_back(sortDates / sortNumbers);

        std::string name = "reportlist_bench";
        start = Clock::now();
        saved &= sorter.SaveCSV(list, &name);
        csv = Seconds(start);
        const std::string text = CSortList::CsvText(list);
        bytes = text.size();
        plain = PlainWrite(name + ".plain", text);
        std::filesystem::remove(name);
        std::filesystem::remove(name + ".plain");
        csvRatios.push_back(plain / csv);
    }
    start = Clock::now();
    sorter.SortColumn(list, 2);
    const double sortTexts = Seconds(start);

    std::printf(
        "fill %d rows x %d columns: %.2f ms per 1,000 rows; sort by texts %.2f ms per "
        "1,000 rows\n",
        kRows, kColumns, fill * perThousand, sortTexts * perThousand);
    char detail[160];
    std::snprintf(detail, sizeof detail, "per 1,000 rows: dates %.2f ms, numbers %.2f ms",
                  sortDates * perThousand, sortNumbers * perThousand);
    bench::PrintRatio("sort dates / sort numbers", sortRatios, {"<=", 3}, detail);
    std::snprintf(detail, sizeof detail, "%s, %zu bytes: export %.1f ms, plain write %.1f ms",
                  saved ? "written" : "FAILED", bytes, csv * 1000, plain * 1000);
    bench::PrintRatio("CSV export speed / plain write", csvRatios, {">=", 0.5}, detail);

    std::vector<double> growthRatios;
    double growing = 0, wide = 0;
    for (int round = 0; round < kFillRounds; ++round) {
        growing = FillNewList(kGrowingColumns);
        wide = FillNewList(kWideColumns);
        growthRatios.push_back(growing / wide);
    }
    const double perFillThousand = 1000.0 / kFillRows * 1000.0;
    std::snprintf(detail, sizeof detail, "per 1,000 rows: growing %.2f ms, wide %.2f ms",
                  growing * perFillThousand, wide * perFillThousand);
    bench::PrintRatio("list fill, growing / wide columns", growthRatios, {"<=", 1.5}, detail);
    return saved ? 0 : 1;
}
