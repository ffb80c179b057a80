// The program's report-record variables.
#include "reports/report_variables.h"

namespace korvel::reports {

ReportVariables& ProgramReportVariables()
{
    static ReportVariables variables;  // zeroed, as the program starts them
    return variables;
}

}  // namespace korvel::reports
