// Measuring ranges and admissible uncertainties of the components.
#include "component_norms_2008.h"

#include "korvel/norms_2008.h"

namespace korvel::gost31369_2008 {

bool WithinMeasuringRange2008(int g, double x)
{
    const norms2008::NormRange& range = norms2008::MeasuringRange2008[g];
    return x >= range.Min && x <= range.Max;
}

double AdmissibleUncertainty2008(const PropertyInput2008& input, int i, int g, double x)
{
    const norms2008::NormLine& line =
        i == input.MethaneIndex ? norms2008::MethaneUncertaintyLine2008 : norms2008::UncertaintyLine2008[g];
    return line(x);
}

}  // namespace korvel::gost31369_2008
