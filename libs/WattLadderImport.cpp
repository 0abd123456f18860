// Windows only: what the program calls as PickWattage, bound to WattLadder.dll at the first call
// (cmake/TrinorWindows.cmake says why this is not the DLL's import library).
#include "WindowsImport.h"

namespace {

using PickWattageFunction = double (*)(double);
double BindPickWattage(double power);

}  // namespace

// The pointer that callers compiled against WattLadder.h (dllimport) call through.
extern "C" {
PickWattageFunction __imp_PickWattage = BindPickWattage;
}

namespace {

double BindPickWattage(double power)
{
    __imp_PickWattage = reinterpret_cast<PickWattageFunction>(
        reinterpret_cast<void*>(ladders::BindFunction(L"WattLadder.dll", "PickWattage")));
    return __imp_PickWattage(power);
}

}  // namespace
