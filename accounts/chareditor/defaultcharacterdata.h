// Class-dependent start data of characters made in bulk: start values, items, skills, quests.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/script/scripter.h"

struct ClassDefaults {
    std::int32_t classNumber = 0;
    const std::uint8_t* label = nullptr;  // field 1 of the record, whatever its type
    std::int32_t values[7] = {};          // fields 2 to 8
};

struct DefaultItem {
    std::int32_t classNumber = 0;
    std::int32_t itemId = 0;
    std::int32_t value = 0;
};

struct DefaultSkill {
    std::int32_t classNumber = 0;
    std::int32_t skillId = 0;
};

struct DefaultQuest {
    std::int32_t classNumber = 0;
    std::int32_t questId = 0;
};

// The file's first four formats are, in order, class defaults, items, skills and quests; later
// formats are ignored. Numeric fields must be declared with 4-byte integer types, which Load
// checks so that no field is ever read past its declared size.
class DefaultCharacterData : public Scripter {
public:
    static constexpr const char* kPrimaryPath = "./data/DefaultCharacterData.txt";
    static constexpr const char* kFallbackPath = "../Server/9Data/Torvane/DefaultCharacterData.txt";

    // Reads the file anew; true when it had no format or data error and every format read as
    // numbers declares integer fields there.
    bool Load(const std::string& path);
    // Loads the first path, and the second when the first fails.
    bool LoadFirstOf(const std::string& first, const std::string& second);

    bool FindClassDefaults(ClassDefaults* out, std::int32_t classNumber) const;
    bool GetDefaultItem(DefaultItem* out, int record) const;
    bool GetDefaultSkill(DefaultSkill* out, int record) const;
    bool GetDefaultQuest(DefaultQuest* out, int record) const;

    // Why the last load rejected the file's formats; empty when it did not.
    const std::string& FormatError() const { return m_error; }

private:
    bool CheckNumericFields();
    std::int32_t Int(int record, int field) const;

    std::string m_error;
};
