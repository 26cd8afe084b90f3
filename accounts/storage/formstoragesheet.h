// The storage viewer's tabbed sheet: the storage page, then the charged-item page.
#pragma once

#include "accounts/storage/formstoragechargeditem.h"
#include "accounts/storage/formstoragestorage.h"
#include "platform/ui/propertysheet.h"

// The pages, a base of the sheet so that they outlive the sheet's own end.
struct StoragePageSet {
    StoragePageSet(ConsoleContext& console, StorageHost& host) : storage(console, host) {}

    CFormStorageStorage storage;
    CFormStorageChargedItem chargedItem;
};

class CFormStorageSheet : public StoragePageSet, public ui::PropertySheet {
public:
    CFormStorageSheet(ConsoleContext& console, StorageHost& host);

    // Builds both pages' windows and leaves the storage page active, so that both exist before
    // the first load.
    void ActivateAll();
};
