// Windows only: binds a function of one of the program's libraries at its first call.
#pragma once

#include <windows.h>

#include <string>

namespace ladders {

// The function's address in the named library, as loaded by the program at start (or, for a
// test, found on the search path). A library or function that cannot be had ends the process
// with the loader's status, after saying which on standard error.
inline FARPROC BindFunction(const wchar_t* library, const char* function)
{
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr)
        module = LoadLibraryW(library);
    const FARPROC address = module == nullptr ? nullptr : GetProcAddress(module, function);
    if (address == nullptr) {
        const std::string text = std::string("cannot bind ") + function + "\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), DWORD(text.size()), &written,
                  nullptr);
        ExitProcess(module == nullptr ? 0xC0000135 : 0xC0000139);
    }
    return address;
}

}  // namespace ladders
