// The system's default user-interface language as a language number (1033 English (United
// States), 1042 Korean, ...), taken from the process locale and overridable.
#pragma once

namespace platform {

// The language of LC_ALL, LC_MESSAGES or LANG (the first one set); 1033 for "C", "POSIX",
// an unset locale or a language this table does not know.
int SystemUiLanguage();
// Replaces the answer of SystemUiLanguage; 0 returns to the process locale.
void OverrideSystemUiLanguage(int language);

// The language number of a locale name such as "ko_KR.UTF-8"; 1033 when unknown.
int LanguageOfLocaleName(const char* name);

}  // namespace platform
