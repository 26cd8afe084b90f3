// Fills a report list with 100,000 rows of 8 columns, sorts it by a column, and exports it:
// prints the time per 1,000 rows and the ratio of the CSV export to a plain write of the
// same bytes.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/sortlist.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 100000;
constexpr int kColumns = 8;
constexpr int kList = 1000;

class ListForm : public ui::Form {
protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {{kList, ui::Kind::ReportList}};
        return kControls;
    }
};

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double PlainWrite(const std::string& path, const std::string& bytes) {
    auto start = Clock::now();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror(path.c_str());
    ::close(fd);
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
    for (int row = 0; row < kRows; ++row) {
        int index = list.InsertItem(row, std::to_string((row * 7919) % kRows));
        list.SetItemText(index, 1, "user" + std::to_string(row));
        list.SetItemText(index, 2, "Name, the " + std::to_string(row % 977));
        list.SetItemText(index, 3, std::to_string(row % 250));
        list.SetItemText(index, 4, "Map " + std::to_string(row % 40));
        list.SetItemText(index, 5, "2009-03-" + std::to_string(10 + row % 18) + " 14:05:00");
        list.SetItemText(index, 6, "said \"hi\"");
        list.SetItemText(index, 7, std::to_string(row % 13));
    }
    double fill = Seconds(start);

    start = Clock::now();
    sorter.SortColumn(list, 0);
    double sortNumbers = Seconds(start);
    start = Clock::now();
    sorter.SortColumn(list, 2);
    double sortTexts = Seconds(start);
    start = Clock::now();
    sorter.SortColumn(list, 5);
    double sortDates = Seconds(start);

    std::string name = "reportlist_bench";
    start = Clock::now();
    int saved = sorter.SaveCSV(list, &name);
    double csv = Seconds(start);
    std::string bytes = CSortList::CsvText(list);
    double plain = PlainWrite(name + ".plain", bytes);
    std::filesystem::remove(name);
    std::filesystem::remove(name + ".plain");

    const double perThousand = 1000.0 / kRows * 1000.0;
    std::printf("fill %d rows x %d columns: %.2f ms per 1,000 rows\n", kRows, kColumns, fill * perThousand);
    std::printf("sort by numbers: %.2f ms per 1,000 rows\n", sortNumbers * perThousand);
    std::printf("sort by texts:   %.2f ms per 1,000 rows\n", sortTexts * perThousand);
    std::printf("sort by dates:   %.2f ms per 1,000 rows\n", sortDates * perThousand);
    std::printf("CSV export %s (%zu bytes): %.1f ms; plain write %.1f ms; ratio %.1f\n",
                saved ? "written" : "FAILED", bytes.size(), csv * 1000, plain * 1000, csv / plain);
    return saved ? 0 : 1;
}
