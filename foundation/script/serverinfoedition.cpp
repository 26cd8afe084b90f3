/*
 * Keeps the process-wide script edition as a pointer to one of two constant editions. On request
 * it copies that edition's extension and scrambling flag into the script reader's process-wide
 * settings.
 */
#include "foundation/script/serverinfoedition.h"

#include "foundation/script/scripter.h"

namespace {

// Set by main before any other thread starts, read afterwards only.
const ServerInfoEdition* g_inUse = &ServerInfoEdition::kCurrent;

}  // namespace

const ServerInfoEdition ServerInfoEdition::kCurrent{".kxf", true};
const ServerInfoEdition ServerInfoEdition::kEarlier{".txt", false};

const ServerInfoEdition& ServerInfoEdition::InUse() { return *g_inUse; }

void ServerInfoEdition::Set(const ServerInfoEdition& edition) { g_inUse = &edition; }

void ServerInfoEdition::ApplyToReader() {
    Scripter_SetScrambled(g_inUse->scrambled ? 1 : 0);
    Scripter_SetExtension(g_inUse->extension);
}
