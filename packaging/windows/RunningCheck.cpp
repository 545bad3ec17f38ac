// The Windows Installer package's first action, on installing and on removing: while the program runs (it
// holds the mutex), nothing may change. With the installer's dialogs shown, it asks for the program to be
// closed (Retry or Cancel: cancelled by the user, 1602); silent, it writes why into the installer's log and
// fails the installation at once (1603). Either way the installer stops before it has changed anything.

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <cwchar>
#include <string>

namespace {

constexpr const wchar_t* runningText = L"Программа «" PRODUCT_NAME L"» (" PROGRAM_FILE L") запущена.";

void logWhy(MSIHANDLE installation)
{
    const MSIHANDLE record = MsiCreateRecord(1);
    MsiRecordSetStringW(record, 0, (std::wstring(runningText) + L" Ничего не изменено.").c_str());
    MsiProcessMessage(installation, INSTALLMESSAGE_INFO, record);
    MsiCloseHandle(record);
}

} // namespace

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
        if (!asking) {
            logWhy(installation);
            return ERROR_INSTALL_FAILURE;
        }
        const std::wstring question =
            std::wstring(runningText) +
            L" Закройте её и нажмите «Повтор» или нажмите «Отмена»: ничего не будет изменено.";
        if (MessageBoxW(nullptr, question.c_str(), PRODUCT_NAME, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return ERROR_INSTALL_USEREXIT;
    }
}
