/*
 * Fills three records from the current row of a fetched result, with one typed getter per column
 * chained on the statement. The getters follow the procedure's column order, not the order in
 * which the fields are declared. The caller must have fetched the row first.
 */
#include "foundation/db/dbrecords.h"

#include "foundation/db/odbcstatement.h"

// contribution is read before expRatio to match columns 3 and 4. guildNo and charNo are not among
// these columns and keep whatever value they already had.
void GuildMemberRecord::ReadColumns(CODBCStatement& statement) {
    statement.GetTimestamp(joinDate).GetUTinyInt(grade).GetLong(contribution).GetUShort(expRatio);
    statement.GetString(intro).GetString(charId).GetUTinyInt(charClass).GetUShort(level);
    statement.GetString(loginZone).GetTimestamp(lastLogin);
}

// charNo is not read, because the 36 columns begin with userNo. The cursor must therefore already
// be past the character number. nRet, shape and guildMember are also left as they are.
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

// intro is read last because it is column 23, after the notice's date, author and text. guildNo
// and result are not read here.
void GuildRecord::ReadColumns(CODBCStatement& statement) {
    statement.GetString(name).GetString(password).GetUShort(maxMembers).GetBigInt(money);
    statement.GetUTinyInt(type).GetUTinyInt(grade).GetLong(fame).GetUShort(stoneLevel);
    statement.GetBigInt(experience).GetTimestamp(createDate).GetTimestamp(warRequestDate);
    statement.GetTimestamp(warStartDate).GetTimestamp(warEndDate).GetLong(enemyGuildNo);
    statement.GetLong(winCount).GetLong(loseCount).GetLong(drawCount);
    statement.GetUTinyInt(dismissStatus).GetTimestamp(dismissDate).GetTimestamp(notifyDate);
    statement.GetString(notifyCharId).GetString(notify).GetString(intro);
}
