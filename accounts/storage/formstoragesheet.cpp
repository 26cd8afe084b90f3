#include "accounts/storage/formstoragesheet.h"

CFormStorageSheet::CFormStorageSheet(ConsoleContext& console, StorageHost& host)
    : StoragePageSet(console, host), ui::PropertySheet("Storage Sheet") {
    AddPage(storage);
    AddPage(chargedItem);
}

void CFormStorageSheet::ActivateAll() {
    SetActivePage(chargedItem);
    SetActivePage(storage);
}
