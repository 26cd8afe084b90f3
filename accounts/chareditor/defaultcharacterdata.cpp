// Class-dependent start data of characters made in bulk.
#include "accounts/chareditor/defaultcharacterdata.h"

#include <initializer_list>

namespace {

// Format indices in the file's order: class defaults, items, skills, quests.
enum Kind : int { kClassDefaults = 0, kItem = 1, kSkill = 2, kQuest = 3 };

// A format index with the field indices that must hold 4-byte integers.
struct NumericFields {
    int kind;
    std::initializer_list<int> fields;
};

// The fields each kind reads as numbers; field 1 of the class defaults is taken by address.
const NumericFields kNumericFields[] = {
    {kClassDefaults, {0, 2, 3, 4, 5, 6, 7, 8}},
    {kItem, {0, 1, 2}},
    {kSkill, {0, 1}},
    {kQuest, {0, 1}},
};

// Compares the base type of the declared code, so only ID, integer, hex and short-key fields pass.
bool IsIntegerType(std::int32_t code) {
    const std::int32_t base = BaseFieldType(code);
    return base == kFieldId || base == kFieldInteger || base == kFieldHex || base == kFieldShortKey;
}

}  // namespace

bool DefaultCharacterData::Load(const std::string& path) {
    Reset();
    m_error.clear();
    const bool read = LoadScript(path);
    // The check runs even when the read failed, so m_error names a bad format either way, and a
    // rejected format also makes Load fail.
    return CheckNumericFields() && read;
}

bool DefaultCharacterData::LoadFirstOf(const std::string& first, const std::string& second) {
    // The second Load starts with Reset, so nothing of the first file remains and m_error
    // describes the second file only.
    return Load(first) || Load(second);
}

bool DefaultCharacterData::CheckNumericFields() {
    for (const NumericFields& kind : kNumericFields) {
        const SCRIPT_FORMAT* format = GetFormat(kind.kind);
        // A format the file does not declare is skipped, not rejected.
        if (!format) continue;
        for (int field : kind.fields) {
            // A field index past the declared fields fails the same way as a non-integer type.
            const bool present = field < static_cast<int>(format->fieldTypes.size());
            if (present && IsIntegerType(format->fieldTypes[field])) continue;
            // All loaded data is dropped, so after a rejection no accessor finds any record.
            Reset();
            m_error = "format '" + format->name + "' field " + std::to_string(field) +
                      " is not a 4-byte integer";
            return false;
        }
    }
    return true;
}

std::int32_t DefaultCharacterData::Int(int record, int field) const {
    // A field that cannot be read as a number yields 0.
    return GetFieldInt(record, field).value_or(0);
}

bool DefaultCharacterData::FindClassDefaults(ClassDefaults* out, std::int32_t classNumber) const {
    for (int i = 0; i < GetDataCount(); ++i) {
        if (!IsDataOfFormat(i, kClassDefaults)) continue;
        // Written before the match test, so on a false return out->classNumber holds the number of
        // the last class-defaults record seen.
        out->classNumber = Int(i, 0);
        if (out->classNumber != classNumber) continue;
        out->label = GetField(i, 1);
        // values[0] to values[6] come from fields 2 to 8; only the first record of the class is
        // used.
        for (int v = 0; v < 7; ++v) out->values[v] = Int(i, v + 2);
        return true;
    }
    return false;
}

bool DefaultCharacterData::GetDefaultItem(DefaultItem* out, int record) const {
    // A record of another format leaves out unchanged and returns false.
    if (!IsDataOfFormat(record, kItem)) return false;
    *out = {Int(record, 0), Int(record, 1), Int(record, 2)};
    return true;
}

bool DefaultCharacterData::GetDefaultSkill(DefaultSkill* out, int record) const {
    if (!IsDataOfFormat(record, kSkill)) return false;
    *out = {Int(record, 0), Int(record, 1)};
    return true;
}

bool DefaultCharacterData::GetDefaultQuest(DefaultQuest* out, int record) const {
    if (!IsDataOfFormat(record, kQuest)) return false;
    *out = {Int(record, 0), Int(record, 1)};
    return true;
}
