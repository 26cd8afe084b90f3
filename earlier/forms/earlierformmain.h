// The earlier program's logon form: the console's, with "Create KXF" shown and working. The
// command turns the plain server-info scripts beside the program into scrambled ".kxf" files
// and needs no logon.
#pragma once

#include "shell/tools/formmain.h"

class EarlierFormMain : public CFormMain {
public:
    using CFormMain::CFormMain;

    void CreateKxfFiles();

protected:
    void OnToolInitialUpdate() override;
    void OnCreateKxf() override { CreateKxfFiles(); }
};
