// Helpers the tool forms share: the texts that name storage places, and the font property
// pages are built with.
#pragma once

#include <cstdint>
#include <string_view>

// "%02d-%s" of the storage type code (above 15 counts as 15, UNKNOWN) and its name. The text
// belongs to the helper and stays valid until its next call.
const char* GetStorageTypeName(int code);
// "%s,Pos=%d" of the slot word's storage type name and position: layout 1 keeps the type in
// bits 10 to 15 and the position in bits 0 to 9, any other layout bits 12 to 15 and 0 to 11.
const char* GetStoragePosText(std::uint16_t slot, int layout);
// "%s(%05d)" of the item's display name and its id; "UNKNOWNED(%05d)" of the id when the item
// table has no such item.
const char* GetItemNameText(int id);
// The face and size property pages are built with from now on; answers 1.
int SetPropPageFont(std::string_view face, std::uint16_t points);
