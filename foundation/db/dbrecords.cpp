#include "foundation/db/dbrecords.h"

#include "foundation/db/odbcstatement.h"

void GuildMemberRecord::ReadColumns(CODBCStatement& statement) {
    statement.GetTimestamp(joinDate).GetUTinyInt(grade).GetLong(value6).GetUShort(value5);
    statement.GetString(text1).GetString(text2).GetUTinyInt(value9).GetUShort(value10);
    statement.GetString(text3).GetTimestamp(date2);
}

void CharacterBaseRecord::ReadColumns(CODBCStatement& statement) {
    statement.GetULong(userNo).GetUTinyInt(slot).GetString(name).GetUShort(level);
    statement.GetBigInt(experience).GetUShort(hp).GetUShort(sp).GetUShort(ap).GetUShort(hps);
    statement.GetUShort(sps).GetULong(ps).GetULong(gs).GetBigInt(money).GetULong(fame);
    statement.GetULong(flags).GetUTinyInt(adminLevel).GetString(loginZone).GetULong(loginX);
    statement.GetULong(loginY).GetUTinyInt(loginDirection).GetUShort(prisonMinutes);
    statement.GetULong(pkCount).GetUTinyInt(pkYellowTime).GetUTinyInt(strength);
    statement.GetUTinyInt(constitution).GetUTinyInt(dexterity).GetUTinyInt(intelligence);
    statement.GetUTinyInt(mentalPower).GetUTinyInt(redistributePoints).GetULong(playMinutes);
    statement.GetULong(loginCount).GetTimestamp(lastLogin).GetTimestamp(created);
    statement.GetUTinyInt(createdWorld).GetUTinyInt(deleted).GetTimestamp(deleteDate);
}

void GuildRecord::ReadColumns(CODBCStatement& statement) {
    statement.GetString(name).GetString(text2).GetUShort(value4).GetBigInt(value5);
    statement.GetUTinyInt(value6).GetUTinyInt(value7).GetLong(value8).GetUShort(value9);
    statement.GetBigInt(value10);
    for (Timestamp& date : dates) statement.GetTimestamp(date);
    for (std::int32_t& value : values) statement.GetLong(value);
    statement.GetUTinyInt(value19).GetTimestamp(date5).GetTimestamp(date6).GetString(text7);
    statement.GetString(text8).GetString(text6);
}
