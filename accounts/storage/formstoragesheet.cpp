/*
 * Adds the two pages, already built by the StoragePageSet base, as tabs.
 */
#include "accounts/storage/formstoragesheet.h"

CFormStorageSheet::CFormStorageSheet(ConsoleContext& console, StorageHost& host)
    : StoragePageSet(console, host), kit::OperatorSheet("Storage Sheet") {
    AddPage(storage);
    AddPage(chargedItem);
}
