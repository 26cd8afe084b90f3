/*
 * Maps locale names to language numbers by prefix through a fixed table. An atomic override is
 * checked before the environment.
 */
#include "platform/locale/uilanguage.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// 0 means no override; atomic so that any thread may set or read it.
std::atomic<int> g_override{0};

struct LocaleLanguage {
    std::string_view prefix;  // language, or language_territory when the territory matters
    int language;
};

// Longer prefixes first, so that a territory wins over its bare language.
constexpr LocaleLanguage kLanguages[] = {
    {"en_US", 1033}, {"en_GB", 2057}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh_CN", 2052},
    {"zh", 2052},    {"en", 1033},    {"ko", 1042},    {"ja", 1041},    {"de", 1031},
    {"fr", 1036},    {"es", 3082},    {"it", 1040},    {"ru", 1049},    {"pt", 1046},
};

}  // namespace

int LanguageOfLocaleName(const char* name) {
    std::string_view text = name ? name : "";
    for (const auto& entry : kLanguages)
        if (text.substr(0, entry.prefix.size()) == entry.prefix) return entry.language;
    return 1033;
}

int SystemUiLanguage() {
    if (int language = g_override.load()) return language;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, so the next one is tried.
        if (value && *value) return LanguageOfLocaleName(value);
    }
    return 1033;
}

void OverrideSystemUiLanguage(int language) { g_override.store(language); }

}  // namespace platform
