// Windows only: the program's two libraries, loaded from DLL\ beside the executable at start.
#pragma once

namespace trinor {

// Loads DLL\OhmLadder.dll and DLL\WattLadder.dll and checks their functions, so that the later
// calls bind to these (their imports are delay-loaded). Returns 0, or the status the system
// loader ends a program with when a library (0xC0000135) or a function (0xC0000139) is
// missing, after saying which on standard error and, unless the caller asked for no error
// boxes (SetErrorMode), in a message box as the loader would.
int LoadProgramLibraries();

}  // namespace trinor
