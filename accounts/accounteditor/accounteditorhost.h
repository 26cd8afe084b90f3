// What the account editor's pages may ask of their form: the account databases of its worlds,
// the chosen world, the loaded account with its world, the world names, the user ID typed and the
// form's user number, a fresh load, and the action records of changes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/accountrecords.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/msglist.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/loaded.h"

class CAccountDB;

class AccountEditorHost {
public:
    virtual ~AccountEditorHost() = default;
    // The account database of the world, connected (with a line when it connects anew); null
    // after a line in the message list when it cannot be.
    virtual CAccountDB* AccountDB(kit::World world) = 0;
    // The world the operator chose; none when the world list is empty.
    virtual kit::World ChosenWorld() const = 0;
    // The account the pages show with the world it was read from; not loaded (none, or only
    // the number typed) before a load and after one that failed.
    virtual const kit::Loaded<AccountRecord>& Account() const = 0;
    // The name of the world in the world list; empty for none.
    virtual std::string WorldName(kit::World world) const = 0;
    // The user ID the form's edit shows now.
    virtual std::string TypedUserId() const = 0;
    // The form's user number, as the form's last reading of its edits left it.
    virtual std::uint32_t UserNo() const = 0;
    // Reads the chosen world's login authorities into the base page's table.
    virtual bool ReadAuthorityList() = 0;
    // Loads the loaded account again from its world, as a load by number does, and hands it to
    // the pages.
    virtual void ReloadAccount() = 0;
    // A record of an action in the world: the operator's, with the loaded account's number
    // and the world's name.
    virtual OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                                     std::string text) const = 0;
};

// The world reads of the account's own data go to: the loaded account's, or the chosen one while
// none is loaded (they then read the number typed).
inline kit::World AccountReadWorld(const AccountEditorHost& host) {
    const kit::Loaded<AccountRecord>& account = host.Account();
    return account.IsLoaded() ? account.world : host.ChosenWorld();
}

// The account database of the loaded account's world, for writes, which need a successful load;
// null after a line when no account is loaded or that world cannot be reached.
inline CAccountDB* LoadedAccountDB(AccountEditorHost& host, const ConsoleContext& console) {
    const kit::Loaded<AccountRecord>& account = host.Account();
    if (account.IsLoaded()) return host.AccountDB(account.world);
    console.messages.AddMessage("FAIL - No account is loaded: load one first.", 1);
    return nullptr;
}
