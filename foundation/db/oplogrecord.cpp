#include "foundation/db/oplogrecord.h"

#include "foundation/codepage.h"
#include "foundation/operatorsession.h"

OpLogRecord OpLogRecord::ForAction(std::uint16_t typeCode, std::string text) {
    OpLogRecord record;
    record.operatorNo = static_cast<std::uint32_t>(OperatorSession::nLogonResult);
    record.operatorIP = OperatorSession::strLocalIP;
    record.typeCode = typeCode;
    record.text = std::move(text);
    return record;
}

std::string OpLogFitting(const std::string& text, std::size_t limit) {
    return CodePage::ToUtf8(CodePage::ToGameFitting(text, limit)).value_or("");
}
