// What the account editor's pages may ask of their form: the account databases of its worlds,
// the loaded account, the world list, a fresh load, and the action records of changes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/oplogrecord.h"

class CAccountDB;

class AccountEditorHost {
public:
    virtual ~AccountEditorHost() = default;
    // The account database of the world at that position of the world list, connected (with
    // a line when it connects anew); null after a line in the message list when it cannot be.
    virtual CAccountDB* AccountDB(int world) = 0;
    // The account database of the world the loaded account was read from; null after a line
    // when no account is loaded or that world cannot be reached.
    virtual CAccountDB* LoadedAccountDB() = 0;
    // The position of the world the loaded account was read from; -1 when none is loaded.
    virtual int LoadedWorld() const = 0;
    // The position of the world the form's world list shows chosen now; -1 none.
    virtual int ChosenWorld() const = 0;
    // The name of the world at a position of the world list; empty when there is none.
    virtual std::string WorldName(int world) const = 0;
    // The loaded account's number; 0 when none is loaded.
    virtual std::uint32_t LoadedUserNo() const = 0;
    // The user ID the form's edit shows now.
    virtual std::string TypedUserId() const = 0;
    // Reads the chosen world's login authorities into the base page's table.
    virtual bool ReadAuthorityList() = 0;
    // Loads the loaded account again from its world and hands it to the pages.
    virtual void ReloadAccount() = 0;
    // A record of an action on the loaded account: the operator's, with the account's number
    // and the name of its world.
    virtual OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const = 0;
};
