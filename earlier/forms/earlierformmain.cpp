/*
 * Shows and enables the "Create KXF" button after the console's setup, and runs the compiler on
 * the program's folder.
 */
#include "earlier/forms/earlierformmain.h"

#include "earlier/files/serverinfocompiler.h"
#include "platform/fs/folders.h"

void EarlierFormMain::OnToolInitialUpdate() {
    CFormMain::OnToolInitialUpdate();
    ShowItem(IDC_CREATE_KXF, true);
    EnableItem(IDC_CREATE_KXF, true);
}

void EarlierFormMain::CreateKxfFiles() {
    ServerInfoCompiler(Context().messages).CreateKxfFiles(platform::ProgramFolder());
}
