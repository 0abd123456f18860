// Windows only: stands in for OhmLadder.dll beside test_nominal_answers and writes whatever
// the test last told it to.
namespace {
double answer = 0;
}

extern "C" __declspec(dllexport) void PickNominal(double, const char*, double* nominal)
{
    *nominal = answer;
}

extern "C" __declspec(dllexport) void SetStandInAnswer(double value) { answer = value; }
