// Finishes a Windows Installer package that wixl made: sets the database's code page and its package code,
// then runs each SQL statement given, with the text that follows it in the place of its ? where it has one.
// So the Russian texts go in through the Windows Installer's own API, which converts them to that code page
// (wixl loses Cyrillic text), and what wixl cannot write is written. --version-of gives a file's row the
// version and language that the Windows Installer itself reads from the file (wixl gives none). Run under
// Wine when the package is made.
// Usage: MsiTexts PACKAGE CODEPAGE PACKAGE_CODE [STATEMENT [TEXT] | --version-of FILE_KEY PATH]...

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>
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

bool setPackageCode(MSIHANDLE database, const wchar_t* code)
{
    MSIHANDLE summary = 0;
    if (MsiGetSummaryInformationW(database, nullptr, 1, &summary) != ERROR_SUCCESS)
        return false;
    constexpr UINT revisionNumber = 9; // PID_REVNUMBER: the package code
    const bool done =
        MsiSummaryInfoSetPropertyW(summary, revisionNumber, VT_LPSTR, 0, nullptr, code) == ERROR_SUCCESS &&
        MsiSummaryInfoPersist(summary) == ERROR_SUCCESS;
    MsiCloseHandle(summary);
    return done;
}

bool run(MSIHANDLE database, const wchar_t* statement, std::initializer_list<const wchar_t*> texts)
{
    MSIHANDLE view = 0;
    if (MsiDatabaseOpenViewW(database, statement, &view) != ERROR_SUCCESS)
        return false;
    const MSIHANDLE record = texts.size() ? MsiCreateRecord(texts.size()) : 0;
    UINT field = 0;
    for (const wchar_t* text : texts)
        MsiRecordSetStringW(record, ++field, text);
    const bool done = MsiViewExecute(view, record) == ERROR_SUCCESS;
    if (record)
        MsiCloseHandle(record);
    MsiViewClose(view);
    MsiCloseHandle(view);
    return done;
}

// A file without a version resource keeps its row as it is: the Windows Installer compares such files by
// their dates.
bool giveVersion(MSIHANDLE database, const wchar_t* fileKey, const wchar_t* path)
{
    wchar_t version[64] = L"";
    wchar_t language[64] = L"";
    DWORD versionSize = 64;
    DWORD languageSize = 64;
    const UINT read = MsiGetFileVersionW(path, version, &versionSize, language, &languageSize);
    if (read == ERROR_FILE_INVALID || read == ERROR_RESOURCE_DATA_NOT_FOUND || read == ERROR_RESOURCE_TYPE_NOT_FOUND)
        return true;
    return read == ERROR_SUCCESS && run(database, L"UPDATE `File` SET `Version` = ?, `Language` = ? WHERE `File` = ?",
                                        {version, language, fileKey});
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: MsiTexts PACKAGE CODEPAGE PACKAGE_CODE [STATEMENT [TEXT] | --version-of FILE_KEY PATH]...\n");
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
    if (!setPackageCode(database, argv[3])) {
        std::fprintf(stderr, "MsiTexts: cannot set the package code %ls\n", argv[3]);
        return 1;
    }
    for (int at = 4; at < argc; ++at) {
        if (std::wcscmp(argv[at], L"--version-of") == 0 && at + 2 < argc) {
            if (!giveVersion(database, argv[at + 1], argv[at + 2])) {
                std::fprintf(stderr, "MsiTexts: cannot read the version of %ls\n", argv[at + 2]);
                return 1;
            }
            at += 2;
            continue;
        }
        const wchar_t* statement = argv[at];
        const bool takesText = std::wcschr(statement, L'?') && at + 1 < argc;
        if (!(takesText ? run(database, statement, {argv[++at]}) : run(database, statement, {}))) {
            std::fprintf(stderr, "MsiTexts: %ls failed\n", statement);
            return 1;
        }
    }
    return MsiDatabaseCommit(database) == ERROR_SUCCESS && MsiCloseHandle(database) == ERROR_SUCCESS ? 0 : 1;
}
