// Finishes a Windows Installer package that wixl made: sets the database's code page, then runs each SQL
// statement given, with the text that follows it in the place of its ? where it has one. So the Russian
// texts go in through the Windows Installer's own API, which converts them to that code page (wixl loses
// Cyrillic text), and what wixl cannot write is written. Run under Wine when the package is made.
// Usage: MsiTexts PACKAGE CODEPAGE [STATEMENT [TEXT]]...

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

bool forceCodepage(MSIHANDLE database, const wchar_t* codepage)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring file = std::wstring(folder) + L"_ForceCodepage.idt";
    FILE* table = _wfopen(file.c_str(), L"wb");
    if (!table)
        return false;
    std::fprintf(table, "\r\n\r\n%ls\t_ForceCodepage\r\n", codepage);
    std::fclose(table);
    const bool imported = MsiDatabaseImportW(database, folder, L"_ForceCodepage.idt") == ERROR_SUCCESS;
    DeleteFileW(file.c_str());
    return imported;
}

bool run(MSIHANDLE database, const wchar_t* statement, const wchar_t* text)
{
    MSIHANDLE view = 0;
    if (MsiDatabaseOpenViewW(database, statement, &view) != ERROR_SUCCESS)
        return false;
    const MSIHANDLE record = text ? MsiCreateRecord(1) : 0;
    if (text)
        MsiRecordSetStringW(record, 1, text);
    const bool done = MsiViewExecute(view, record) == ERROR_SUCCESS;
    if (record)
        MsiCloseHandle(record);
    MsiViewClose(view);
    MsiCloseHandle(view);
    return done;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: MsiTexts PACKAGE CODEPAGE [STATEMENT [TEXT]]...\n");
        return 2;
    }
    MSIHANDLE database = 0;
    if (MsiOpenDatabaseW(argv[1], MSIDBOPEN_TRANSACT, &database) != ERROR_SUCCESS) {
        std::fprintf(stderr, "MsiTexts: cannot open %ls\n", argv[1]);
        return 1;
    }
    if (!forceCodepage(database, argv[2])) {
        std::fprintf(stderr, "MsiTexts: cannot set the code page %ls\n", argv[2]);
        return 1;
    }
    for (int at = 3; at < argc; ++at) {
        const wchar_t* statement = argv[at];
        const wchar_t* text = std::wcschr(statement, L'?') && at + 1 < argc ? argv[++at] : nullptr;
        if (!run(database, statement, text)) {
            std::fprintf(stderr, "MsiTexts: %ls failed\n", statement);
            return 1;
        }
    }
    return MsiDatabaseCommit(database) == ERROR_SUCCESS && MsiCloseHandle(database) == ERROR_SUCCESS ? 0 : 1;
}
