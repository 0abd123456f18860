// Windows only: what the program calls as PickNominal, bound to OhmLadder.dll at the first call
// (cmake/TrinorWindows.cmake says why this is not the DLL's import library).
#include "WindowsImport.h"

namespace {

using PickNominalFunction = void (*)(double, const char*, double*);
void BindPickNominal(double value, const char* series, double* nominal);

}  // namespace

// The pointer that callers compiled against OhmLadder.h (dllimport) call through.
extern "C" {
PickNominalFunction __imp_PickNominal = BindPickNominal;
}

namespace {

void BindPickNominal(double value, const char* series, double* nominal)
{
    __imp_PickNominal = reinterpret_cast<PickNominalFunction>(
        reinterpret_cast<void*>(ladders::BindFunction(L"OhmLadder.dll", "PickNominal")));
    __imp_PickNominal(value, series, nominal);
}

}  // namespace
