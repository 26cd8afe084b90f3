// The storage viewer's tabbed sheet: the storage page, then the charged-item page.
#pragma once

#include "accounts/storage/formstoragechargeditem.h"
#include "accounts/storage/formstoragestorage.h"
#include "shell/kit/operatorsheet.h"

// The pages, a base of the sheet so that they outlive the sheet's own end.
struct StoragePageSet {
    StoragePageSet(ConsoleContext& console, StorageHost& host)
        : storage(console, host), chargedItem(console) {}

    CFormStorageStorage storage;
    CFormStorageChargedItem chargedItem;
};

class CFormStorageSheet : public StoragePageSet, public kit::OperatorSheet {
public:
    // Adds both pages: each follows the operator's level and the logoff.
    CFormStorageSheet(ConsoleContext& console, StorageHost& host);
};
