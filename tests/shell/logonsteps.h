// An operator's logon and logoff through the logon form, as a tester types and clicks them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/tools/formmain.h"

inline void LogOnAs(CFormMain& logon, const std::string& id, const std::string& password) {
    logon.SetItemText(CFormMain::IDC_OPERATOR_ID, id);
    logon.SetItemText(CFormMain::IDC_PASSWORD, password);
    logon.Item(CFormMain::IDC_LOGON).Click();
    ASSERT_TRUE(logon.IsLoggedOn()) << id;
}

inline void LogOffFrom(CFormMain& logon) {
    logon.Item(CFormMain::IDC_LOGON).Click();
    ASSERT_FALSE(logon.IsLoggedOn());
}
