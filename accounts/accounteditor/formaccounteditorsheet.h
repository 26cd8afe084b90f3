// The account editor's tabbed sheet with its seven pages.
#pragma once

#include "accounts/accounteditor/formaccounteditoragree.h"
#include "accounts/accounteditor/formaccounteditorauth.h"
#include "accounts/accounteditor/formaccounteditorbase.h"
#include "accounts/accounteditor/formaccounteditoripblock.h"
#include "accounts/accounteditor/formaccounteditorlog.h"
#include "accounts/accounteditor/formaccounteditorpay.h"
#include "accounts/accounteditor/formaccounteditorpcroom.h"
#include "shell/kit/operatorsheet.h"

// The pages, built in this order and destroyed in the reverse; a base of the sheet, so that
// they outlive the sheet's own end.
struct AccountEditorPageSet {
    AccountEditorPageSet(ConsoleContext& console, AccountEditorHost& host)
        : base(console, host),
          pay(console, host),
          pcRoom(console, host),
          agree(console, host),
          ipBlock(console, host),
          log(console, host),
          auth(console, host, base.Authorities()) {}

    CFormAccountEditorBase base;
    CFormAccountEditorPay pay;
    CFormAccountEditorPCRoom pcRoom;
    CFormAccountEditorAgree agree;
    CFormAccountEditorIPBlock ipBlock;
    CFormAccountEditorLog log;
    CFormAccountEditorAuth auth;
};

class CFormAccountEditorSheet : public AccountEditorPageSet, public kit::OperatorSheet {
public:
    // Adds the pages as tabs, Base first; each follows the operator's level and the logoff.
    CFormAccountEditorSheet(ConsoleContext& console, AccountEditorHost& host);

    // Builds the windows of the pages the first load needs, and leaves the Base tab active;
    // the PC room and IP block pages are built when they are first opened.
    void ActivateFirstPages();
};
