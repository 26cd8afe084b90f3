// The system's user-interface language and the user's date texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/locale/uilanguage.h"
#include "platform/locale/userdate.h"

namespace {

TEST(UiLanguage, LocaleNamesGiveLanguageNumbers) {
    struct Case {
        const char* name;
        int language;
    };
    const Case cases[] = {{"en_US.UTF-8", 1033}, {"C", 1033},        {"POSIX", 1033}, {"", 1033},
                          {"ko_KR.UTF-8", 1042}, {"ja_JP", 1041},    {"zh_TW", 1028}, {"zh_CN.GB2312", 2052},
                          {"en_GB", 2057},       {"de_DE@euro", 1031}};
    for (const auto& c : cases) EXPECT_EQ(platform::LanguageOfLocaleName(c.name), c.language) << c.name;
}

TEST(UiLanguage, EnvironmentDecidesUnlessOverridden) {
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(platform::SystemUiLanguage(), 1042);
    platform::OverrideSystemUiLanguage(1033);
    EXPECT_EQ(platform::SystemUiLanguage(), 1033);
    platform::OverrideSystemUiLanguage(0);
    EXPECT_EQ(platform::SystemUiLanguage(), 1042);
    unsetenv("LC_ALL");
}

TEST(UserDate, ReadsWholeDateTextsOnly) {
    struct Case {
        const char* text;
        bool date;
    };
    const Case cases[] = {{"2009-03-03 14:05:00", true},
                          {"2009-03-03", true},
                          {"2009/03/03 14:05", true},
                          {" 2009-03-03 ", true},
                          {"abc", false},
                          {"10", false},
                          {"2009-03-03x", false},
                          {"", false},
                          {"2009-13-03 14:05:00", false},
                          {"2009-03-03 24:00:00", false},
                          {"2009-02-30 10:00:00", true}};
    for (const auto& c : cases) EXPECT_EQ(platform::ParseUserDateTime(c.text).has_value(), c.date) << c.text;
    EXPECT_LT(*platform::ParseUserDateTime("2009-03-03"), *platform::ParseUserDateTime("2009-03-03 00:00:01"));
}

TEST(UserDate, ReadsLocalTimesAsMktimeDoesAcrossDaylightSavingChanges) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    // A year in steps of an odd length, so that the clock's hours and minutes vary: each time
    // printed as local time reads back as the same moment, or as mktime reads it where the
    // autumn change makes the printed time stand for two moments.
    for (std::time_t t = 1230768000; t < 1262304000; t += 3 * 3600 + 17 * 60 + 11) {
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        local.tm_isdst = -1;
        std::tm copy = local;
        const std::time_t byMktime = std::mktime(&copy);
        const std::optional<std::time_t> read = platform::ParseUserDateTime(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_TRUE(*read == t || *read == byMktime) << text;
    }
    unsetenv("TZ");
    tzset();
}

}  // namespace
