// The Windows Installer package's first action, on installing and on removing: while the program runs (it
// holds the mutex), nothing may change. With the installer's dialogs shown, it asks for the program to be
// closed (Retry or Cancel); silent, it ends the installation at once. Either way the installer then stops
// before it has changed anything, with a non-zero exit code.

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <cwchar>

extern "C" __declspec(dllexport) UINT __stdcall WaitUntilTheProgramIsClosed(MSIHANDLE installation)
{
    wchar_t level[16] = L"";
    DWORD size = sizeof level / sizeof *level;
    MsiGetPropertyW(installation, L"UILevel", level, &size);
    const bool asking = std::wcstol(level, nullptr, 10) >= 5; // INSTALLUILEVEL_FULL
    for (;;) {
        HANDLE running = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\" RUNNING_MUTEX);
        if (!running)
            return ERROR_SUCCESS;
        CloseHandle(running);
        if (!asking ||
            MessageBoxW(nullptr,
                        L"Программа «" PRODUCT_NAME L"» запущена. Закройте её и нажмите «Повтор» или нажмите "
                        L"«Отмена»: ничего не будет изменено.",
                        PRODUCT_NAME, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return ERROR_INSTALL_USEREXIT;
    }
}
