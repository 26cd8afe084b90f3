/*
 * Lays out the money viewer's parameter page from a field table and exchanges its two values with
 * m_parameters; Read copies what was typed out, and Show writes given values in.
 */
#include "logs/misclog/formmisclogmoney.h"

#include <limits>

#include "platform/ui/dataexchange.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = CFormMiscLogMoney;
using Parameters = Page::Parameters;

// The minimum takes the whole unsigned 64-bit range, wider than a field's number: the page
// exchanges it itself.
constexpr kit::Field<Parameters> kFields[] = {
    {0, ui::Kind::Static,
     "Money min value : 10000000\nSearch range :\n Target>= Money and  Target <= adminlevel",
     ui::Flag::Wide},
    {Page::IDC_MONEY, ui::Kind::NumberEdit, "Money", ui::Flag::NewRow},
    kit::Number<&Parameters::adminLevel>(
        {Page::IDC_ADMIN_LEVEL, ui::Kind::NumberEdit, "Adminlevel"}, 0,
        std::numeric_limits<std::int32_t>::max()),
};

const kit::FieldTable<Parameters>& Fields() {
    static const kit::FieldTable<Parameters> table{kFields};
    return table;
}

}  // namespace

std::span<const ui::ControlSpec> CFormMiscLogMoney::ControlTable() const {
    return Fields().Controls();
}

void CFormMiscLogMoney::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_MONEY, m_parameters.minimumMoney);
    Fields().Exchange(dx, m_parameters);
}

bool CFormMiscLogMoney::Read(Parameters& parameters) {
    // A value that is not a number makes UpdateData fail, and m_parameters is then not copied out,
    // so the caller's values stay as they were.
    if (!UpdateData(true)) return false;
    parameters = m_parameters;
    return true;
}

void CFormMiscLogMoney::Show(const Parameters& parameters) {
    m_parameters = parameters;
    UpdateData(false);
}
