#include "logs/logviewer/logfilter.h"

#include <chrono>
#include <ctime>

#include "foundation/debuglog.h"
#include "shell/kit/localdatetime.h"

LogFilter LogFilter::Now() {
    LogFilter filter;
    filter.start = LocalDateTime(LogClock::Now());
    filter.end = filter.start;
    return filter;
}

void LogFilter::StartDaysBeforeEnd(int days) {
    using namespace std::chrono;
    const sys_days endDay{year{end.year} / month{static_cast<unsigned>(end.month)} /
                          day{static_cast<unsigned>(end.day)}};
    const year_month_day startDay{endDay - std::chrono::days{days}};
    start = end;
    start.year = static_cast<int>(startDay.year());
    start.month = static_cast<int>(static_cast<unsigned>(startDay.month()));
    start.day = static_cast<int>(static_cast<unsigned>(startDay.day()));
}
