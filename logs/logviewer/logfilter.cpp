/*
 * Gives every search page's filter its starting value: the end equals the start, and the dates
 * limit the search.
 */
#include "logs/logviewer/logfilter.h"

#include "foundation/debuglog.h"
#include "shell/kit/localdatetime.h"

LogFilter LogFilter::Now() {
    LogFilter filter;
    filter.start = LocalDateTime(LogClock::Now());
    filter.end = filter.start;
    filter.allDates = 0;
    return filter;
}
