#include "logs/logviewer/logfilter.h"

#include "foundation/debuglog.h"
#include "shell/kit/days.h"
#include "shell/kit/localdatetime.h"

LogFilter LogFilter::Now() {
    LogFilter filter;
    filter.start = LocalDateTime(LogClock::Now());
    filter.end = filter.start;
    return filter;
}

void LogFilter::StartDaysBeforeEnd(int days) { start = DaysBefore(end, days, end); }
