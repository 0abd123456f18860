/*
 * Loads the program's own libraries from the DLL folder beside the executable and checks that each
 * exports the function expected of it. main calls LoadProgramLibraries before it creates
 * QApplication, so failures are reported through plain Win32 calls and not through Qt. The first
 * failure ends the check, and its status becomes the program's exit code; 0 lets start-up go on.
 */
#include "WindowsLibraries.h"

#include <windows.h>

#include <string>

namespace trinor {
namespace {

constexpr int LibraryMissing = static_cast<int>(0xC0000135);
constexpr int FunctionMissing = static_cast<int>(0xC0000139);

struct ProgramLibrary {
    const wchar_t* file;
    const char* function;
};

constexpr ProgramLibrary Libraries[] = {
    {L"DLL\\OhmLadder.dll", "PickNominal"},
    {L"DLL\\WattLadder.dll", "PickWattage"},
};

std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means the path was cut short, so the buffer doubles,
        // from 260 to 520 characters and on, until the path fits.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

int Refuse(int status, const std::wstring& text)
{
    // UTF-8, as the C library would not write Cyrillic under its "C" locale.
    const std::wstring line = text + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), int(line.size()), bytes.data(), size, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes.data(), DWORD(bytes.size()), &written, nullptr);
    // A process whose error mode holds back critical-error boxes gets the line on standard error
    // alone.
    if ((GetErrorMode() & SEM_FAILCRITICALERRORS) == 0)
        MessageBoxW(nullptr, text.c_str(), L"Тринор", MB_OK | MB_ICONERROR);
    return status;
}

}  // namespace

int LoadProgramLibraries()
{
    const std::wstring folder = ProgramFolder();
    for (const ProgramLibrary& library : Libraries) {
        // The altered search path needs a full path, which ProgramFolder supplies with its last
        // separator kept.
        const std::wstring path = folder + library.file;
        // The library's own imports are looked for in its folder first.
        const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (module == nullptr)
            return Refuse(LibraryMissing, L"Не удалось загрузить библиотеку " +
                                              std::wstring(library.file) +
                                              L": файл не найден или повреждён.");
        // The module handle is not released, so the library stays loaded for the rest of the run.
        if (GetProcAddress(module, library.function) == nullptr) {
            const std::string function = library.function;
            return Refuse(FunctionMissing,
                          L"В библиотеке " + std::wstring(library.file) + L" нет функции " +
                              std::wstring(function.begin(), function.end()) + L".");
        }
    }
    return 0;
}

}  // namespace trinor
