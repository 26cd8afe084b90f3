// One operator action record: who did what to which target, as the operator database's log
// stores it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The call forms of the writer: which procedure stores the record and which fields it sends.
enum class OpLogKind {
    kAll = 0,        // p_OPLog_Add_All: every field
    kToIP = 1,       // p_OPLog_Add_ToIP: no target number, no value
    kToUserNo = 2,   // p_OPLog_Add_ToUserNo: no value
    kToUserNo6 = 3,  // p_OPLog_Add_ToUserNo as well; its fallback line has no target number
};

struct OpLogRecord {
    static constexpr std::size_t kIpLimit = 20;
    static constexpr std::size_t kTargetTextLimit = 50;
    static constexpr std::size_t kTextLimit = 255;

    std::uint32_t operatorNo = 0;
    std::string operatorIP;
    std::uint16_t typeCode = 0;  // category * 256 + action
    std::int32_t targetNumber = 0;
    std::string targetText;
    std::int32_t value = 0;
    std::string text;

};

// The text cut to what a record's field of that limit (in bytes of the game's code page) takes,
// without splitting a character; the operator database refuses a longer one.
std::string OpLogFitting(const std::string& text, std::size_t limit);

// The type code of an action of a category.
constexpr std::uint16_t OpLogType(int category, int action) {
    return static_cast<std::uint16_t>(category * 256 + action);
}
