// The design check's model. Being written: the helpers are complete, RunCheck is a stub.
#include "DesignCheck.h"

#include "OhmLadder.h"

namespace trinor::design {

const char* SeriesName(Series series) noexcept
{
    switch (series) {
    case Series::E12: return "E12";
    case Series::E24: return "E24";
    case Series::E48: return "E48";
    case Series::E96: return "E96";
    case Series::E192: return "E192";
    }
    return "";
}

std::optional<Series> SeriesNamed(const std::string& name) noexcept
{
    for (const Series series : AllSeries)
        if (name == SeriesName(series))
            return series;
    return std::nullopt;
}

double DefaultTolerance(Series series) noexcept
{
    switch (series) {
    case Series::E12: return 0.10;
    case Series::E24: return 0.05;
    case Series::E48: return 0.02;
    case Series::E96: return 0.01;
    case Series::E192: return 0.005;
    }
    return 0;
}

std::optional<double> PickNominalIn(Series series, double r) noexcept
{
    double nominal = NoNominalR1;
    PickNominal(r, SeriesName(series), &nominal);
    if (nominal == NoNominalR1)
        return std::nullopt;
    return nominal;
}

double DefaultThetaCS(Package package) noexcept
{
    switch (package) {
    case Package::TO220: return 1.5;
    case Package::TO3: return 0.5;
    case Package::D2PAK:
    case Package::SOT223: return 0;
    }
    return 0;
}

bool IsMadeIn(Chip chip, Package package) noexcept
{
    return chip != Chip::LM117 || package == Package::TO3;
}

Result RunCheck(const Calculation&, const CheckInputs&) noexcept { return {}; }

std::array<SeriesBand, 5> BandsOfAllSeries(const Calculation&) noexcept
{
    std::array<SeriesBand, 5> bands{};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        bands[i].series = AllSeries[i];
        bands[i].tolerance = DefaultTolerance(AllSeries[i]);
    }
    return bands;
}

}  // namespace trinor::design
