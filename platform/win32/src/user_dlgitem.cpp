// user_dlgitem.cpp - the dialog-item shorthands: each names a control by its
// dialog and identifier and does what the plain window call does on it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <climits>

UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (!item) {
        if (lpString && cchMax > 0) lpString[0] = '\0';
        return 0;
    }
    int n = GetWindowTextA(item, lpString, cchMax);
    return n > 0 ? static_cast<UINT>(n) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SetWindowTextA(item, lpString) : FALSE;
}

// The text as a decimal number: leading blanks, an optional sign (when signed),
// digits and nothing else; out of range or malformed sets *lpTranslated FALSE.
UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
    char text[64];
    if (lpTranslated) *lpTranslated = FALSE;
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    if (!item) return 0;
    GetWindowTextA(item, text, sizeof text);
    const char* p = text;
    while (*p == ' ') p++;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        if (!bSigned && *p == '-') return 0;
        negative = *p == '-';
        p++;
    }
    if (*p < '0' || *p > '9') return 0;
    unsigned long long v = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        if (v > 0xFFFFFFFFull) return 0;
    }
    while (*p == ' ') p++;
    if (*p) return 0;
    if (bSigned) {
        if (negative ? v > 2147483648ull : v > static_cast<unsigned long long>(INT_MAX)) return 0;
        if (lpTranslated) *lpTranslated = TRUE;
        return negative ? static_cast<UINT>(0u - static_cast<UINT>(v)) : static_cast<UINT>(v);
    }
    if (lpTranslated) *lpTranslated = TRUE;
    return static_cast<UINT>(v);
}

BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
    char text[16];
    if (bSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
    else
        std::snprintf(text, sizeof text, "%u", uValue);
    return SetDlgItemTextA(hDlg, nIDDlgItem, text);
}

LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SendMessageA(item, Msg, wParam, lParam) : 0;
}
